// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menu_stops.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

// What the highlight stands on: the name of the highlighted menu entry, or
// of the control with the focus; "-" for neither.
inline QString highlightName(const MenuStops& stops)
{
    if (const QAction* entry = stops.highlightedEntry())
        return entry->objectName();
    const QWidget* control = QApplication::focusWidget();
    return control ? control->objectName() : QStringLiteral("-");
}
