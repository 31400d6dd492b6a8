// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/message_box.h"

#include <QList>
#include <QStringList>

// Records every message instead of showing it.
class RecordingMessageBox final : public MessageBox {
public:
    struct Message {
        QString text;
        Icon icon;
        QString title;
    };
    QList<Message> messages;

    void show(const QString& text, Icon icon, const QString& title) override
    {
        messages.append({ text, icon, title });
    }

    // Texts come in the order show() received them, with repeats kept, so a test can compare the
    // whole list at once. It is empty when no message was shown.
    QStringList texts() const
    {
        QStringList all;
        for (const Message& message : messages)
            all.append(message.text);
        return all;
    }
};
