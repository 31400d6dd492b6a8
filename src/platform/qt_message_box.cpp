// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_message_box.h"

#include <QMessageBox>

// Maps the caller's icon to Qt's and blocks in show() until the box closes; the parent is
// borrowed, never deleted here.
QtMessageBox::QtMessageBox(QWidget* parent)
    : m_parent(parent)
{
}

void QtMessageBox::show(const QString& text, Icon icon, const QString& title)
{
    const QMessageBox::Icon qtIcon = [icon] {
        switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            break;
        }
        // Reached by Information and by a value outside the enum, so the lambda always returns an
        // icon.
        return QMessageBox::Information;
    }();
    QMessageBox box(qtIcon, title, text, QMessageBox::Ok, m_parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}
