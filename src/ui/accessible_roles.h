// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// How widgets are reported to assistive technology where their class says
// otherwise. Both are set when the widget is built, before a screen reader
// can have asked for it.

// The widget is reported with this role (the exercise window's results
// frame is its status bar, which a screen reader reads out on request).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// The window is reported as not showing while it lies behind the program's
// window named coveringWindow: while that window is open and this one is not
// the active window.
void reportCoveredBy(QWidget* window, const QString& coveringWindow);
