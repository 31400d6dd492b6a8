// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QtTest/qtestspontaneevent.h>

// A switch event as the platform delivers it, to the widget with the focus:
// Space or Enter, marked as coming from the platform, which is what
// automatic scanning takes over. A press and the release before it with
// the same time stamp are a held key's repeat.
inline void sendSwitch(QEvent::Type type, Qt::Key key, bool repeat, ulong timestamp = 0)
{
    QKeyEvent event(
        type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"), repeat);
    // As QTest delivers its keys: sendEvent would take the mark away.
    QSpontaneKeyEvent::setSpontaneous(&event);
    event.setTimestamp(timestamp);
    qApp->notify(QApplication::focusWidget(), &event);
}
