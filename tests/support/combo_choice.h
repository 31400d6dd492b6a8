// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// The user opens the drop-down list and picks entry `index` with the
// keyboard, as in the printer choice window.
inline void chooseInList(QComboBox* list, int index)
{
    list->showPopup();
    QAbstractItemView* popup = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    popup->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
}

// The same for the entry named `name`, looked for in the list as it is
// when the pop-up is on the screen.
inline void chooseInList(QComboBox* list, const QString& name)
{
    list->showPopup();
    QAbstractItemView* popup = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    const int index = list->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    popup->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
}
