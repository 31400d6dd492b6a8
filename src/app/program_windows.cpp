// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"

#include "app/after_first_frame.h"
#include "app/scanning_control.h"
#include "state/program_state.h"
#include "ui/about_window.h"
#include "ui/exercise_window.h"
#include "ui/instructions_window.h"
#include "ui/options_window.h"
#include "ui/printer_choice_window.h"
#include "ui/program_look.h"
#include "ui/report_window.h"
#include "ui/start_window.h"
#include "ui/window_platform.h"
#include "ui/worksheet_window.h"

#include <QApplication>

ProgramWindows::ProgramWindows(ProgramState& state, WindowServices services, ScanningControl* scanning)
    : m_state(state)
    , m_chime(services.sound)
    , m_printer(services.printer)
    , m_services { services.random, services.clock, services.messages, m_chime, m_printer }
    , m_scanning(scanning)
    , m_printerChoice(m_printer)
    , m_start(new StartWindow(state, StartWindow::CoveredControls::Later))
{
    // The start window has taken the program's name, which names the file.
    m_stored = readSettings(m_state.strNomeEseguibile);
    m_chime.setOn(m_stored.chime);
    applyLook(m_stored);
    if (m_scanning)
        m_scanning->applyStored(m_stored.scanning);

    // Every window of the program shows the program's icon, given once the
    // start window has drawn its first frame: on an X server its pictures,
    // eight sizes, are read and sent with the window, and would hold that
    // frame up by a few milliseconds.
    afterFirstFrame(m_start, [] { QApplication::setWindowIcon(programIcon()); });
    // The controls behind the curtains come once the first frame is out,
    // after whatever else was waiting on it, and before any input that
    // arrives from then on.
    afterFirstFrame(m_start, [this] {
        QMetaObject::invokeMethod(
            m_start, [this] { m_start->buildCoveredControls(); }, Qt::QueuedConnection);
    });
    m_start->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(m_start, &StartWindow::exerciseRequested, m_start, [this] { openExercise(); });
    QObject::connect(m_start, &StartWindow::worksheetsRequested, m_start, [this] { openWorksheets(); });
    QObject::connect(m_start, &StartWindow::aboutRequested, m_start, [this] {
        m_about = new AboutWindow(m_start);
        showModal(m_about);
    });
    QObject::connect(m_start, &StartWindow::instructionsRequested, m_start, [this] {
        m_instructions = new InstructionsWindow(m_start);
        showModal(m_instructions);
    });
    QObject::connect(m_start, &StartWindow::optionsRequested, m_start, [this] { openOptions(); });
    QObject::connect(m_start, &StartWindow::closing, m_start, [this] { closeEveryOtherWindow(); });
}

// Closing the start window closes every other window, and each closed
// window is destroyed before the state and services it uses go away.
ProgramWindows::~ProgramWindows()
{
    if (m_start)
        m_start->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramWindows::show()
{
    bringForward(m_start);
    applyFullScreen(m_start);
}

StartWindow* ProgramWindows::start() const { return m_start; }
ExerciseWindow* ProgramWindows::exercise() const { return m_exercise; }
ReportWindow* ProgramWindows::report() const { return m_report; }
WorksheetWindow* ProgramWindows::worksheets() const { return m_worksheets; }
OptionsWindow* ProgramWindows::options() const { return m_options; }

void ProgramWindows::openExercise()
{
    showWindow(m_exercise, [this] {
        auto* window = new ExerciseWindow(m_state, m_services.random, m_services.clock, m_services.messages,
            m_services.sound, m_start->unitNames());
        QObject::connect(window, &ExerciseWindow::closed, m_start, [this] { bringForward(m_start); });
        QObject::connect(window, &ExerciseWindow::reportRequested, window, [this] { openReport(); });
        return window;
    });
    applyFullScreen(m_exercise);
}

void ProgramWindows::openReport()
{
    showWindow(m_report, [this] {
        auto* report = new ReportWindow(m_state, m_services.printer, m_services.messages, m_printerChoice);
        QObject::connect(report, &ReportWindow::exerciseWindowRequested, m_start, [this] { openExercise(); });
        return report;
    });
    applyFullScreen(m_report);
}

void ProgramWindows::openWorksheets()
{
    showWindow(m_worksheets, [this] {
        return new WorksheetWindow(m_state, m_worksheet, m_services.random, m_services.clock,
            m_services.messages, m_services.printer, m_printerChoice);
    });
    applyFullScreen(m_worksheets);
}

void ProgramWindows::openOptions()
{
    m_options
        = new OptionsWindow(m_state, settingsInForce(), m_scanning && m_scanning->fromCommandLine(), m_start);
    QObject::connect(m_options, &OptionsWindow::levelsChanged, m_start, [this] { m_start->showLevels(); });
    QObject::connect(m_options, &OptionsWindow::settingsChanged, m_start,
        [this](const Settings& chosen) { applyChosen(chosen); });
    showModal(m_options);
}

Settings ProgramWindows::settingsInForce() const
{
    Settings inForce = m_stored;
    if (m_scanning)
        inForce.scanning = m_scanning->interval();
    return inForce;
}

// A scanning pace the command line gave for this run is stored only once it
// is chosen in the window; the file keeps its own pace until then.
void ProgramWindows::applyChosen(const Settings& chosen)
{
    const Settings before = settingsInForce();
    Settings stored = chosen;
    if (chosen.scanning == before.scanning)
        stored.scanning = m_stored.scanning;
    else if (m_scanning)
        m_scanning->choose(chosen.scanning);
    m_chime.setOn(chosen.chime);
    applyLook(chosen);
    const bool fullScreenChanged = stored.fullScreen != m_stored.fullScreen;
    if (stored != m_stored) {
        saveSettings(m_state.strNomeEseguibile, m_stored, stored);
        m_stored = stored;
    }
    if (fullScreenChanged) {
        for (QWidget* window :
            std::initializer_list<QWidget*> { m_start, m_exercise, m_report, m_worksheets })
            if (window)
                applyFullScreen(window);
    }
}

// The start window fits its unit names to their width as they show, in
// capitals or not.
void ProgramWindows::applyLook(const Settings& chosen)
{
    m_printer.setCapitals(chosen.letters == Settings::Letters::Capitals);
    const bool lettersChanged = chosen.letters != lettersShown();
    showLetters(chosen.letters);
    showColours(chosen.colours);
    if (lettersChanged)
        m_start->showLevels();
}

void ProgramWindows::applyFullScreen(QWidget* window) const
{
    const Qt::WindowStates state = window->windowState();
    window->setWindowState(
        m_stored.fullScreen ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
}

// The printer choice, which is only ever hidden, is closed too.
void ProgramWindows::closeEveryOtherWindow()
{
    const QList<QWidget*> others { m_exercise, m_report, m_worksheets, m_printerChoice.window(), m_about,
        m_instructions, m_options };
    for (QWidget* window : others) {
        if (window)
            window->close();
    }
}
