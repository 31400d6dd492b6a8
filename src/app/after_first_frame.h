// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Calls `then` once, as soon as the window has been painted for the first
// time: queued, so that the whole frame (the window and all its controls,
// painted in the same pass) is finished and flushed first. Nothing is
// called when the window goes before that.
void afterFirstFrame(QWidget* window, std::function<void()> then);
