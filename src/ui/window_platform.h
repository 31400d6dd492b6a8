// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

// How the windows of the program come and go: a window is created the first
// time it is shown and destroyed when it is closed; showing it again while it
// lives only brings it to the front.

// Shows the window and brings it to the front of the program's windows. The
// first time, the window is also placed in the middle of its screen's free
// area, whole with its title bar: if it is larger than that area it opens at
// the largest size that fits.
void bringForward(QWidget* window);

// Shows the window held by slot without blocking the caller, creating it
// with make() when it does not exist.
template <typename Window, typename Make> Window* showWindow(QPointer<Window>& slot, Make make)
{
    if (!slot) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(slot);
    return slot;
}

// Shows a newly made window modal: no other window of the program takes
// mouse or keys until it is closed, and closing destroys it.
void showModal(QWidget* window);

// The program's own icon, at every size it is drawn in; the title bar,
// the task bar and the window switcher pick from them.
QIcon programIcon();

// The object name of element index of a control array: "Option1(0)".
QString arrayName(const char* name, int index);
