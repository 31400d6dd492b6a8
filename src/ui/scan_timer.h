// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// The time automatic scanning keeps: a steady clock and one single-shot
// timer on it. The program keeps Qt's precise timer and the real clock; a
// test may keep a time of its own.
class ScanTimer {
public:
    virtual ~ScanTimer() = default;
    // Milliseconds since the timer was made.
    virtual qint64 elapsedMs() const = 0;
    // Calls the timeout once, `ms` from now; a running wait is dropped.
    virtual void start(qint64 ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void onTimeout(std::function<void()> timeout) { m_timeout = std::move(timeout); }

protected:
    void timedOut() const
    {
        if (m_timeout)
            m_timeout();
    }

private:
    std::function<void()> m_timeout;
};

// Real time, on the event loop.
class RealScanTimer final : public ScanTimer {
public:
    RealScanTimer();

    qint64 elapsedMs() const override { return m_clock.elapsed(); }
    void start(qint64 ms) override { m_timer.start(int(ms)); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};
