// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/program_state.h"
#include "ui/about_window.h"
#include "ui/instructions_window.h"
#include "ui/options_window.h"
#include "ui/printer_choice_window.h"
#include "ui/report_window.h"
#include "ui/shared_printer_choice.h"
#include "ui/start_window.h"
#include "ui/window_platform.h"

#include "exercise_window_fixture.h"
#include "fake_printer.h"
#include "recording_message_box.h"
#include "worksheet_window_fixture.h"

#include <QFile>
#include <QPushButton>

#include <functional>
#include <memory>

// One window of the program with the fakes it works with, shown as the
// program shows it (placed, and shrunk if the screen is too small, by its
// first showing) and active, in the state an opener leaves it in.
struct OpenWindow {
    ProgramState state;
    FakePrinter printer;
    RecordingMessageBox messages;
    std::unique_ptr<SharedPrinterChoice> printerChoice;
    std::unique_ptr<ExerciseWindowFixture> exercise;
    std::unique_ptr<WorksheetFixture> sheet;
    std::unique_ptr<QWidget> own;
    QWidget* shown = nullptr;

    bool bring(QWidget* window)
    {
        shown = window;
        bringForward(window);
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        QApplication::setActiveWindow(window);
        return true;
    }
    bool bringOwn(QWidget* window)
    {
        own.reset(window);
        return bring(window);
    }
};

// Opens a window; false when it does not show.
using Opener = std::function<bool(OpenWindow&)>;

// The start window on a levels file of that level and digits, its curtains
// open, after clicks on the named keys.
inline Opener startWindow(int level = 1, int digits = 1, const QStringList& clicks = {})
{
    return [=](OpenWindow& w) {
        QFile file(QCoreApplication::applicationName() + QStringLiteral(".dat"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral(" %1  %2 \r\n").arg(level).arg(digits).toLatin1());
        file.close();
        auto* start = new StartWindow(w.state);
        if (!w.bringOwn(start))
            return false;
        start->finishCurtains();
        for (const QString& name : clicks)
            QTest::mouseClick(start->findChild<QPushButton*>(name), Qt::LeftButton);
        return true;
    };
}

// The exercise window on a series whose exercises are all "3 k 5 h 1 da
// 7 u" (the number, or with trova 2 the symbol, to find), after keys typed
// on the keyboard: digits, ",", letters, "\r" for Enter.
inline Opener exerciseAfter(int trova, const QString& keys)
{
    return [=](OpenWindow& w) {
        w.exercise = std::make_unique<ExerciseWindowFixture>(qint16(trova));
        ExerciseWindowFixture& f = *w.exercise;
        f.state.strTrova
            = trova == 1 ? QStringLiteral(" Trova il numero") : QStringLiteral(" Trova il simbolo");
        for (int n = 0; n < 21; ++n)
            f.queue({ 3, 5, 1, 7 }, trova == 1 ? 23 : 38);
        f.window = new ExerciseWindow(f.state, f.random, f.clock, f.messages, f.sound, f.kUnitNames);
        if (!w.bring(f.window))
            return false;
        for (QChar c : keys)
            QTest::keyClick(f.window->windowHandle(), c == u'\r' ? Qt::Key_Return : Qt::Key(c.unicode()));
        return true;
    };
}

// The exercise window on a question of four two-digit parts in the unit
// system of the level, under the longest order text.
inline Opener twoDigitExercise(int level)
{
    return [=](OpenWindow& w) {
        w.exercise = std::make_unique<ExerciseWindowFixture>();
        ExerciseWindowFixture& f = *w.exercise;
        f.useSystem(qint16(level), 2);
        f.state.strUsaSimboli = QStringLiteral(" Usa i simboli ordinati e non ordinati");
        f.queue({ 10, 12, 11, 19 }, 23);
        f.window = new ExerciseWindow(f.state, f.random, f.clock, f.messages, f.sound, f.unitNames);
        return w.bring(f.window);
    };
}

// The report window on a series of twenty.
inline bool openReport(OpenWindow& w)
{
    w.state.intNumeroEsercizio = 20;
    for (int i = 1; i <= 20; ++i)
        w.state.strEserciziEseguiti[size_t(i)]
            = QStringLiteral("%1)  %2 h  %3 da  %4 u  = %5 u   Esatto   %6 sec.")
                  .arg(i, 2)
                  .arg(i % 9 + 1)
                  .arg(i % 10)
                  .arg((i * 7) % 10)
                  .arg(100 * (i % 9 + 1), 5)
                  .arg(i + 3, 3);
    w.printerChoice = std::make_unique<SharedPrinterChoice>(w.printer);
    return w.bringOwn(new ReportWindow(w.state, w.printer, w.messages, *w.printerChoice));
}

// The worksheet window after clicks on the named controls.
inline Opener worksheetAfter(const QStringList& clicks)
{
    return [=](OpenWindow& w) {
        w.sheet = std::make_unique<WorksheetFixture>(w.printer);
        if (!w.bring(w.sheet->window))
            return false;
        for (const QString& name : clicks)
            w.sheet->click(w.sheet->get(name));
        return true;
    };
}

inline bool openAbout(OpenWindow& w) { return w.bringOwn(new AboutWindow); }
inline bool openInstructions(OpenWindow& w) { return w.bringOwn(new InstructionsWindow); }

// The printer window on two printers.
inline bool openPrinterChoice(OpenWindow& w)
{
    w.printer.printers.append({ QStringLiteral("Aula2"), { QStringLiteral("Courier New") } });
    return w.bringOwn(new PrinterChoiceWindow(w.printer));
}

// The same while the print system does not answer.
inline bool openPrinterChoiceOnSilence(OpenWindow& w)
{
    w.printer.system = PrinterChoices::PrintSystem::Silent;
    return openPrinterChoice(w);
}

// The options window over a levels file of that level and digits, with the
// settings file's defaults or, with longest, the settings whose headings are
// the longest: the chime off, a pace of 1,25 s from the command line, full
// screen.
inline Opener optionsWindow(int level, int digits, bool longest = false)
{
    return [=](OpenWindow& w) {
        w.state.strNomeEseguibile = QStringLiteral("componi");
        w.state.intLivello = qint16(level);
        w.state.intCifre = qint16(digits);
        const Settings settings
            = longest ? Settings { false, std::chrono::milliseconds(1250), true } : Settings {};
        return w.bringOwn(new OptionsWindow(w.state, settings, longest));
    };
}
