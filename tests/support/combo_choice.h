// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <functional>

// The user opens the drop-down list and picks an entry with the keyboard,
// as in the printer choice window: the entry `entry` gives once the pop-up
// is on the screen.
inline void chooseInOpenList(QComboBox* list, const std::function<int()>& entry)
{
    list->showPopup();
    QAbstractItemView* popup = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    const int index = entry();
    QVERIFY2(index >= 0 && index < list->count(), qPrintable(QString::number(index)));
    popup->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
}

// Entry `index`.
inline void chooseInList(QComboBox* list, int index)
{
    chooseInOpenList(list, [index] { return index; });
}

// The entry named `name`, looked for in the list as it is when the pop-up
// is on the screen.
inline void chooseInList(QComboBox* list, const QString& name)
{
    chooseInOpenList(list, [list, name] { return list->findText(name); });
}
