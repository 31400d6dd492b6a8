// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/auto_scanner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <functional>

// The test's own watch on automatic scanning. The test presses the switch
// through here; every other change of the highlight that no step made (a new
// panel, a new window) is noted when it happens. Each step the scanner takes
// is then timed against its due time: one and a half intervals after the
// last press or change, then one interval after the step before it. The
// steps are timed on the watch's own clock, or on the time given (a virtual
// time, in which each step must come exactly when due).
class ScanTiming {
public:
    static constexpr qint64 kRealTimeToleranceMs = 30;

    ScanTiming(AutoScanner& scanner, std::chrono::milliseconds interval)
        : ScanTiming(scanner, interval, {}, kRealTimeToleranceMs)
    {
    }
    ScanTiming(AutoScanner& scanner, std::chrono::milliseconds interval, std::function<qint64()> time)
        : ScanTiming(scanner, interval, std::move(time), 0)
    {
    }

    // Presses and releases the switch on the active window; a change the
    // choice makes counts from its own time.
    void press(Qt::Key key)
    {
        restartAt(now());
        QTest::keyClick(QApplication::activeWindow()->windowHandle(), key);
    }

    int steps() const { return m_steps; }
    int firstSteps() const { return m_firstSteps; }
    // The farthest any step came from its due time, in ms.
    qint64 worstDeviationMs() const { return m_worstMs; }
    // Every step within the tolerance, the first after a change included.
    bool allOnTime() const { return m_late == 0; }
    QString report() const
    {
        return QStringLiteral("%1 steps (%2 first after a change), %3 off by more than %4 ms, worst %5 ms")
            .arg(m_steps)
            .arg(m_firstSteps)
            .arg(m_late)
            .arg(m_toleranceMs)
            .arg(m_worstMs);
    }

private:
    ScanTiming(AutoScanner& scanner, std::chrono::milliseconds interval, std::function<qint64()> time,
        qint64 toleranceMs)
        : m_intervalMs(interval.count())
        , m_toleranceMs(toleranceMs)
        , m_time(std::move(time))
    {
        m_clock.start();
        QObject::connect(&scanner, &AutoScanner::stepped, &m_context, [this] { stepTaken(); });
        // A move of the focus within a step is followed at once by the
        // step's signal; any other is a change, seen once the event loop
        // comes round.
        QObject::connect(qApp, &QApplication::focusChanged, &m_context, [this] {
            m_changeAt = now();
            m_changePending = true;
            QMetaObject::invokeMethod(
                &m_context,
                [this] {
                    if (m_changePending)
                        restartAt(m_changeAt);
                    m_changePending = false;
                },
                Qt::QueuedConnection);
        });
    }

    qint64 now() const { return m_time ? m_time() : m_clock.elapsed(); }

    void restartAt(qint64 at)
    {
        m_anchorMs = at;
        m_sinceAnchor = 0;
    }

    void stepTaken()
    {
        m_changePending = false;
        const qint64 at = now();
        const qint64 due = m_anchorMs + m_intervalMs * 3 / 2 + m_sinceAnchor * m_intervalMs;
        const qint64 off = qAbs(at - due);
        m_worstMs = qMax(m_worstMs, off);
        if (off > m_toleranceMs) {
            ++m_late;
            qWarning("step %d after a change came at %lld ms, due at %lld ms", m_sinceAnchor, at - m_anchorMs,
                due - m_anchorMs);
        }
        if (m_sinceAnchor == 0)
            ++m_firstSteps;
        ++m_sinceAnchor;
        ++m_steps;
    }

    qint64 m_intervalMs;
    qint64 m_toleranceMs;
    std::function<qint64()> m_time;
    QElapsedTimer m_clock;
    QObject m_context;
    qint64 m_anchorMs = 0;
    int m_sinceAnchor = 0;
    qint64 m_changeAt = 0;
    bool m_changePending = false;
    int m_steps = 0;
    int m_firstSteps = 0;
    int m_late = 0;
    qint64 m_worstMs = 0;
};
