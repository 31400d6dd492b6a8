// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/mixing_random_source.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"
#include "ui/shared_printer_choice.h"
#include "ui/worksheet_window.h"

#include "fake_clock.h"
#include "recording_message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <functional>

// A worksheet window on the decimal system of thousands with one-digit
// coefficients, as the start window leaves it, drawing from a seeded source.
class WorksheetFixture {
public:
    // `before` sets the state and the worksheet's values the window finds
    // when it loads; the window's messages are recorded, or shown by `shown`
    // when one is given.
    explicit WorksheetFixture(PrinterService& printer,
        const std::function<void(ProgramState&, WorksheetState&)>& before = {}, MessageBox* shown = nullptr)
        : printerChoice(printer)
    {
        state.strSimbolo1 = QStringLiteral(" k ");
        state.strSimbolo2 = QStringLiteral(" h ");
        state.strSimbolo3 = QStringLiteral(" da");
        state.strSimbolo4 = QStringLiteral(" u ");
        state.intTipoSistema = SystemKind::FourSymbols;
        state.intCoeffMax = 9;
        if (before)
            before(state, sheet);
        window = new WorksheetWindow(
            state, sheet, random, clock, shown ? *shown : messages, printer, printerChoice);
    }
    ~WorksheetFixture() { delete window; }
    WorksheetFixture(const WorksheetFixture&) = delete;
    WorksheetFixture& operator=(const WorksheetFixture&) = delete;

    // Shows the window as the active window, so focus moves as on a desktop.
    bool show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        QApplication::setActiveWindow(window);
        return QApplication::activeWindow() == window;
    }

    template <typename Widget = QWidget> Widget* get(const QString& name) const
    {
        auto* widget = window->findChild<Widget*>(name);
        if (!widget)
            qWarning("no widget %s", qPrintable(name));
        return widget;
    }
    QWidget* get(const char* name) const { return get(QString::fromLatin1(name)); }

    template <typename Widget = QWidget> Widget* at(const char* name, int index) const
    {
        return get<Widget>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
    }

    QString text(const char* name) const { return get<QLabel>(QString::fromLatin1(name))->text(); }
    QString line(int i) const { return at<QLabel>("LblOp", i)->text(); }

    // A key pressed and released on the control that has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    // A key held down: the first press and one repeat, no release yet.
    void hold(Qt::Key key, const QString& text = {}) const
    {
        QTest::keyPress(window->windowHandle(), key);
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, text, true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    }
    void focus(const char* name, int index) const { at(name, index)->setFocus(Qt::OtherFocusReason); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    void click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    void click(const char* name, int index) const { click(at(name, index)); }
    void click(const char* name) const { click(get(name)); }
    // "CALCOLA IL NUMERO", the first order, 30 operations and the pupil copy
    // on screen, by the mouse.
    void viewThirtyPupilLines() const
    {
        click("Option1", 0);
        click("Option2", 0);
        click("Opt1", 2);
        click("CmdVisualizzaSchedaAlunni");
    }

    ProgramState state;
    WorksheetState sheet;
    MixingRandomSource random { 20261218 };
    FakeClock clock;
    RecordingMessageBox messages;
    SharedPrinterChoice printerChoice;
    QPointer<WorksheetWindow> window;
};
