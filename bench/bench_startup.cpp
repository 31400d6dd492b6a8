// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 61;

struct Launch {
    double firstFrameMs = 0;
    double peakMegabytes = 0;
    // The largest resident memory up to the marker (VmHWM), when it could
    // be read then (a build without the hold may have ended already).
    std::optional<double> firstFrameMegabytes;
    QByteArray marker;
    // The image format plugins mapped into the program when its marker
    // came, by file name; none when its memory map could not be read (it
    // had ended already). A plugin stays mapped until the program ends, so
    // what is missing here was not loaded before the first frame.
    std::optional<QByteArrayList> imagePlugins;
};

std::optional<double> residentPeakMegabytes(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return std::nullopt;
}

std::optional<QByteArrayList> mappedImagePlugins(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = maps.readAll();
    if (all.isEmpty())
        return std::nullopt;
    QByteArrayList plugins;
    for (const QByteArray& line : all.split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at < 0)
            continue;
        const QByteArray name = line.mid(line.lastIndexOf('/') + 1);
        if (!plugins.contains(name))
            plugins.append(name);
    }
    return plugins;
}

// Starts one program in the working folder and waits for it to end. The
// time runs from just before the fork to the first-frame marker on the
// program's standard output; the peak memory is the child's largest
// resident set up to the marker (and, for context, over its whole run, its
// maximum resident set size). The child holds at its marker until its
// standard input, a pipe from here, ends: its memory is read first.
std::optional<Launch> launch(
    const QByteArray& program, const QByteArrayList& arguments, const QByteArray& workDir)
{
    std::vector<char*> argv { const_cast<char*>(program.constData()) };
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    // The program waits after its marker until this pipe ends.
    int in[2];
    if (pipe(in) != 0) {
        close(out[0]);
        close(out[1]);
        return std::nullopt;
    }
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(in[0], STDIN_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        close(out[0]);
        close(in[1]);
        if (chdir(workDir.constData()) != 0)
            _exit(127);
        execv(program.constData(), argv.data());
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    if (pid < 0) {
        close(out[0]);
        close(in[1]);
        return std::nullopt;
    }
    Launch result;
    char buffer[256];
    ssize_t n = 0;
    while (!result.marker.endsWith('\n') && (n = read(out[0], buffer, sizeof buffer)) > 0)
        result.marker.append(buffer, n);
    result.firstFrameMs = double(timer.nsecsElapsed()) / 1e6;
    result.firstFrameMegabytes = residentPeakMegabytes(pid);
    result.imagePlugins = mappedImagePlugins(pid);
    close(in[1]);
    while (read(out[0], buffer, sizeof buffer) > 0) { }
    close(out[0]);
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || !result.marker.startsWith("first-frame "))
        return std::nullopt;
    result.peakMegabytes = double(usage.ru_maxrss) / 1024;
    return result;
}

} // namespace

// Start-up of componi to the first frame of its start window, against a
// bare Qt Widgets program showing a window of the same size: with one line
// in the start window's title font for the time, with no text for the
// memory. All run in a fresh working folder, alternately, and quit through
// their first-frame hook, on the platform of the environment (offscreen
// when none is set). COMPONI_BENCH_PROGRAM names another build of componi
// to measure instead, an older one for instance.
class BenchStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpToFirstFrame();
};

void BenchStartup::startUpToFirstFrame()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME", "1");
    qputenv("COMPONI_BENCH_HOLD_AT_FIRST_FRAME", "1");
    const QByteArray componi = qEnvironmentVariableIsEmpty("COMPONI_BENCH_PROGRAM")
        ? COMPONI_PROGRAM
        : qgetenv("COMPONI_BENCH_PROGRAM");
    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    const QByteArray dir = QFile::encodeName(workDir.path());

    // The program tells its window's size, which the bare window copies.
    const auto first = launch(componi, {}, dir);
    QVERIFY2(first, "componi did not reach its first frame");
    const QByteArray size = first->marker.trimmed().mid(int(qstrlen("first-frame ")));

    // The runs of the programs alternate, so that a slower spell of the
    // machine falls on all of them alike.
    struct Series {
        QByteArray program;
        QByteArrayList arguments;
        QList<double> wall {};
        QList<double> memory {};
        QList<double> memoryAtFrame {};
        int mapsRead = 0;
        QByteArrayList imagePlugins {};
    };
    std::array<Series, 6> series { Series { componi, {}, {}, {} },
        Series { BARE_WINDOW_PROGRAM, { size, "--text" }, {}, {} },
        Series { BARE_WINDOW_PROGRAM, { size }, {}, {} },
        Series { BARE_WINDOW_SOUND_PROGRAM, { size, "--text" }, {}, {} },
        Series { BARE_WINDOW_SOUND_PRINT_PROGRAM, { size, "--text" }, {}, {} },
        Series { BARE_WINDOW_PROGRAM, { size, "--menu-bar" }, {}, {} } };
    for (int i = 0; i < kRuns; ++i) {
        for (Series& one : series) {
            const auto run = launch(one.program, one.arguments, dir);
            QVERIFY2(run, one.program.constData());
            one.wall.append(run->firstFrameMs);
            one.memory.append(run->peakMegabytes);
            if (run->firstFrameMegabytes)
                one.memoryAtFrame.append(*run->firstFrameMegabytes);
            if (run->imagePlugins) {
                ++one.mapsRead;
                for (const QByteArray& plugin : *run->imagePlugins)
                    if (!one.imagePlugins.contains(plugin))
                        one.imagePlugins.append(plugin);
            }
        }
    }
    const Series& program = series[0];
    const Series& titleLine = series[1];
    const Series& bare = series[2];
    std::printf("BENCH start-up on %s: %d runs each, window %s, median\n",
        qgetenv("QT_QPA_PLATFORM").constData(), kRuns, size.constData());
    report({ QStringLiteral("start-up to first frame, wall time"),
        QStringLiteral("bare window with one line in the title font"), median(program.wall),
        median(titleLine.wall), QStringLiteral("ms"), 1.15, std::nullopt });
    report({ QStringLiteral("start-up to first frame, peak memory up to that frame"),
        QStringLiteral("bare window without text"), median(program.memoryAtFrame), median(bare.memoryAtFrame),
        QStringLiteral("MB"), 1.2, std::nullopt });
    std::printf(
        "BENCH   peak memory read at the first frame in %lld and %lld of %d runs; over the whole run, "
        "closing included: componi %.3f MB, bare window without text %.3f MB\n",
        qlonglong(program.memoryAtFrame.size()), qlonglong(bare.memoryAtFrame.size()), kRuns,
        median(program.memory), median(bare.memory));
    // Context for the gap: the bare window without text, what loading the
    // sound library, then the printing libraries, at start would add to the
    // one with text, and a window with the start window's menu bar only:
    // the text of that bar is all that componi's first frame draws, the
    // controls behind the curtains being built after it.
    const auto plugins = [](const Series& one) {
        return QByteArray(one.imagePlugins.isEmpty() ? "none" : one.imagePlugins.join(' ').constData())
            + QByteArray(" (memory map read in ") + QByteArray::number(one.mapsRead) + QByteArray(" of ")
            + QByteArray::number(kRuns) + QByteArray(" runs)");
    };
    std::printf("BENCH   image format plugins mapped at the first frame: %s\n", plugins(program).constData());
    const auto context = [&plugins](const char* what, const Series& one) {
        std::printf("BENCH   context: bare window %s %.3f ms %.3f MB, image format plugins %s\n", what,
            median(one.wall), median(one.memoryAtFrame), plugins(one).constData());
    };
    context("with one line in the title font", titleLine);
    context("without text", bare);
    context("with the line and the sound library", series[3]);
    context("with the line, the sound library and the printing libraries", series[4]);
    context("with the start window's menu bar and no other text", series[5]);
    // A window that shows that menu bar in its first frame needs no less.
    std::printf("BENCH   context: the bare window with the menu bar is %.2fx the bare window without text "
                "in memory, %.2fx the one with the line in time\n",
        median(series[5].memoryAtFrame) / median(bare.memoryAtFrame),
        median(series[5].wall) / median(titleLine.wall));
}

QTEST_GUILESS_MAIN(BenchStartup)
#include "bench_startup.moc"
