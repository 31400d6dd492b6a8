// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <QList>
#include <QString>

// The application object connects to the screen as it is made, and Qt ends
// the process (abort, a core dump, English text) when there is none: no
// DISPLAY, an X server that does not answer, a -platform that does not
// exist. While one of these lives, Qt's messages are held back; should the
// connection fail, the program says so in one Italian line on standard
// error and ends with exit code 2, as for a command line it refuses. Once
// it goes, the messages it held are passed on as they came.
class ScreenConnection {
public:
    ScreenConnection();
    ~ScreenConnection();
    ScreenConnection(const ScreenConnection&) = delete;
    ScreenConnection& operator=(const ScreenConnection&) = delete;

private:
    // A message as Qt gave it; the context's texts point into Qt's own
    // storage, which outlives the application object.
    struct Held {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous = nullptr;
    QList<Held> m_held;
};
