// SPDX-License-Identifier: GPL-3.0-or-later
// One writer of the racing-writers test: writes its files through
// writeNewFile() into a folder that other writers fill at the same moment,
// all asking for the same name, then checks that each file it was told of
// holds what it wrote.
//   racing_writer FOLDER WRITER FILES [--without-renameat2] [--without-unnamed-files]
// Prints "ready" and waits for the file FOLDER/../go, so that the writers
// start together; then prints the path of each file it was given, in order.
// With --without-renameat2 the kernel refuses the no-replace rename as an
// older kernel or a file system without it does (ENOSYS), so that the
// writer names its files by the fallback. With --without-unnamed-files the
// kernel refuses files without a name (O_TMPFILE) as a file system without
// them does (EOPNOTSUPP), so that the writer writes hidden files first.
#include "platform/new_file.h"

#include "racing_files.h"
#include "refused_calls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "racing_writer: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4)
        return fail(QStringLiteral("usage: racing_writer FOLDER WRITER FILES [--without-renameat2]"));
    const QString folder = arguments[1];
    const int writer = arguments[2].toInt();
    const int files = arguments[3].toInt();
    if (arguments.contains(QStringLiteral("--without-renameat2")) && !refuseRenameat2())
        return fail(QStringLiteral("renameat2 cannot be refused here"));
    if (arguments.contains(QStringLiteral("--without-unnamed-files")) && !refuseUnnamedFiles())
        return fail(QStringLiteral("files without a name cannot be refused here"));

    std::printf("ready\n");
    std::fflush(stdout);
    const QString go = QFileInfo(folder).dir().filePath(QStringLiteral("go"));
    while (!QFileInfo::exists(go))
        QThread::usleep(200);

    QStringList written;
    for (int file = 0; file < files; ++file) {
        QString error;
        const QString path = writeNewFile(folder, QString::fromLatin1(kRacingBaseName),
            QString::fromLatin1(kRacingExtension), racingContent(writer, file), error);
        if (path.isEmpty())
            return fail(QStringLiteral("file %1: %2").arg(file).arg(error));
        written.append(path);
        std::printf("%s\n", qPrintable(path));
    }
    std::fflush(stdout);

    // Every file this writer was told of holds its own bytes.
    for (int file = 0; file < files; ++file) {
        QFile f(written[file]);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != racingContent(writer, file))
            return fail(QStringLiteral("%1 does not hold file %2 of writer %3")
                            .arg(written[file])
                            .arg(file)
                            .arg(writer));
    }
    return 0;
}
