// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_cups_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

namespace {

// Runs a CUPS scheduler of the test's own in a temporary folder, apart from the system's. The
// constructor points CUPS clients at its socket, start() writes the configuration and waits until
// the scheduler answers, and lpadmin then adds the queues. freeze(), thaw() and crash() act on the
// running process, to show a scheduler that hangs or dies. The documents of printed jobs are read
// straight from the spool folder.
constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Text)
        && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

PrivateCupsServer::PrivateCupsServer()
{
    // This must be the same socket as the Listen line in start(). The variable is inherited by
    // lpadmin and lpstat, and it also reaches the CUPS library inside the test process, so it is
    // set before any of them is used.
    qputenv("CUPS_SERVER", QFile::encodeName(m_folder.filePath(QStringLiteral("cups.sock"))));
}

PrivateCupsServer::~PrivateCupsServer() { stop(); }

// Gives an empty string once the scheduler answers, else the reason it cannot run. The checks for
// installed files come first, so a machine without them gets its reason before a process is
// started.
QString PrivateCupsServer::start()
{
    if (!QFileInfo(QString::fromLatin1(kCupsd)).isExecutable())
        return QStringLiteral("cupsd is not installed (package cups)");
    if (!QFileInfo::exists(QString::fromLatin1(kPdfDriver)))
        return QStringLiteral("the PDF printer driver is not installed (package printer-driver-cups-pdf)");
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder");

    // The filters run as the lp user: it must reach the spool and write
    // its temporary files.
    const QDir root(m_folder.path());
    QFile::setPermissions(root.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (const char* sub : { "etc", "etc/ppd", "spool", "tmp", "cache", "state", "log" })
        root.mkpath(QString::fromLatin1(sub));
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("tmp"))).constData(), 01777);

    const QString path = root.path();
    // `%1` is the temporary folder throughout, which keeps spool, logs and state inside it.
    // FileDevice Yes is needed for the file: address that addPdfQueue() gives its queues.
    const bool written = writeFile(root.filePath(QStringLiteral("etc/cupsd.conf")),
                             QStringLiteral("Listen %1/cups.sock\n"
                                            "LogLevel warn\n"
                                            "ErrorPolicy abort-job\n"
                                            "Browsing No\n"
                                            "WebInterface No\n"
                                            "DefaultAuthType None\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                            "  </Limit>\n</Policy>\n")
                                 .arg(path))
        && writeFile(root.filePath(QStringLiteral("etc/cups-files.conf")),
            QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                           "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                           "PageLog %1/log/page_log\nFileDevice Yes\nSystemGroup root\n")
                .arg(path));
    if (!written)
        return QStringLiteral("cannot write the scheduler's configuration");

    m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -f cupsd stays in the foreground, so m_cupsd remains the scheduler itself and its
    // process id is the one to signal.
    m_cupsd.start(QString::fromLatin1(kCupsd),
        { QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("etc/cupsd.conf")),
            QStringLiteral("-s"), root.filePath(QStringLiteral("etc/cups-files.conf")) });
    if (!m_cupsd.waitForStarted())
        return QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
    // A started process may not listen yet, so lpstat is asked again after pauses of 50 ms, for
    // about ten seconds. The text "is running" does not occur in "is not running", so a negative
    // answer keeps the loop going.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (m_cupsd.state() != QProcess::Running)
            return QStringLiteral("cupsd stopped at once (exit code %1)").arg(m_cupsd.exitCode());
        if (output(QStringLiteral("lpstat"), { QStringLiteral("-r") }).contains(QLatin1String("is running")))
            return {};
        QThread::msleep(50);
    }
    return QStringLiteral("cupsd does not answer");
}

void PrivateCupsServer::stop()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // A process stopped by SIGSTOP does not act on SIGTERM until it is continued, so without this
    // a frozen scheduler would use up the ten seconds and then be killed.
    thaw();
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000))
        m_cupsd.kill();
    m_cupsd.waitForFinished();
}

void PrivateCupsServer::freeze()
{
    // The check matters because the process id is 0 when nothing runs, and kill() with 0 would
    // signal the test's own process group.
    if (running())
        ::kill(pid_t(m_cupsd.processId()), SIGSTOP);
}

void PrivateCupsServer::thaw()
{
    if (running())
        ::kill(pid_t(m_cupsd.processId()), SIGCONT);
}

// SIGKILL gives the scheduler no chance to shut down in order, and it works on a frozen one too.
// After the wait the process is no longer running, so a later stop() has nothing left to do.
void PrivateCupsServer::crash()
{
    m_cupsd.kill();
    m_cupsd.waitForFinished();
}

// A scheduler that cannot run here skips the test, while a queue that cannot be made fails it.
// These are plain function calls instead of the QSKIP and QFAIL macros, so the returns are written
// out.
void PrivateCupsServer::startWithQueues(const QStringList& queues, const QString& defaultQueue)
{
    if (const QString why = start(); !why.isEmpty()) {
        QTest::qSkip(
            qPrintable(QStringLiteral("no scheduler of our own can run here: ") + why), __FILE__, __LINE__);
        return;
    }
    for (const QString& queue : queues) {
        if (!addPdfQueue(queue)) {
            QTest::qFail(qPrintable(QStringLiteral("no queue ") + queue), __FILE__, __LINE__);
            return;
        }
    }
    // A queue must exist before it can become the default, so this follows the loop.
    if (!run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), defaultQueue }))
        QTest::qFail(qPrintable(QStringLiteral("no default queue ") + defaultQueue), __FILE__, __LINE__);
}

bool PrivateCupsServer::addPdfQueue(const QString& name)
{
    // After -p, -E enables the queue and lets it accept jobs; placed before it, the same option
    // would ask for encryption. What the driver makes goes to /dev/null.
    return run(QStringLiteral("lpadmin"),
        { QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
            QStringLiteral("file:///dev/null"), QStringLiteral("-P"), QString::fromLatin1(kPdfDriver) });
}

bool PrivateCupsServer::run(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command, arguments);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// The exit code is not looked at: a command that fails gives what it printed, often nothing, which
// start() takes as "not yet".
QString PrivateCupsServer::output(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList PrivateCupsServer::jobDocuments() const
{
    const QDir spool(m_folder.filePath(QStringLiteral("spool")));
    QStringList documents;
    // The spool names documents with a leading d and control files with a leading c. Sorting by
    // time puts the newest first, so Reversed gives the oldest first.
    for (const QString& name :
        spool.entryList({ QStringLiteral("d*") }, QDir::Files, QDir::Time | QDir::Reversed))
        documents.append(spool.filePath(name));
    return documents;
}
