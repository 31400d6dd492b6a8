#include "private_pulse_server.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

QProcess::ExitStatus runPactl(const QStringList& arguments, QString* output, int* exitCode)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    if (!pactl.waitForFinished(5000)) {
        *exitCode = -1;
        return QProcess::CrashExit;
    }
    *output = QString::fromLocal8Bit(pactl.readAllStandardOutput());
    *exitCode = pactl.exitCode();
    return pactl.exitStatus();
}

} // namespace

PrivatePulseServer::PrivatePulseServer()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("PULSE_SERVER");
}

PrivatePulseServer::~PrivatePulseServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(10000))
        m_server.kill();
    m_server.waitForFinished();
}

QString PrivatePulseServer::start()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        return QStringLiteral("PulseAudio is not installed (packages pulseaudio, pulseaudio-utils)");
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("pulseaudio"),
        { QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
            QStringLiteral("--load=module-null-sink"),
            QStringLiteral("--load=module-native-protocol-unix") });
    if (!m_server.waitForStarted())
        return QStringLiteral("pulseaudio does not start: ") + m_server.errorString();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running)
            return QStringLiteral("pulseaudio stopped at once (exit code %1)").arg(m_server.exitCode());
        QString output;
        int exitCode = 0;
        if (runPactl({ QStringLiteral("info") }, &output, &exitCode) == QProcess::NormalExit && exitCode == 0)
            return {};
        QThread::msleep(50);
    }
    return QStringLiteral("pulseaudio does not answer");
}

int PrivatePulseServer::streams() const
{
    QString output;
    int exitCode = 0;
    runPactl({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs") }, &output,
        &exitCode);
    return int(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}
