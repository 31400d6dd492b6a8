// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include <functional>

// An icon whose pictures are made by `make` the first time one of them, or
// the sizes it has, is needed, and then kept: an icon that a window is
// given at start-up but shows later, or never, costs nothing before that.
QIcon deferredIcon(std::function<QIcon()> make);
