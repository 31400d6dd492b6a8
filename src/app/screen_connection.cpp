// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_connection.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Swaps Qt's message handler for the object's lifetime. The handler is a static function without a
// this, so it finds the list to fill through this pointer; only one object may live at a time.
ScreenConnection* g_connecting = nullptr;

} // namespace

ScreenConnection::ScreenConnection()
{
    g_connecting = this;
    m_previous = qInstallMessageHandler(&ScreenConnection::hold);
}

ScreenConnection::~ScreenConnection()
{
    // Restored before the replay: otherwise qt_message_output would come back into hold(), with
    // g_connecting already null.
    qInstallMessageHandler(m_previous);
    g_connecting = nullptr;
    for (const Held& message : std::as_const(m_held)) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
}

void ScreenConnection::hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("componi: nessuno schermo su cui aprire le finestre (manca il display, o la "
                   "piattaforma grafica chiesta non c'è).\n",
            stderr);
        // Ends at once, without running destructors, so the held messages are never replayed.
        std::_Exit(2);
    }
    g_connecting->m_held.append(
        { type, context.file, context.line, context.function, context.category, text });
}
