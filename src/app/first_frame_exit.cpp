// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_frame_exit.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

class FirstFrameExit final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so the whole frame (the window and all its controls,
            // painted in this same pass) is finished and flushed first.
            auto* window = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                this,
                [window] {
                    std::printf("first-frame %dx%d\n", window->width(), window->height());
                    std::fflush(stdout);
                    // Closed as a user closes it, so the program ends the
                    // way it always does.
                    window->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void exitAfterFirstFrameIfAsked(QWidget* window)
{
    if (qEnvironmentVariableIntValue("COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME") == 1)
        window->installEventFilter(new FirstFrameExit(window));
}
