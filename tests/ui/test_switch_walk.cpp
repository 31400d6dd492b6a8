// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"
#include "ui/about_window.h"
#include "ui/keyboard_input.h"
#include "ui/printer_choice_window.h"
#include "ui/report_window.h"
#include "ui/shared_printer_choice.h"
#include "ui/start_window.h"

#include "exercise_window_fixture.h"
#include "fake_services.h"
#include "gui_test_main.h"
#include "highlight_name.h"
#include "started_program.h"
#include "worksheet_window_fixture.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// A pupil or teacher with a single switch has Space and Enter only. Each
// window is walked with those two keys alone from where it opens; the walk
// must reach every key and menu entry the window offers there, and after
// every step the highlight must show: the picture of the control with the
// focus (or of the menu bar with an entry highlighted) differs from its
// picture without.

namespace {

// A window of the program, shown and active, on fakes, with Space and
// Enter as the program takes them.
struct Shown {
    KeyboardInput keyboard;
    MenuStops& stops = keyboard.menuStops();
    ProgramState state;
    FakeServices fakes;
    std::unique_ptr<ProgramWindows> program;
    std::unique_ptr<SharedPrinterChoice> printerChoice;
    std::unique_ptr<ExerciseWindowFixture> exercise;
    std::unique_ptr<WorksheetFixture> sheet;
    std::unique_ptr<QWidget> own;
    QWidget* window = nullptr;

    void show(QWidget* w)
    {
        window = w;
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("window not shown");
        QApplication::setActiveWindow(w);
    }
};

using Open = std::function<void(Shown&)>;

void typeKeys(QWidget* window, const QString& keys)
{
    for (QChar c : keys)
        QTest::keyClick(window->windowHandle(), c == u'\r' ? Qt::Key_Return : Qt::Key(c.unicode()));
}

Open exerciseWindow(qint16 trova, const QString& keys)
{
    return [trova, keys](Shown& s) {
        s.exercise = std::make_unique<ExerciseWindowFixture>(trova);
        for (int n = 0; n < 21; ++n)
            s.exercise->queue({ 3, 5, 1, 7 }, trova == 1 ? 23 : 38);
        s.exercise->open();
        s.window = s.exercise->window;
        typeKeys(s.window, keys);
    };
}

// The highlight, on a key or on a menu entry, is visible: the picture
// changes when it is taken away.
void checkHighlightShows(const MenuStops& stops)
{
    if (QAction* entry = stops.highlightedEntry()) {
        auto* bar = qobject_cast<QMainWindow*>(QApplication::activeWindow())->menuBar();
        const QImage with = bar->grab().toImage();
        bar->setActiveAction(nullptr);
        const QImage without = bar->grab().toImage();
        bar->setActiveAction(entry);
        QVERIFY2(with != without, qPrintable(entry->objectName()));
        return;
    }
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    // Taking the focus away for the picture is no move of the highlight.
    const QSignalBlocker quiet(qApp);
    const QImage with = w->grab().toImage();
    w->clearFocus();
    const QImage without = w->grab().toImage();
    w->setFocus(Qt::OtherFocusReason);
    QVERIFY2(with != without, qPrintable(w->objectName()));
}

} // namespace

Q_DECLARE_METATYPE(Open)

class TestSwitchWalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walkReachesEveryKey_data();
    void walkReachesEveryKey();
};

void TestSwitchWalk::walkReachesEveryKey_data()
{
    QTest::addColumn<Open>("open");
    // Space is " ", Enter "\r".
    QTest::addColumn<QString>("walk");
    QTest::addColumn<QStringList>("reached");
    // The menu entries that Enter chose on the way.
    QTest::addColumn<QStringList>("chosen");

    // After a round of the keys, the menu entries, then the keys again;
    // Enter on an entry chooses it.
    const Open start = [](Shown& s) {
        s.program = std::make_unique<ProgramWindows>(s.state, s.fakes.windowServices());
        s.show(s.program->start());
        QVERIFY(waitForStartWindow(s.program->start()));
        s.program->start()->finishCurtains();
    };
    QTest::newRow("start window") << start << u"       \r       \r     \r"_s
                                  << QStringList { u"Option1(0)"_s, u"Option1(1)"_s, u"Option1(2)"_s,
                                         u"mnuSchede"_s, u"mnuIstruzioni"_s, u"mnuAutore"_s, u"mnuOpzioni"_s,
                                         u"Option2(0)"_s, u"Option2(1)"_s, u"Option2(2)"_s, u"Option3(0)"_s,
                                         u"Option3(1)"_s, u"Option3(2)"_s, u"Command1"_s }
                                  << QStringList { u"mnuAutore"_s };

    // "Opzioni" from the start window's menu: each group's keys in turn,
    // Enter going on to the next group, down to "Chiudi".
    QStringList optionKeys;
    const auto addKeys = [&optionKeys](const char* name, int count) {
        for (int k = 0; k < count; ++k)
            optionKeys << u"%1(%2)"_s.arg(QLatin1String(name)).arg(k);
    };
    addKeys("optSistema", 12);
    addKeys("optCifre", 2);
    addKeys("optSuono", 2);
    addKeys("optSchermo", 2);
    addKeys("optLettere", 2);
    addKeys("optColori", 2);
    addKeys("optScansione", 11);
    QTest::newRow("options window") << start
                                    << u"      \r"_s + QString(12, u' ') + u"\r  \r  \r  \r  \r  \r"_s
            + QString(11, u' ')
            + u"\r"_s << QStringList { u"mnuOpzioni"_s } + optionKeys + QStringList { u"cmdChiudi"_s }
                                    << QStringList { u"mnuOpzioni"_s };

    QStringList numberKeys;
    for (int k = 0; k <= 10; ++k)
        numberKeys << u"Option2(%1)"_s.arg(k);
    // Enter on "1" types it, which opens "Cancella" and "Verifica".
    QTest::newRow("number keypad") << exerciseWindow(1, QString()) << u" \r"_s + QString(14, u' ')
                                   << numberKeys
            + QStringList { u"Option2(11)"_s, u"Option2(12)"_s, u"mnuVisualizza"_s }
                                   << QStringList();
    QTest::newRow("symbol keypad") << exerciseWindow(2, QString()) << u"     "_s
                                   << QStringList { u"Option1(0)"_s, u"Option1(1)"_s, u"Option1(2)"_s,
                                          u"Option1(3)"_s, u"Option1(4)"_s, u"mnuVisualizza"_s }
                                   << QStringList();
    QTest::newRow("help offer") << exerciseWindow(1, u"12V\r"_s) << u"   "_s
                                << QStringList { u"Option3(0)"_s, u"Option3(1)"_s, u"mnuVisualizza"_s }
                                << QStringList();
    QTest::newRow("intervention notice") << exerciseWindow(1, u"12V\rN\r12V\rN\r12V\rN\r"_s) << QString()
                                         << QStringList { u"optOK"_s } << QStringList();
    // "Ricomincia" starts a new series, whose keypad takes the focus.
    QTest::newRow("end notice") << exerciseWindow(1, QString(19, u'A') + u"3517V\r"_s) << u" \r"_s
                                << QStringList { u"optAvviso(0)"_s, u"optAvviso(1)"_s, u"Option2(0)"_s }
                                << QStringList();

    const Open sheet = [](Shown& s) {
        s.sheet = std::make_unique<WorksheetFixture>(s.fakes.printer);
        QVERIFY(s.sheet->show());
        s.window = s.sheet->window;
    };
    // Views show their print button; "CANCELLA SCHEDA" leads back to the
    // find choices.
    QTest::newRow("worksheet window")
        << sheet << u"    \r    \r   \r  \r       "_s
        << QStringList { u"Option1(0)"_s, u"Option1(1)"_s, u"Option1(2)"_s, u"Option2(0)"_s, u"Option2(1)"_s,
               u"Option2(2)"_s, u"Opt1(0)"_s, u"Opt1(1)"_s, u"Opt1(2)"_s, u"CmdVisualizzaSchedaAlunni"_s,
               u"CmdStampaSchedaAlunni"_s, u"CmdVisualizzaSchedaDocenti"_s, u"CmdStampaSchedaDocenti"_s,
               u"CmdRicomincia"_s, u"cmdEsci"_s, u"mnuStampante"_s }
        << QStringList();

    const Open report = [](Shown& s) {
        s.printerChoice = std::make_unique<SharedPrinterChoice>(s.fakes.printer);
        s.own = std::make_unique<ReportWindow>(s.state, s.fakes.printer, s.fakes.messages, *s.printerChoice);
        s.show(s.own.get());
    };
    QTest::newRow("report window") << report << u"  \r"_s
                                   << QStringList { u"Command1(0)"_s, u"Command1(1)"_s, u"mnuScegli"_s,
                                          u"Combo1"_s }
                                   << QStringList { u"mnuScegli"_s };

    const Open printers = [](Shown& s) {
        s.fakes.printer.printers.append({ u"Seconda"_s, {} });
        s.own = std::make_unique<PrinterChoiceWindow>(s.fakes.printer);
        s.show(s.own.get());
        s.own->findChild<QWidget*>(u"Combo1"_s)->setFocus();
    };
    QTest::newRow("printer choice window")
        << printers << u"\r  "_s << QStringList { u"Combo1"_s, u"Command2"_s } << QStringList();

    const Open about = [](Shown& s) {
        s.own = std::make_unique<AboutWindow>();
        s.show(s.own.get());
    };
    QTest::newRow("about window") << about << QString() << QStringList { u"Command1"_s } << QStringList();
}

void TestSwitchWalk::walkReachesEveryKey()
{
    QFETCH(Open, open);
    QFETCH(QString, walk);
    QFETCH(QStringList, reached);
    QFETCH(QStringList, chosen);

    Shown shown;
    open(shown);
    if (QTest::currentTestFailed())
        return;
    QStringList entriesChosen;
    for (QAction* entry : shown.window->findChildren<QAction*>())
        connect(entry, &QAction::triggered, this,
            [&entriesChosen, entry] { entriesChosen << entry->objectName(); });
    QStringList highlighted { highlightName(shown.stops) };
    checkHighlightShows(shown.stops);
    for (QChar key : walk) {
        QWidget* window = QApplication::activeWindow();
        QVERIFY(window);
        QTest::keyClick(window->windowHandle(), key == u'\r' ? Qt::Key_Return : Qt::Key_Space);
        highlighted << highlightName(shown.stops);
        checkHighlightShows(shown.stops);
        if (QTest::currentTestFailed())
            return;
    }
    for (const QString& name : std::as_const(reached))
        QVERIFY2(highlighted.contains(name), qPrintable(name + u" not in "_s + highlighted.join(u' ')));
    QCOMPARE(entriesChosen, chosen);
    if (shown.fakes.printer.printers.size() > 1)
        QCOMPARE(shown.fakes.printer.current, 1);
}

COMPONI_GUI_TEST_MAIN(TestSwitchWalk)
#include "test_switch_walk.moc"
