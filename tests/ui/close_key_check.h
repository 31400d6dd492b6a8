// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/window_platform.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

// The about and instructions windows share their close key "C h i u d i".
// Shows the window modal, closes it as `how` says ("mouse", "space" or
// "enter" on the key, "escape", "close box") and checks that the window is
// gone and nothing modal is left.
inline void checkClosesBy(QPointer<QWidget> window, const QString& how)
{
    showModal(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    QCOMPARE(QApplication::activeModalWidget(), window.data());
    auto* closeKey = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(closeKey);
    QCOMPARE(closeKey->text(), QStringLiteral("C h i u d i"));
    QVERIFY(closeKey->hasFocus());

    if (how == QLatin1String("mouse"))
        QTest::mouseClick(closeKey, Qt::LeftButton);
    else if (how == QLatin1String("space"))
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    else
        window->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}
