// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_frame_exit.h"

#include "after_first_frame.h"

#include <QWidget>

#include <cstdio>

void exitAfterFirstFrameIfAsked(QWidget* window)
{
    if (qEnvironmentVariableIntValue("COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME") != 1)
        return;
    afterFirstFrame(window, [window] {
        std::printf("first-frame %dx%d\n", window->width(), window->height());
        std::fflush(stdout);
        if (qEnvironmentVariableIntValue("COMPONI_BENCH_HOLD_AT_FIRST_FRAME") == 1) {
            while (std::getchar() != EOF) { }
        }
        // Closed as a user closes it, so the program ends the way it always
        // does.
        window->close();
    });
}
