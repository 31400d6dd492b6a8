// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Key to pixels on a real X server: a key pressed through XTest, as the
// keyboard sends it, timed to the first damage of the window that has the
// focus (XDamage), the moment its new picture reaches the server. The
// program's windows are measured against bare Qt windows doing the least
// that the same key shows, in the same run: alternating sessions of
// kPresses keys each, kRounds times, each program started anew.
//   the digit 3 on the exercise window (typed into the answer; a Backspace
//   outside the timing empties it again), against a bare window echoing
//   the digit into one label;
//   Space moving the highlight on the start window, against a bare window
//   moving the focus from one button to the other.
// Needs DISPLAY (scripts/bench.sh starts Xvfb with openbox).
// COMPONI_BENCH_PROGRAM=path/to/componi measures another build instead.

namespace {

constexpr int kRounds = 3;
constexpr int kPresses = 50;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

class XSession {
public:
    bool open()
    {
        // A window asked about may be gone already (a program's that ended):
        // such an error answers the question with nothing.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return false;
        int major = 0;
        int minor = 0;
        int error = 0;
        int errorBase = 0;
        if (!XTestQueryExtension(m_display, &error, &error, &major, &minor)
            || !XDamageQueryExtension(m_display, &m_damageEvent, &errorBase))
            return false;
        m_activeWindow = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        m_windowPid = XInternAtom(m_display, "_NET_WM_PID", False);
        return true;
    }
    ~XSession()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    // The active window once it belongs to the process pid and is not
    // `other`, within ten seconds.
    std::optional<Window> activeWindowOf(pid_t pid, Window other = None)
    {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) {
            const Window active = propertyValue(DefaultRootWindow(m_display), m_activeWindow, XA_WINDOW);
            if (active != None && active != other
                && propertyValue(active, m_windowPid, XA_CARDINAL) == static_cast<unsigned long>(pid))
                return active;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    void watch(Window window)
    {
        if (m_damage != None)
            XDamageDestroy(m_display, m_damage);
        m_damage = XDamageCreate(m_display, window, XDamageReportNonEmpty);
        XSync(m_display, False);
    }

    // Waits until the window has drawn nothing for `quiet`, at most ten
    // seconds (the start window's curtains move for about a second).
    bool settle(std::chrono::milliseconds quiet)
    {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) {
            XDamageSubtract(m_display, m_damage, None, None);
            XSync(m_display, False);
            drainEvents();
            if (!waitForDamage(quiet))
                return true;
        }
        return false;
    }

    // Presses the key and times it to the window's first damage; then
    // releases it and lets the window settle.
    std::optional<double> press(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XDamageSubtract(m_display, m_damage, None, None);
        XSync(m_display, False);
        drainEvents();
        const auto start = Clock::now();
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XFlush(m_display);
        const bool damaged = waitForDamage(std::chrono::milliseconds(2000));
        const double elapsed = Milliseconds(Clock::now() - start).count();
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
        settle(std::chrono::milliseconds(40));
        return damaged ? std::optional(elapsed) : std::nullopt;
    }

private:
    // The first 32-bit item of a window's property, 0 when it has none.
    unsigned long propertyValue(Window window, Atom property, Atom type)
    {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        if (XGetWindowProperty(
                m_display, window, property, 0, 1, False, type, &actualType, &format, &count, &after, &data)
                == Success
            && data && count == 1 && format == 32)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data)
            XFree(data);
        return value;
    }

    void drainEvents()
    {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    // True when a damage event of the watched window comes within `limit`.
    bool waitForDamage(std::chrono::milliseconds limit)
    {
        const auto end = Clock::now() + limit;
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == m_damageEvent + XDamageNotify
                    && reinterpret_cast<XDamageNotifyEvent*>(&event)->damage == m_damage)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection { ConnectionNumber(m_display), POLLIN, 0 };
            poll(&connection, 1, int(left.count()) + 1);
        }
    }

    Display* m_display = nullptr;
    int m_damageEvent = 0;
    Damage m_damage = None;
    Atom m_activeWindow = None;
    Atom m_windowPid = None;
};

pid_t start(const QByteArray& program, const QByteArrayList& arguments, const QByteArray& workDir)
{
    std::vector<char*> argv { const_cast<char*>(program.constData()) };
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(workDir.constData()) != 0)
            _exit(127);
        execv(program.constData(), argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

struct Series {
    QList<double> times;
    int missed = 0;
};

// One session: the program started, brought to the window to measure by
// `prepare` keys, then kPresses presses of `key` (each followed by `undo`,
// outside the timing, when there is one).
bool session(XSession& x, const QByteArray& program, const QByteArrayList& arguments,
    const std::vector<KeySym>& prepare, KeySym key, std::optional<KeySym> undo, Series& series)
{
    QTemporaryDir workDir;
    const pid_t pid = start(program, arguments, QFile::encodeName(workDir.path()));
    if (pid <= 0)
        return false;
    auto window = x.activeWindowOf(pid);
    bool ready = bool(window);
    if (ready) {
        x.watch(*window);
        ready = x.settle(std::chrono::milliseconds(300));
    }
    if (ready && !prepare.empty()) {
        for (KeySym step : prepare)
            x.press(step);
        window = x.activeWindowOf(pid, *window);
        ready = bool(window);
        if (ready) {
            x.watch(*window);
            ready = x.settle(std::chrono::milliseconds(300));
        }
    }
    for (int i = 0; ready && i < kPresses; ++i) {
        if (const auto time = x.press(key))
            series.times.append(*time);
        else
            ++series.missed;
        if (undo)
            x.press(*undo);
    }
    stop(pid);
    return ready;
}

void reportPair(const char* what, const QString& measure, const QString& baselineName, const Series& program,
    const Series& bare)
{
    report({ measure, baselineName, median(program.times), median(bare.times), QStringLiteral("ms"), 1.15,
        std::nullopt });
    const double programTail = percentile(program.times, 0.9);
    const double bareTail = percentile(bare.times, 0.9);
    std::printf("BENCH   %s: %lld presses each (%d and %d without damage within 2 s); 90th percentile "
                "%.3f ms against %.3f ms, ratio %.2fx\n",
        what, qlonglong(program.times.size()), program.missed, bare.missed, programTail, bareTail,
        bareTail > 0 ? programTail / bareTail : 0);
    std::fflush(stdout);
}

} // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME");
    XSession x;
    if (!x.open()) {
        std::fprintf(stderr, "bench_key_to_pixels: no X server with XTest and XDamage (DISPLAY)\n");
        return 1;
    }
    const char* other = std::getenv("COMPONI_BENCH_PROGRAM");
    const QByteArray componi = other && *other ? QByteArray(other) : QByteArray(COMPONI_PROGRAM);
    const QByteArray bare = BARE_KEY_WINDOW_PROGRAM;
    // "1" on the first column moves on to the second, "1" there to "Vai",
    // and Enter on "Vai" opens the exercise window.
    const std::vector<KeySym> toExercise { XK_1, XK_1, XK_Return };
    Series digit;
    Series echo;
    Series highlight;
    Series focus;
    for (int round = 0; round < kRounds; ++round) {
        if (!session(x, componi, {}, toExercise, XK_3, XK_BackSpace, digit)
            || !session(x, bare, { "echo" }, {}, XK_3, XK_BackSpace, echo)
            || !session(x, componi, {}, {}, XK_space, std::nullopt, highlight)
            || !session(x, bare, { "focus" }, {}, XK_space, std::nullopt, focus)) {
            std::fprintf(stderr, "bench_key_to_pixels: a window did not open or did not settle\n");
            return 1;
        }
    }
    std::printf("BENCH key to pixels on %s (XTest key, first XDamage of the focused window), %d rounds of %d "
                "presses, median\n",
        std::getenv("DISPLAY"), kRounds, kPresses);
    reportPair("digit", QStringLiteral("digit 3 on the exercise window to its first damage"),
        QStringLiteral("bare window echoing the digit into one label"), digit, echo);
    reportPair("Space", QStringLiteral("Space moving the highlight on the start window to its first damage"),
        QStringLiteral("bare window moving the focus between two buttons"), highlight, focus);
    const bool allSeen = !digit.missed && !echo.missed && !highlight.missed && !focus.missed;
    return allSeen ? 0 : 1;
}
