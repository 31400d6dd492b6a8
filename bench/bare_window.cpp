// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deferred_icon_style.h"
#include "app/first_frame_exit.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>

#ifdef BARE_WINDOW_WITH_SOUND_LIBRARY
#include <QSoundEffect>
#endif
#ifdef BARE_WINDOW_WITH_PRINT_LIBRARIES
#include <QPrinterInfo>
#include <cups/cups.h>
#endif

// The bare Qt Widgets program the start-up of componi is measured against:
// one empty window, of the size given as WIDTHxHEIGHT on the command line,
// with the same first-frame hook as the program. "--text" adds one line in
// the start window's title font (the first text drawn starts the font
// machinery). For context only, "--menu-bar" adds a menu bar with the start
// window's four entries, in the program's style, which reads the icon of
// the bar's extension button only when it is drawn; and the variants built
// with BARE_WINDOW_WITH_SOUND_LIBRARY and BARE_WINDOW_WITH_PRINT_LIBRARIES
// also load at start the sound library, and Qt's printing and CUPS, which
// componi loads only for its first chime and its first print.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Read by hand: a regular expression here would cost the baseline
    // about 0.4 MB of code that a bare window does not need.
    QSize size(800, 600);
    if (arguments.size() > 1) {
        const QStringList sides = arguments.at(1).split(u'x');
        bool wide = false;
        bool high = false;
        const QSize given(sides.value(0).toInt(&wide), sides.value(1).toInt(&high));
        if (sides.size() == 2 && wide && high)
            size = given;
    }
    QWidget window;
    window.resize(size);
    if (arguments.contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("SISTEMA DECIMALE"), &window);
        label->setFont(programFont(FontFace::Arial, 36, true));
        label->move(20, 20);
    }
    if (arguments.contains(QStringLiteral("--menu-bar"))) {
        QApplication::setStyle(new DeferredIconStyle);
        auto* bar = new QMenuBar(&window);
        for (const char* entry : { "Stampa schede", "Istruzioni", "Autore", "Opzioni" })
            bar->addAction(QString::fromLatin1(entry));
    }
    // Never called; they only make the libraries dependencies of the program.
    if (arguments.contains(QStringLiteral("--use-libraries"))) {
#ifdef BARE_WINDOW_WITH_SOUND_LIBRARY
        QSoundEffect().play();
#endif
#ifdef BARE_WINDOW_WITH_PRINT_LIBRARIES
        qInfo("%s %s", qPrintable(QPrinterInfo::defaultPrinterName()), cupsLastErrorString());
#endif
    }
    exitAfterFirstFrameIfAsked(&window);
    window.show();
    return app.exec();
}
