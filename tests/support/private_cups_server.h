// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own: its configuration, spool and socket
// live in a temporary folder, so no spooler of the machine is touched.
// The constructor points CUPS_SERVER at it; create it before the first
// printer look-up of the process, since libcups reads that variable once.
// Its queues print to /dev/null through the PDF printer driver; the PDF
// that Qt sends stays in the spool folder as d<job>-001.
class PrivateCupsServer {
public:
    PrivateCupsServer();
    ~PrivateCupsServer();

    // Starts the scheduler and waits until it answers; an empty text on
    // success, otherwise why it could not run.
    QString start();
    void stop();
    // Kills the scheduler at once, as a crash would: it saves nothing and
    // leaves its socket behind.
    void crash();
    // Stops and continues the scheduler's process: while it is frozen it
    // takes connections and answers nothing, as a hung scheduler does.
    void freeze();
    void thaw();
    bool running() const { return m_cupsd.state() == QProcess::Running; }
    // The scheduler's process, for a test that signals it from a thread of
    // its own; 0 when it does not run.
    qint64 processId() const { return m_cupsd.processId(); }

    bool addPdfQueue(const QString& name);
    // The set-up of a test of printing through a spooler, last in its
    // initTestCase: starts the scheduler with a PDF queue of each name and
    // the one named the default. The test is skipped where no scheduler can
    // run, and fails where a queue cannot be set up.
    void startWithQueues(const QStringList& queues, const QString& defaultQueue);
    // Runs an administration command (lpadmin, cupsdisable, ...) against
    // this scheduler; true when it succeeds.
    bool run(const QString& command, const QStringList& arguments);
    QString output(const QString& command, const QStringList& arguments);

    // The documents of the jobs received so far, oldest first. A scheduler
    // that crashed forgets its jobs and numbers the next ones from 1 again,
    // so a new job can overwrite the document of an old one.
    QStringList jobDocuments() const;

private:
    QTemporaryDir m_folder;
    QProcess m_cupsd;
};
