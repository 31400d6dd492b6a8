// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

// Watches a FIFO from a thread of its own and tells whether anything opened
// it for reading: opening it for writing without waiting succeeds only then.
// Closing that end again lets such a reader go on, so a read that would
// wait for ever for a writer fails the test instead of hanging it.
class FifoReaderProbe {
public:
    explicit FifoReaderProbe(const QString& fifo)
        : m_path(QFile::encodeName(fifo))
        , m_thread([this] {
            while (!m_stop) {
                const int descriptor = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (descriptor >= 0) {
                    m_readerFound = true;
                    ::close(descriptor);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }
    ~FifoReaderProbe()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoReaderProbe(const FifoReaderProbe&) = delete;
    FifoReaderProbe& operator=(const FifoReaderProbe&) = delete;

    bool readerFound() const { return m_readerFound; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_readerFound = false;
    std::thread m_thread;
};
