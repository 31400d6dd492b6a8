// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the program for the tests of two copies in one folder and of
// saves killed half-way: it reads the settings and levels files of FOLDER as
// the program does at its start, then saves as its commands say.
//   saving_copy FOLDER [--without-unnamed-files]
// Prints its process number and "ready", then reads one command a line:
//   chime 0|1, colours 0|1, level N, digits N
//       saves that choice as the options window and the start window do,
//       and answers "ok START END" (the save's start and end on the
//       machine's monotonic clock, in nanoseconds) or "failed";
//   loop
//       saves without end, the chime and the unit system in turn, until it
//       is killed.
// With --without-unnamed-files the kernel refuses unnamed files as a file
// system without them does (EOPNOTSUPP), so that saves go through hidden
// files of their own.
#include "state/program_state.h"
#include "storage/levels_file.h"
#include "storage/settings_file.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Makes every openat call asking for an unnamed file fail with EOPNOTSUPP.
bool refuseUnnamedFiles()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, __O_TMPFILE),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __O_TMPFILE, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
    };
    sock_fprog program { static_cast<unsigned short>(std::size(filter)), filter };
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return false;
    const int unnamed = ::open(".", O_TMPFILE | O_WRONLY, 0600);
    if (unnamed >= 0)
        ::close(unnamed);
    return unnamed < 0 && errno == EOPNOTSUPP;
}

long long now()
{
    timespec time {};
    ::clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec * 1000000000LL + time.tv_nsec;
}

// The program's state of this copy: what it read at its start, then what
// it chose.
struct Copy {
    ProgramState state;
    Settings settings;

    bool choose(const std::string& what, int value)
    {
        Settings chosen = settings;
        if (what == "chime")
            chosen.chime = value != 0;
        else if (what == "colours")
            chosen.colours = value != 0 ? Settings::Colours::HighContrast : Settings::Colours::Peach;
        else if (what == "level") {
            state.intLivello = qint16(value);
            return SalvaLivelli(state, LevelsChoice::UnitSystem);
        } else if (what == "digits") {
            state.intCifre = qint16(value);
            return SalvaLivelli(state, LevelsChoice::Digits);
        } else
            return false;
        const bool saved = saveSettings(state.strNomeEseguibile, settings, chosen);
        settings = chosen;
        return saved;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || !QDir::setCurrent(arguments[1])) {
        std::fprintf(stderr, "usage: saving_copy FOLDER [--without-unnamed-files]\n");
        return 2;
    }
    if (arguments.contains(QStringLiteral("--without-unnamed-files")) && !refuseUnnamedFiles()) {
        std::fprintf(stderr, "saving_copy: unnamed files cannot be refused here\n");
        return 1;
    }
    Copy copy;
    copy.state.strNomeEseguibile = QStringLiteral("componi");
    LeggiLivelli(copy.state, copy.state.strNomeEseguibile);
    copy.settings = readSettingsFile(copy.state.strNomeEseguibile).settings;
    std::printf("%d\nready\n", int(::getpid()));
    std::fflush(stdout);

    std::string what;
    while (std::cin >> what) {
        if (what == "loop") {
            for (int round = 0;; ++round)
                copy.choose(
                    round % 2 == 0 ? "chime" : "level", round % 2 == 0 ? (round / 2) % 2 : 1 + round % 3);
        }
        int value = 0;
        std::cin >> value;
        const long long start = now();
        const bool saved = copy.choose(what, value);
        const long long end = now();
        if (saved)
            std::printf("ok %lld %lld\n", start, end);
        else
            std::printf("failed\n");
        std::fflush(stdout);
    }
    return 0;
}
