// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A modal message with an OK button: the caller waits until it is closed.
class MessageBox {
public:
    enum class Icon { Critical, Exclamation, Information };

    virtual ~MessageBox() = default;
    virtual void show(const QString& text, Icon icon, const QString& title) = 0;
};
