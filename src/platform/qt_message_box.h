// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/message_box.h"

class QWidget;

// Shows the message as a modal QMessageBox over the given parent window.
class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QWidget* parent = nullptr);

    void show(const QString& text, Icon icon, const QString& title) override;

private:
    QWidget* m_parent;
};
