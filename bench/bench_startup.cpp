#include "bench_figures.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 21;

struct Launch {
    double firstFrameMs = 0;
    double peakMegabytes = 0;
    QByteArray marker;
};

// Starts one program in the working folder and waits for it to end. The
// time runs from just before the fork to the first-frame marker on the
// program's standard output; the peak memory is the child's maximum
// resident set size.
std::optional<Launch> launch(const QByteArray& program, const QByteArray& argument, const QByteArray& workDir)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        close(out[0]);
        if (chdir(workDir.constData()) != 0)
            _exit(127);
        if (argument.isEmpty())
            execl(program.constData(), program.constData(), static_cast<char*>(nullptr));
        else
            execl(
                program.constData(), program.constData(), argument.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return std::nullopt;
    }
    Launch result;
    char buffer[256];
    ssize_t n = 0;
    while (!result.marker.endsWith('\n') && (n = read(out[0], buffer, sizeof buffer)) > 0)
        result.marker.append(buffer, n);
    result.firstFrameMs = double(timer.nsecsElapsed()) / 1e6;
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
// bare Qt Widgets program showing one empty window of the same size. Both
// run on the offscreen platform in a fresh working folder, alternately,
// and quit through their first-frame hook.
class BenchStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpToFirstFrame();
};

void BenchStartup::startUpToFirstFrame()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("COMPONI_BENCH_EXIT_AFTER_FIRST_FRAME", "1");
    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    const QByteArray dir = QFile::encodeName(workDir.path());

    // The program tells its window's size, which the bare window copies.
    const auto first = launch(COMPONI_PROGRAM, {}, dir);
    QVERIFY2(first, "componi did not reach its first frame");
    const QByteArray size = first->marker.trimmed().mid(int(qstrlen("first-frame ")));

    QList<double> wall, memory, bareWall, bareMemory;
    for (int i = 0; i < kRuns; ++i) {
        const auto program = launch(COMPONI_PROGRAM, {}, dir);
        const auto bare = launch(BARE_WINDOW_PROGRAM, size, dir);
        QVERIFY2(program && bare, "a program did not reach its first frame");
        wall.append(program->firstFrameMs);
        memory.append(program->peakMegabytes);
        bareWall.append(bare->firstFrameMs);
        bareMemory.append(bare->peakMegabytes);
    }
    std::printf("BENCH start-up: %d runs each, window %s, median\n", kRuns, size.constData());
    report({ QStringLiteral("start-up to first frame, wall time"), QStringLiteral("bare window"),
        median(wall), median(bareWall), QStringLiteral("ms"), 1.3, std::nullopt });
    report({ QStringLiteral("start-up to first frame, peak memory"), QStringLiteral("bare window"),
        median(memory), median(bareMemory), QStringLiteral("MB"), 1.3, std::nullopt });
}

QTEST_GUILESS_MAIN(BenchStartup)
#include "bench_startup.moc"
