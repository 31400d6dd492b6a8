// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Questions to a service that may hang (the print system) are asked on a
// thread of their own, which nobody ever waits to join: a question left
// without an answer holds back neither the window's thread nor the end of
// the program. The thread touches nothing but what its work owns.

// Runs `work` on a new thread and lets it go.
inline void runOffThread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

// Runs `work` on a new thread and waits at most `bound` for its result,
// the calling thread's events (keys, paints, timers) going on meanwhile;
// no result when the bound passed first. A result that comes too late is
// destroyed on the work's thread.
template <typename Result>
std::optional<Result> waitOffThread(std::function<Result()> work, std::chrono::milliseconds bound)
{
    struct Shared {
        std::mutex mutex;
        std::optional<Result> result;
        bool abandoned = false;
    };
    auto shared = std::make_shared<Shared>();
    runOffThread([shared, work = std::move(work)]() mutable {
        Result result = work();
        const std::lock_guard lock(shared->mutex);
        if (!shared->abandoned)
            shared->result.emplace(std::move(result));
    });
    const QDeadlineTimer deadline(bound);
    QEventLoop loop;
    QTimer look;
    // The work's thread never calls into this one: a look every few
    // milliseconds finds its result.
    constexpr int kLookMilliseconds = 5;
    look.setInterval(kLookMilliseconds);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        const std::lock_guard lock(shared->mutex);
        if (shared->result || deadline.hasExpired())
            loop.quit();
    });
    look.start();
    loop.exec();
    const std::lock_guard lock(shared->mutex);
    shared->abandoned = true;
    return std::move(shared->result);
}
