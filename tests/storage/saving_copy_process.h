// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/types.h>

// A copy of the program working in a folder (the helper saving_copy, see
// saving_copy.cpp), started as it is or under strace with `traced` as
// strace's own options, which slow the copy's calls down where a test wants
// it to stop.
class SavingCopy {
public:
    struct Saved {
        qint64 start;
        qint64 end;
    };

    // Whether strace can trace a copy here (it is installed, and the
    // machine lets one process trace another).
    static bool canTrace()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        return !strace.isEmpty()
            && QProcess::execute(
                   strace, { QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true") })
            == 0;
    }

    SavingCopy(const QString& folder, const QStringList& options = {}, const QStringList& traced = {})
    {
        const QStringList arguments = QStringList { folder } + options;
        if (traced.isEmpty())
            m_process.start(QStringLiteral(COMPONI_SAVING_COPY), arguments);
        else
            m_process.start(QStringLiteral("strace"),
                QStringList { QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null") }
                    + traced + QStringList { QStringLiteral(COMPONI_SAVING_COPY) } + arguments);
        m_pid = readLine().toInt();
        m_ready = m_pid > 0 && readLine() == "ready";
    }
    ~SavingCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(5000) && m_pid > 0)
                ::kill(m_pid, SIGKILL);
            m_process.waitForFinished(5000);
        }
    }
    SavingCopy(const SavingCopy&) = delete;
    SavingCopy& operator=(const SavingCopy&) = delete;

    bool isReady() const { return m_ready; }

    void send(const QByteArray& command)
    {
        m_process.write(command + '\n');
        m_process.waitForBytesWritten(5000);
    }

    // The answer to a save; none where it failed or did not come.
    std::optional<Saved> saved()
    {
        const QList<QByteArray> words = readLine().split(' ');
        if (words.size() != 3 || words[0] != "ok")
            return std::nullopt;
        return Saved { words[1].toLongLong(), words[2].toLongLong() };
    }

    // Kills the copy itself (not strace) and waits until it is gone.
    bool kill() { return ::kill(m_pid, SIGKILL) == 0 && m_process.waitForFinished(10000); }

private:
    QByteArray readLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(20000))
                return {};
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    pid_t m_pid = 0;
    bool m_ready = false;
};
