// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/unit_systems.h"
#include "platform/mixing_random_source.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"
#include "storage/settings_file.h"
#include "ui/about_window.h"
#include "ui/exercise_window.h"
#include "ui/instructions_window.h"
#include "ui/options_window.h"
#include "ui/printer_choice_window.h"
#include "ui/report_window.h"
#include "ui/shared_printer_choice.h"
#include "ui/spoken_form.h"
#include "ui/start_window.h"
#include "ui/worksheet_window.h"

#include "exercise_window_fixture.h"
#include "fake_clock.h"
#include "fake_printer.h"
#include "gui_test_main.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Every window of the program, opened by the class name it carries as its
// objectName, on the unit system of `level`, with fakes all round.
struct AnyWindow {
    // Fills the state before building the window, since the window is constructed from it. A name
    // that matches no branch leaves the pointer null, which is why the tests verify w.window
    // before using it.
    AnyWindow(const QString& name, qint16 level)
    {
        state.intLivello = level;
        // Must follow the level, which selects the unit system to apply.
        applyUnitSystem(state);
        state.intCoeffMax = 9;
        state.intTrova = FindChoice::Number;
        state.intOrdine = OrderChoice::Ordered;
        // One exercise done and its text at index 1, so that the report window has a line to show.
        // The texts are counted from 1, not 0.
        state.intNumeroEsercizio = 1;
        state.strEserciziEseguiti[1] = u" 1) 3 h  5 da  =  350 u"_s;
        if (name == u"FrmInizio")
            window = new StartWindow(state);
        else if (name == u"frmOperativo")
            window = new ExerciseWindow(state, random, clock, messages, sound, u" unità"_s);
        else if (name == u"FrmStampaEsercizioTre")
            window = new ReportWindow(state, printer, messages, printerChoice);
        else if (name == u"FrmStampaSchedeTre")
            window = new WorksheetWindow(state, sheet, random, clock, messages, printer, printerChoice);
        else if (name == u"frmSceltaStampante")
            window = new PrinterChoiceWindow(printer);
        else if (name == u"frmAutore")
            window = new AboutWindow;
        else if (name == u"frmIstruzioni")
            window = new InstructionsWindow;
        else if (name == u"frmOpzioni")
            window = new OptionsWindow(state, settings, false);
        if (!window)
            return;
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("window %s not exposed", qPrintable(name));
    }
    // The body runs before the members are destroyed, so the window goes while the state and fakes
    // it was given still exist. If the window has already been destroyed, the QPointer is null and
    // delete does nothing.
    ~AnyWindow() { delete window; }
    // A copy would hold the same window and delete it a second time.
    AnyWindow(const AnyWindow&) = delete;
    AnyWindow& operator=(const AnyWindow&) = delete;

    ProgramState state;
    WorksheetState sheet;
    FakeClock clock;
    MixingRandomSource random { 20261218 };
    RecordingMessageBox messages;
    RecordingSoundPlayer sound;
    FakePrinter printer;
    // Built on the printer, so it must stay declared after it.
    SharedPrinterChoice printerChoice { printer };
    Settings settings;
    QPointer<QWidget> window;
};

// What a screen reader is told a widget is called.
QString accessibleName(QWidget* widget)
{
    // A widget without an accessible interface gives a text of its own, so a failed comparison
    // tells this case apart from an empty name.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : u"<no accessible interface>"_s;
}

// Values for the state's intLivello, which also go to spokenUnit(). They must agree with the
// numbering applyUnitSystem() uses.
constexpr qint16 kDecimal = 1;
constexpr qint16 kHundreds = 2;
constexpr qint16 kThousands = 3;
constexpr qint16 kLengths = 4;
constexpr qint16 kHectolitres = 12;

} // namespace

// Opens windows through AnyWindow, or through the exercise fixture where a pupil's input is
// played, and reads them back through QAccessible as a screen reader would. The first test
// compares names with the spoken-form functions, the others with texts written out in the tables.
class TestAccessibleNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyButtonIsNamedByItsCaption_data();
    void everyButtonIsNamedByItsCaption();
    void signsAreSaidInWords_data();
    void signsAreSaidInWords();
    void answerFieldAndResultWordFollowTheExercise_data();
    void answerFieldAndResultWordFollowTheExercise();
    void windowsSayWhatTheyAre_data();
    void windowsSayWhatTheyAre();
    void printerListIsLabelled();
};

// The exercise window comes back at several levels because its symbol keys change with the unit
// system: at kHundreds the first one is blank.
void TestAccessibleNames::everyButtonIsNamedByItsCaption_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<qint16>("level");
    QTest::newRow("start window") << u"FrmInizio"_s << kThousands;
    QTest::newRow("exercise window, decimal system") << u"frmOperativo"_s << kDecimal;
    QTest::newRow("exercise window, three symbols") << u"frmOperativo"_s << kHundreds;
    QTest::newRow("exercise window, thousands") << u"frmOperativo"_s << kThousands;
    QTest::newRow("exercise window, lengths") << u"frmOperativo"_s << kLengths;
    QTest::newRow("exercise window, capacities") << u"frmOperativo"_s << kHectolitres;
    QTest::newRow("series report") << u"FrmStampaEsercizioTre"_s << kThousands;
    QTest::newRow("worksheets, three symbols") << u"FrmStampaSchedeTre"_s << kHundreds;
    QTest::newRow("worksheets, thousands") << u"FrmStampaSchedeTre"_s << kThousands;
    QTest::newRow("printer choice") << u"frmSceltaStampante"_s << kThousands;
    QTest::newRow("about window") << u"frmAutore"_s << kThousands;
}

// The name is checked on every button of the program, the hidden ones too
// (the program shows them later), against the caption the button shows now:
// a caption changed without its name would leave the reader saying the old one.
// The symbol keys show a symbol and are named by its unit in words.
void TestAccessibleNames::everyButtonIsNamedByItsCaption()
{
    QFETCH(QString, window);
    QFETCH(qint16, level);
    AnyWindow w(window, level);
    QVERIFY(w.window);

    int visible = 0;
    // findChildren() searches the whole tree and includes hidden widgets, so panels not yet in
    // front are checked too.
    const QList<QAbstractButton*> buttons = w.window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // The toolkit's own buttons, such as the menu bar's overflow arrow.
        if (button->objectName().startsWith(u"qt_"))
            continue;
        const QString name = accessibleName(button);
        // Checked apart from the comparison below, which would accept an empty name if the spoken
        // form of a caption were empty as well.
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(button->objectName()));
        // The Option1 array of the exercise window mixes symbols with commands and blanks: at
        // three symbols key 0 is blank, and key 4 is Verifica. Only real symbols go to
        // spokenUnit(), so a new command caption in this array must be added to the exclusions.
        const bool symbolKey = window == u"frmOperativo" && button->objectName().startsWith(u"Option1(")
            && !button->text().trimmed().isEmpty() && button->text() != u"Verifica"
            && button->text() != u"Avanti" && button->text() != u"Esci";
        // The level matters for symbols: Option1(2) is "decine" at kThousands but "centimetri" at
        // kLengths.
        QCOMPARE(name, symbolKey ? spokenUnit(level, button->text()) : spokenForm(button->text()));
        visible += button->isVisible() ? 1 : 0;
    }
    // Without a visible button the loop could pass on a window that never came up, or on one with
    // no buttons.
    QVERIFY(visible > 0);
}

// Expected names are literal here. The test above takes them from spokenForm() and spokenUnit(),
// so a mistake inside those functions would go unnoticed there and shows up in these rows.
void TestAccessibleNames::signsAreSaidInWords_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<qint16>("level");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("comma key") << u"frmOperativo"_s << kThousands << u"Option2(10)"_s << u"virgola"_s;
    QTest::newRow("symbol key") << u"frmOperativo"_s << kThousands << u"Option1(0)"_s << u"migliaia"_s;
    QTest::newRow("tens key") << u"frmOperativo"_s << kThousands << u"Option1(2)"_s << u"decine"_s;
    QTest::newRow("metric symbol key") << u"frmOperativo"_s << kLengths << u"Option1(2)"_s << u"centimetri"_s;
    QTest::newRow("capacity symbol key")
        << u"frmOperativo"_s << kHectolitres << u"Option1(2)"_s << u"decalitri"_s;
    // With three symbols the keys start one place later: key 0 is blank and said "vuoto", and key
    // 1 is "centinaia". With thousands key 0 is already "migliaia".
    QTest::newRow("blank symbol key") << u"frmOperativo"_s << kHundreds << u"Option1(0)"_s << u"vuoto"_s;
    QTest::newRow("first symbol of three")
        << u"frmOperativo"_s << kHundreds << u"Option1(1)"_s << u"centinaia"_s;
    QTest::newRow("empty answer field")
        << u"frmOperativo"_s << kThousands << u"LblRisultato"_s << u"risposta vuota"_s;
    // AnyWindow asks for the number, yet the symbol answer field must carry its name as well.
    QTest::newRow("empty symbol answer field")
        << u"frmOperativo"_s << kThousands << u"lblRisultatoS"_s << u"risposta vuota"_s;
    QTest::newRow("down arrow") << u"FrmInizio"_s << kThousands << u"Label7"_s << u"freccia in giù"_s;
    QTest::newRow("left arrow") << u"FrmInizio"_s << kThousands << u"Label8"_s << u"freccia a sinistra"_s;
    QTest::newRow("spaced report title")
        << u"FrmStampaEsercizioTre"_s << kThousands << u"Label5"_s << u"ESERCIZI ESEGUITI"_s;
    QTest::newRow("symbols in place order")
        << u"FrmStampaSchedeTre"_s << kThousands << u"Option2(0)"_s << u"k h da u"_s;
    // The reversed choice follows the system's own symbols, so at three symbols it starts from u
    // and ends at h, with no k.
    QTest::newRow("three symbols in reverse order")
        << u"FrmStampaSchedeTre"_s << kHundreds << u"Option2(1)"_s << u"u da h"_s;
    // The key shows "C h i u d i". Read as it stands it would be spelt out letter by letter, so
    // the name joins the letters.
    QTest::newRow("spaced close key") << u"frmAutore"_s << kThousands << u"Command1"_s << u"Chiudi"_s;
    QTest::newRow("spaced capitals close key")
        << u"frmSceltaStampante"_s << kThousands << u"Command2"_s << u"CHIUDI"_s;
}

void TestAccessibleNames::signsAreSaidInWords()
{
    QFETCH(QString, window);
    QFETCH(qint16, level);
    QFETCH(QString, control);
    QFETCH(QString, name);
    AnyWindow w(window, level);
    QVERIFY(w.window);
    auto* widget = w.window->findChild<QWidget*>(control);
    // Names the missing control in the failure message, since a wrong objectName in the table
    // would otherwise look like any other null.
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(accessibleName(widget), name);
}

// Here "typed" is the answer's name after the keys, "word" the result's name after checking, and
// "given" the label holding the half of the answer the pupil is told: the unit when the number is
// asked for, the number when the symbol is.
void TestAccessibleNames::answerFieldAndResultWordFollowTheExercise_data()
{
    QTest::addColumn<qint16>("trova");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("givenName");
    // Option2(n) types the digit n, so these four keys build 3517, which the field shows and says
    // as "3.517".
    const QStringList rightNumber { u"Option2(3)"_s, u"Option2(5)"_s, u"Option2(1)"_s, u"Option2(7)"_s };
    QTest::newRow("right number") << qint16(1) << rightNumber << u"LblRisultato"_s << u"3.517"_s
                                  << u"Esatto"_s << u"Label11"_s << u"unità"_s;
    // Option2(10) is the comma, so the keys 1, 10 and 2 build "1,2".
    QTest::newRow("wrong number with a comma")
        << qint16(1) << QStringList { u"Option2(1)"_s, u"Option2(10)"_s, u"Option2(2)"_s }
        << u"LblRisultato"_s << u"1,2"_s << u"Errato"_s << u"Label11"_s << u"unità"_s;
    // The exercise wants 3.517 in u, so k is wrong. The field is named "migliaia", the unit in
    // words, not the letter on the key.
    QTest::newRow("wrong symbol, named by its unit")
        << qint16(2) << QStringList { u"Option1(0)"_s } << u"lblRisultatoS"_s << u"migliaia"_s << u"Errato"_s
        << u"Label11S"_s << u"3.517"_s;
}

// The pupil types with the mouse and checks; the reader hears the answer as
// it is built, then the answer checked and the result word.
void TestAccessibleNames::answerFieldAndResultWordFollowTheExercise()
{
    QFETCH(qint16, trova);
    QFETCH(QStringList, keys);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QFETCH(QString, given);
    QFETCH(QString, givenName);
    ExerciseWindowFixture f(trova);
    f.open();
    QLabel* answer = f.find<QLabel>(field);
    QLabel* result = f.find<QLabel>(u"LblEsito"_s);
    QVERIFY(answer && result);
    // Both names are read before any key is pressed, so the later comparisons prove that they
    // change with the exercise rather than being fixed from the start.
    QCOMPARE(accessibleName(answer), u"risposta vuota"_s);
    QCOMPARE(accessibleName(result), QString());

    for (const QString& key : keys)
        QTest::mouseClick(f.find<QPushButton>(key), Qt::LeftButton);
    // Read before checking, then again after it: the check must set the result word and leave the
    // name of the answer alone.
    QCOMPARE(accessibleName(answer), typed);

    // Each keypad has its own Verifica key, at index 12 among the digits and at index 4 among the
    // symbols.
    const QString verifica = trova == 1 ? u"Option2(12)"_s : u"Option1(4)"_s;
    QTest::mouseClick(f.find<QPushButton>(verifica), Qt::LeftButton);
    QCOMPARE(accessibleName(result), word);
    QCOMPARE(accessibleName(answer), typed);
    const QString question = trova == 1 ? u"lblNumero1"_s : u"lblNumero1S"_s;
    // The question is said in full words, with the singular where the coefficient is 1: "1 da"
    // becomes "1 decina", while "3 k" becomes "3 migliaia".
    QCOMPARE(accessibleName(f.find<QLabel>(question)), u"3 migliaia, 5 centinaia, 1 decina e 7 unità"_s);
    QCOMPARE(accessibleName(f.find<QLabel>(given)), givenName);
}

// The start window alone is expected as a plain window. The role travels as an int and is cast
// back the same way for the comparison.
void TestAccessibleNames::windowsSayWhatTheyAre_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("start window") << u"FrmInizio"_s << int(QAccessible::Window)
                                  << u"SISTEMA DECIMALE: composizione"_s;
    QTest::newRow("about window") << u"frmAutore"_s << int(QAccessible::Dialog) << u"Autore"_s;
    QTest::newRow("instructions") << u"frmIstruzioni"_s << int(QAccessible::Dialog) << u"Istruzioni"_s;
    QTest::newRow("options") << u"frmOpzioni"_s << int(QAccessible::Dialog) << u"Opzioni"_s;
    // Its title stays "Form1"; its name says what it is for.
    QTest::newRow("printer choice") << u"frmSceltaStampante"_s << int(QAccessible::Dialog)
                                    << u"Scelta della stampante"_s;
}

// The dialogs are reported as dialogs, so that a screen reader says what
// they are and reads their text as they open.
void TestAccessibleNames::windowsSayWhatTheyAre()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QFETCH(QString, name);
    AnyWindow w(window, kDecimal);
    QVERIFY(w.window);
    // Asks for the interface of the window itself, not of a child, because the role and name read
    // on opening belong to the top level.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.window);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// The printer list is labelled by the default printer's label, which a
// screen reader reads with the list.
void TestAccessibleNames::printerListIsLabelled()
{
    AnyWindow w(u"frmSceltaStampante"_s, kDecimal);
    QVERIFY(w.window);
    QAccessibleInterface* list
        = QAccessible::queryAccessibleInterface(w.window->findChild<QWidget*>(u"Combo1"_s));
    // Also catches a missing Combo1: for a null widget the query returns a null interface.
    QVERIFY(list);
    const auto labels = list->relations(QAccessible::Label);
    // Exactly one label, checked before first() is called, which needs a list that is not empty.
    QCOMPARE(labels.size(), 1);
    // Compares the objects themselves, so another label with the same text would not do.
    QCOMPARE(labels.first().first->object(), w.window->findChild<QLabel*>(u"Label1"_s));
    // Only the beginning is compared, which leaves the rest of the label's text free.
    QVERIFY(labels.first().first->text(QAccessible::Name).startsWith(u"La stampante predefinita è"_s));
}

COMPONI_GUI_TEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
