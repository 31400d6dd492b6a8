// SPDX-License-Identifier: GPL-3.0-or-later
// The child of the killed-prints test: prints worksheets to "File PDF" into
// the working folder one after the other until it is killed.
//   looping_printer [--without-unnamed-files]
// Prints "ready" once the printer service is there.
#include "platform/qt_printer_service.h"

#include "refused_calls.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--without-unnamed-files")) && !refuseUnnamedFiles()) {
        std::fprintf(stderr, "looping_printer: files without a name cannot be refused here\n");
        return 1;
    }
    QtPrinterService printer;
    printer.setDocumentName(QStringLiteral("Scheda alunni"));
    std::printf("ready\n");
    std::fflush(stdout);
    for (int document = 0;; ++document) {
        bool printed = printer.setFontName(QStringLiteral("Courier New")) && printer.setFontSize(12);
        for (int line = 1; printed && line <= 30; ++line) {
            printed = printer.setPosition(1000, 1600 + line * 400)
                && printer.printLine(QStringLiteral("Documento %1, riga %2").arg(document).arg(line));
        }
        if (!printed || !printer.endDocument()) {
            std::fprintf(stderr, "looping_printer: %s\n", qPrintable(printer.errorString()));
            return 1;
        }
    }
}
