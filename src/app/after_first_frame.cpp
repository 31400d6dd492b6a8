// SPDX-License-Identifier: GPL-3.0-or-later
#include "after_first_frame.h"

#include <QEvent>
#include <QWidget>

namespace {

// An event filter, made by afterFirstFrame with the window as its parent, waits for the window's
// first paint event, stops listening so that later paints start nothing, and posts the callback to
// the event loop. Since the window owns the filter, destroying the window first drops the pending
// call too.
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
                    // Taken out first: what it does may delete the window,
                    // and this watch with it.
                    deleteLater();
                    const std::function<void()> then = std::move(m_then);
                    then();
                },
                Qt::QueuedConnection);
        }
        // The event is passed on, so the window still paints itself.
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
