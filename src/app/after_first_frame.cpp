// SPDX-License-Identifier: GPL-3.0-or-later
#include "after_first_frame.h"

#include <QEvent>
#include <QWidget>

namespace {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_then();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void afterFirstFrame(QWidget* window, std::function<void()> then)
{
    new FirstFrameWatch(window, std::move(then));
}
