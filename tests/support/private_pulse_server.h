#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of the test's own with a null sink: it plays into
// nothing, yet shows every stream a player opens. The constructor points
// this process at it (runtime folder and home of its own); create it
// before the first use of Qt Multimedia.
class PrivatePulseServer {
public:
    PrivatePulseServer();
    ~PrivatePulseServer();

    // Starts the server and waits until it answers; an empty text on
    // success, otherwise why it could not run.
    QString start();

    // The streams that players have open on the server now.
    int streams() const;

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
    QProcess m_server;
};
