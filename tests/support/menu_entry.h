// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

// The user clicks the entry `name` of the window's menu bar.
inline void clickMenuEntry(QMainWindow* window, const QString& name)
{
    auto* entry = window->findChild<QAction*>(name);
    QVERIFY2(entry, qPrintable(name));
    QMenuBar* bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
}
