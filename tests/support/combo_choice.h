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
