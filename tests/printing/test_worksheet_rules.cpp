// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/worksheet_rules.h"
#include "printing/worksheet_state.h"

#include "fake_clock.h"
#include "fake_printer.h"
#include "platform/mixing_random_source.h"
#include "printing/print_messages.h"
#include "recording_message_box.h"
#include "recording_worksheet_display.h"
#include "state/program_state.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using Symbols = std::array<QString, 4>;
Q_DECLARE_METATYPE(Symbols)
Q_DECLARE_METATYPE(OptionKey)
Q_DECLARE_METATYPE(WorksheetChoice)
Q_DECLARE_METATYPE(WorksheetCopy)

namespace {

constexpr WorksheetChoice Find = WorksheetChoice::Find;
constexpr WorksheetChoice Order = WorksheetChoice::Order;
constexpr WorksheetCopy Pupil = WorksheetCopy::Pupil;
constexpr WorksheetCopy Teacher = WorksheetCopy::Teacher;

OptionKey digit(int d) { return { d, false, false }; }
OptionKey padDigit(int d) { return { d, true, false }; }
OptionKey enter() { return { -1, false, true }; }
OptionKey padEnter() { return { -1, true, true }; }
OptionKey letter() { return {}; }

QString pupilMark(int line) { return u"pupil %1"_s.arg(line); }
QString teacherMark(int line) { return u"teacher %1"_s.arg(line); }

// The worksheet window's rules on the decimal system of thousands with
// one-digit coefficients, loaded as the window loads them, drawing from a
// seeded source and printing on a fake printer.
struct Worksheet {
    ProgramState state;
    WorksheetState sheet;
    MixingRandomSource random { 20261218 };
    FakeClock clock;
    RecordingMessageBox messages;
    FakePrinter printer;
    RecordingWorksheetDisplay display;
    WorksheetRules rules { state, sheet, random, clock, messages, printer, display };

    explicit Worksheet(const Symbols& symbols = { u" k "_s, u" h "_s, u" da"_s, u" u "_s })
    {
        state.strSimbolo1 = symbols[0];
        state.strSimbolo2 = symbols[1];
        state.strSimbolo3 = symbols[2];
        state.strSimbolo4 = symbols[3];
        state.intTipoSistema = SystemKind::FourSymbols;
        state.intCoeffMax = 9;
        rules.load();
    }

    // Find and order chosen with the mouse: a worksheet of 30 lines.
    void make(int find, int order)
    {
        rules.findPressed(find);
        rules.orderPressed(order);
    }

    // Marks every line of both copies, so that refilled() tells which a
    // fill rewrote.
    void markLines()
    {
        for (int i = 1; i <= kWorksheetLines; ++i) {
            state.strEserciziEseguiti[size_t(i)] = pupilMark(i);
            sheet.strRigheDocenti[size_t(i)] = teacherMark(i);
        }
    }

    // How many lines from line 1 on were made anew since markLines(), both
    // copies of one exercise each; -1 when the rewritten lines are not the
    // first ones or a pupil line and its teacher line do not belong together.
    int refilled() const
    {
        int count = 0;
        while (count < kWorksheetLines && pupil(count + 1) != pupilMark(count + 1))
            ++count;
        for (int i = 1; i <= kWorksheetLines; ++i) {
            const bool rewritten = i <= count;
            if (rewritten != (teacher(i) != teacherMark(i)))
                return -1;
            if (rewritten && (pupil(i).trimmed().isEmpty() || !teacher(i).startsWith(pupil(i))))
                return -1;
        }
        return count;
    }

    QString pupil(int line) const { return state.strEserciziEseguiti[size_t(line)]; }
    QString teacher(int line) const { return sheet.strRigheDocenti[size_t(line)]; }
    QString copyLine(WorksheetCopy copy, int line) const
    {
        return copy == Pupil ? pupil(line) : teacher(line);
    }

    // The screen lines from..to, each with text.
    bool linesShow(int from, int to, const QString& text) const
    {
        for (int i = from; i <= to; ++i)
            if (display.lines[size_t(i)] != text)
                return false;
        return true;
    }
};

// A teacher line asks for the number ("= ......") or gives it and asks for
// the symbol ("  ... ").
enum class Kinds { Number, Symbol, Both };

Kinds kindsOf(const Worksheet& w, int lines)
{
    int numbers = 0;
    for (int i = 1; i <= lines; ++i)
        numbers += w.teacher(i).contains(u" = ...... "_s) ? 1 : 0;
    return numbers == lines ? Kinds::Number : numbers == 0 ? Kinds::Symbol : Kinds::Both;
}

} // namespace

Q_DECLARE_METATYPE(Kinds)

class TestWorksheetRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void worksheetValuesStartEmpty();
    void loadOffersOnlyTheFindChoice_data();
    void loadOffersOnlyTheFindChoice();
    void findChoice_data();
    void findChoice();
    void keysOnAFindOptionThatChooseNothing_data();
    void keysOnAFindOptionThatChooseNothing();
    void orderChoiceByMouseFillsThirtyLines_data();
    void orderChoiceByMouseFillsThirtyLines();
    void keysOnAnOrderOption_data();
    void keysOnAnOrderOption();
    void spaceMovesTheMarkerOnly_data();
    void spaceMovesTheMarkerOnly();
    void numberOfOperationsDrawsNothing_data();
    void numberOfOperationsDrawsNothing();
    void viewShowsItsCopy_data();
    void viewShowsItsCopy();
    void viewAfterAShorterFillShowsTheEarlierLinesBeyondIt();
    void viewFocusShowsOnlyItsPrintButton_data();
    void viewFocusShowsOnlyItsPrintButton();
    void printSendsTheCopyShownLast_data();
    void printSendsTheCopyShownLast();
    void cancellaSchedaFillsAWorksheetItDoesNotShow_data();
    void cancellaSchedaFillsAWorksheetItDoesNotShow();
};

// As every value of the program: 0 or empty until a worksheet writes it.
void TestWorksheetRules::worksheetValuesStartEmpty()
{
    const WorksheetState sheet;
    QCOMPARE(sheet.intNumeroOperazioni, qint16(0));
    QCOMPARE(sheet.intRigaScheda, qint16(0));
    QCOMPARE(sheet.intCopiaScheda, WorksheetCopy::None);
    for (const LineArray* lines : { &sheet.strRigheDocenti, &sheet.strRigheStampa })
        for (const QString& line : *lines)
            QVERIFY(line.isEmpty());
    for (const QString* text :
        { &sheet.strSpaziSchedaTesto, &sheet.strSpaziSchedaNumero, &sheet.strRispostaScheda })
        QVERIFY(text->isEmpty());
}

void TestWorksheetRules::loadOffersOnlyTheFindChoice_data()
{
    QTest::addColumn<Symbols>("symbols");
    QTest::addColumn<QString>("highestFirst");
    QTest::addColumn<QString>("lowestFirst");

    QTest::newRow("thousands") << Symbols { u" k "_s, u" h "_s, u" da"_s, u" u "_s } << u" k     h   da  u "_s
                               << u" u   da  h     k "_s;
    QTest::newRow("hours") << Symbols { u"g"_s, u"h"_s, u"m"_s, u"s"_s } << u"g   h m s"_s << u"s m h   g"_s;
}

void TestWorksheetRules::loadOffersOnlyTheFindChoice()
{
    QFETCH(Symbols, symbols);
    QFETCH(QString, highestFirst);
    QFETCH(QString, lowestFirst);
    const Worksheet w(symbols);

    QCOMPARE(w.display.orderCaptions[0], highestFirst);
    QCOMPARE(w.display.orderCaptions[1], lowestFirst);
    // The third order option keeps the caption of the layout.
    QCOMPARE(w.display.orderCaptions[2], QString());
    QCOMPARE(w.sheet.intNumeroOperazioni, 30);
    QVERIFY(!w.display.orderChoiceEnabled);
    QVERIFY(!w.display.sheetControlsEnabled);
    QCOMPARE(w.display.printButton, std::nullopt);
    QCOMPARE(w.display.focus, u"Option1(0)"_s);
    QCOMPARE(w.display.title(Find), QString());
    QCOMPARE(w.display.title(Order), QString());
}

// A worksheet is made and its teacher copy viewed; then a new find choice.
// The mouse clears the screen and the order marker, Enter leaves them; both
// keep the worksheet controls, so a view still shows the earlier worksheet.
void TestWorksheetRules::findChoice_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<OptionKey>("key");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("findTitle");
    QTest::addColumn<QString>("orderTitle");

    const QString findTitles[]
        = { u"Trova il numero"_s, u"Trova il simbolo"_s, u"Trova il numero o il simbolo"_s };
    const QString captions[] = { u"CALCOLA IL NUMERO"_s, u"CALCOLA IL SIMBOLO"_s, u" NUMERO O  SIMBOLO "_s };
    for (int k = 0; k < 3; ++k) {
        QTest::addRow("mouse on %d", k)
            << true << OptionKey() << k << findTitles[k] << u"Simboli non ordinati"_s;
        QTest::addRow("Enter on %d", k) << false << enter() << k << findTitles[k] << captions[k];
    }
    QTest::newRow("numeric-pad Enter on 1") << false << padEnter() << 1 << findTitles[1] << captions[1];
}

void TestWorksheetRules::findChoice()
{
    QFETCH(bool, byMouse);
    QFETCH(OptionKey, key);
    QFETCH(int, option);
    QFETCH(QString, findTitle);
    QFETCH(QString, orderTitle);
    Worksheet w;
    w.make(2, 1);
    w.rules.viewChosen(Teacher);
    const auto viewed = w.display.lines;

    if (byMouse)
        w.rules.findPressed(option);
    else
        QVERIFY(w.rules.findKey(option, key));

    QCOMPARE(w.state.intTrova, FindChoice(option + 1));
    QCOMPARE(w.display.title(Find), findTitle);
    QCOMPARE(w.display.title(Order), orderTitle);
    QCOMPARE(w.display.redMarker(Find), option);
    QCOMPARE(w.display.redMarker(Order), byMouse ? -1 : 1);
    if (byMouse)
        QVERIFY(w.linesShow(1, kWorksheetLines, QString()));
    else
        QCOMPARE(w.display.lines, viewed);
    QCOMPARE(w.display.printButton, byMouse ? std::nullopt : std::optional(Teacher));
    QVERIFY(w.display.orderChoiceEnabled);
    QVERIFY(w.display.sheetControlsEnabled);
    QCOMPARE(w.display.focus, u"Option2(0)"_s);
}

// Pressed on the third find option: 1 and 2 move the focus, and nothing
// else is chosen or shown.
void TestWorksheetRules::keysOnAFindOptionThatChooseNothing_data()
{
    QTest::addColumn<OptionKey>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("focus");

    QTest::newRow("1") << digit(1) << true << u"Option1(0)"_s;
    QTest::newRow("2") << digit(2) << true << u"Option1(1)"_s;
    QTest::newRow("3 has no option") << digit(3) << false << u"Option1(2)"_s;
    QTest::newRow("0") << digit(0) << false << u"Option1(2)"_s;
    QTest::newRow("numeric-pad 1") << padDigit(1) << false << u"Option1(2)"_s;
    QTest::newRow("numeric-pad 2") << padDigit(2) << false << u"Option1(2)"_s;
    QTest::newRow("a letter") << letter() << false << u"Option1(2)"_s;
}

void TestWorksheetRules::keysOnAFindOptionThatChooseNothing()
{
    QFETCH(OptionKey, key);
    QFETCH(bool, accepted);
    QFETCH(QString, focus);
    Worksheet w;
    w.display.focus = u"Option1(2)"_s;

    QCOMPARE(w.rules.findKey(2, key), accepted);

    QCOMPARE(w.display.focus, focus);
    QCOMPARE(w.state.intTrova, FindChoice::None);
    QCOMPARE(w.display.redMarker(Find), -1);
    QCOMPARE(w.display.title(Find), QString());
    QCOMPARE(w.display.title(Order), QString());
    QVERIFY(!w.display.orderChoiceEnabled);
}

// The mouse always fills 30 lines, whatever the number of operations, with
// the find choice made before; the lines are not shown until a view.
void TestWorksheetRules::orderChoiceByMouseFillsThirtyLines_data()
{
    QTest::addColumn<int>("find");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("countOption");
    QTest::addColumn<QString>("orderTitle");
    QTest::addColumn<Kinds>("kinds");
    QTest::addColumn<int>("operations");

    QTest::newRow("number, ordered") << 0 << 0 << -1 << u"Simboli ordinati"_s << Kinds::Number << 30;
    QTest::newRow("symbol, not ordered, 10 operations")
        << 1 << 1 << 0 << u"Simboli non ordinati"_s << Kinds::Symbol << 10;
    QTest::newRow("either, both orders, 20 operations")
        << 2 << 2 << 1 << u"Simboli ordinati e non ordinati"_s << Kinds::Both << 20;
}

void TestWorksheetRules::orderChoiceByMouseFillsThirtyLines()
{
    QFETCH(int, find);
    QFETCH(int, order);
    QFETCH(int, countOption);
    QFETCH(QString, orderTitle);
    QFETCH(Kinds, kinds);
    QFETCH(int, operations);
    Worksheet w;
    w.rules.findPressed(find);
    if (countOption >= 0)
        w.rules.operationCountChosen(countOption);
    w.rules.viewFocused(Pupil);
    w.markLines();

    w.rules.orderPressed(order);

    QCOMPARE(w.refilled(), kWorksheetLines);
    QCOMPARE(kindsOf(w, kWorksheetLines), kinds);
    QCOMPARE(w.state.intOrdine, OrderChoice(order + 1));
    QCOMPARE(w.state.strTrova, orderTitle);
    QCOMPARE(w.sheet.intNumeroOperazioni, operations);
    QCOMPARE(w.display.title(Order), orderTitle);
    QCOMPARE(w.display.redMarker(Order), order);
    QCOMPARE(w.display.redMarker(Find), find);
    QVERIFY(w.linesShow(1, kWorksheetLines, QString()));
    QCOMPARE(w.display.printButton, std::nullopt);
    QVERIFY(w.display.sheetControlsEnabled);
}

// Pressed on the third order option after a worksheet of "Simboli non
// ordinati", with 10 operations and the pupil print button shown. Every key
// accepted makes 10 new lines, and clears them on screen; 1 to 3 first move
// the focus, Enter first chooses the option and goes on to the number of
// operations.
void TestWorksheetRules::keysOnAnOrderOption_data()
{
    QTest::addColumn<OptionKey>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("order");

    const QString stays = u"Option2(2)"_s;
    QTest::newRow("0") << digit(0) << true << stays << 1;
    QTest::newRow("1") << digit(1) << true << u"Option2(0)"_s << 1;
    QTest::newRow("2") << digit(2) << true << u"Option2(1)"_s << 1;
    QTest::newRow("3") << digit(3) << true << stays << 1;
    for (int d = 4; d <= 6; ++d)
        QTest::addRow("%d", d) << digit(d) << true << stays << 1;
    QTest::newRow("Enter") << enter() << true << u"Opt1(0)"_s << 2;
    QTest::newRow("numeric-pad Enter") << padEnter() << true << u"Opt1(0)"_s << 2;
    QTest::newRow("7") << digit(7) << false << stays << 1;
    QTest::newRow("9") << digit(9) << false << stays << 1;
    QTest::newRow("numeric-pad 1") << padDigit(1) << false << stays << 1;
    QTest::newRow("numeric-pad 0") << padDigit(0) << false << stays << 1;
    QTest::newRow("a letter") << letter() << false << stays << 1;
}

void TestWorksheetRules::keysOnAnOrderOption()
{
    QFETCH(OptionKey, key);
    QFETCH(bool, accepted);
    QFETCH(QString, focus);
    QFETCH(int, order);
    const QString titles[]
        = { u"Simboli ordinati"_s, u"Simboli non ordinati"_s, u"Simboli ordinati e non ordinati"_s };
    Worksheet w;
    w.make(0, 1);
    w.rules.operationCountChosen(0);
    w.rules.viewFocused(Pupil);
    w.display.focus = u"Option2(2)"_s;
    w.markLines();

    QCOMPARE(w.rules.orderKey(2, key), accepted);

    QCOMPARE(w.display.focus, focus);
    QCOMPARE(w.state.intOrdine, OrderChoice(order + 1));
    QCOMPARE(w.state.strTrova, titles[order]);
    QCOMPARE(w.display.redMarker(Order), order);
    QCOMPARE(w.display.title(Order), titles[order]);
    QCOMPARE(w.refilled(), accepted ? 10 : 0);
    QVERIFY(w.linesShow(1, 10, accepted ? QString() : u" "_s));
    QVERIFY(w.linesShow(11, kWorksheetLines, u" "_s));
    QCOMPARE(w.display.printButton, accepted ? std::nullopt : std::optional(Pupil));
}

void TestWorksheetRules::spaceMovesTheMarkerOnly_data()
{
    QTest::addColumn<WorksheetChoice>("choice");
    QTest::addColumn<int>("option");

    QTest::newRow("find 0") << Find << 0;
    QTest::newRow("find 2") << Find << 2;
    QTest::newRow("order 0") << Order << 0;
    QTest::newRow("order 1") << Order << 1;
}

void TestWorksheetRules::spaceMovesTheMarkerOnly()
{
    QFETCH(WorksheetChoice, choice);
    QFETCH(int, option);
    Worksheet w;
    w.make(1, 2);
    w.markLines();

    w.rules.reachedBySpace(choice, option);

    const WorksheetChoice other = choice == Find ? Order : Find;
    QCOMPARE(w.display.redMarker(choice), option);
    QCOMPARE(w.display.redMarker(other), other == Find ? 1 : 2);
    QCOMPARE(w.state.intTrova, FindChoice::Symbol);
    QCOMPARE(w.state.intOrdine, OrderChoice::Both);
    QCOMPARE(w.refilled(), 0);
}

void TestWorksheetRules::numberOfOperationsDrawsNothing_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("operations");

    QTest::newRow("10 operazioni") << 0 << 10;
    QTest::newRow("20 operazioni") << 1 << 20;
    QTest::newRow("30 operazioni") << 2 << 30;
}

void TestWorksheetRules::numberOfOperationsDrawsNothing()
{
    QFETCH(int, option);
    QFETCH(int, operations);
    Worksheet w;
    w.make(0, 0);
    w.rules.viewChosen(Pupil);
    w.markLines();

    w.rules.operationCountChosen(option);

    QCOMPARE(w.sheet.intNumeroOperazioni, operations);
    QCOMPARE(w.refilled(), 0);
    QVERIFY(w.linesShow(1, kWorksheetLines, u" "_s));
    QCOMPARE(w.display.printButton, std::nullopt);
}

// A view shows lines 1 to intNumeroOperazioni of its copy in the copy's
// size and makes them the print lines; the print lines beyond are kept.
void TestWorksheetRules::viewShowsItsCopy_data()
{
    QTest::addColumn<WorksheetCopy>("copy");
    QTest::addColumn<int>("countOption");
    QTest::addColumn<int>("shown");

    QTest::newRow("pupil, 30") << Pupil << 2 << 30;
    QTest::newRow("teacher, 30") << Teacher << 2 << 30;
    QTest::newRow("pupil, 20") << Pupil << 1 << 20;
    QTest::newRow("teacher, 10") << Teacher << 0 << 10;
}

void TestWorksheetRules::viewShowsItsCopy()
{
    QFETCH(WorksheetCopy, copy);
    QFETCH(int, countOption);
    QFETCH(int, shown);
    Worksheet w;
    w.make(2, 2);
    w.rules.operationCountChosen(countOption);
    for (int i = 1; i <= kWorksheetLines; ++i)
        w.sheet.strRigheStampa[size_t(i)] = u"printed before %1"_s.arg(i);

    w.rules.viewChosen(copy);

    QCOMPARE(w.sheet.intCopiaScheda, copy);
    QCOMPARE(w.display.linesLook, copy);
    QCOMPARE(w.display.printButton, copy);
    for (int i = 1; i <= kWorksheetLines; ++i) {
        const bool inView = i <= shown;
        QCOMPARE(w.display.lines[size_t(i)], inView ? w.copyLine(copy, i) : u" "_s);
        QCOMPARE(
            w.sheet.strRigheStampa[size_t(i)], inView ? w.copyLine(copy, i) : u"printed before %1"_s.arg(i));
    }
}

// A key on the order choice with 10 operations remakes lines 1 to 10 only:
// back at 30 operations, the view shows lines 11 to 30 of the worksheet
// made before.
void TestWorksheetRules::viewAfterAShorterFillShowsTheEarlierLinesBeyondIt()
{
    Worksheet w;
    w.make(0, 0);
    const ProgramState first = w.state;
    w.rules.operationCountChosen(0);
    QVERIFY(w.rules.orderKey(0, digit(0)));
    w.rules.operationCountChosen(2);

    w.rules.viewChosen(Pupil);

    for (int i = 1; i <= kWorksheetLines; ++i) {
        QCOMPARE(w.display.lines[size_t(i)], w.pupil(i));
        QCOMPARE(w.pupil(i) == first.strEserciziEseguiti[size_t(i)], i > 10);
    }
}

// Reaching a view button by the keyboard shows its print button and hides
// the other; the lines and the copy to print stay as they are.
void TestWorksheetRules::viewFocusShowsOnlyItsPrintButton_data()
{
    QTest::addColumn<WorksheetCopy>("viewed");
    QTest::addColumn<WorksheetCopy>("focused");

    QTest::newRow("pupil viewed, pupil focused") << Pupil << Pupil;
    QTest::newRow("pupil viewed, teacher focused") << Pupil << Teacher;
    QTest::newRow("teacher viewed, pupil focused") << Teacher << Pupil;
}

void TestWorksheetRules::viewFocusShowsOnlyItsPrintButton()
{
    QFETCH(WorksheetCopy, viewed);
    QFETCH(WorksheetCopy, focused);
    Worksheet w;
    w.make(0, 1);
    w.rules.viewChosen(viewed);
    const auto lines = w.display.lines;
    const auto printLines = w.sheet.strRigheStampa;

    w.rules.viewFocused(focused);

    QCOMPARE(w.display.printButton, focused);
    QCOMPARE(w.display.lines, lines);
    QCOMPARE(w.sheet.strRigheStampa, printLines);
    QCOMPARE(w.sheet.intCopiaScheda, viewed);
}

// The print goes out under the name of its button's copy and in its size,
// with the titles on screen, and prints the lines of the copy viewed last.
void TestWorksheetRules::printSendsTheCopyShownLast_data()
{
    QTest::addColumn<WorksheetCopy>("viewed");
    QTest::addColumn<WorksheetCopy>("printed");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("size");

    QTest::newRow("pupil view, pupil print") << Pupil << Pupil << u"Scheda alunni"_s << u"size 12"_s;
    QTest::newRow("teacher view, teacher print") << Teacher << Teacher << u"Scheda docenti"_s << u"size 10"_s;
    QTest::newRow("teacher view, pupil print") << Teacher << Pupil << u"Scheda alunni"_s << u"size 12"_s;
    QTest::newRow("pupil view, teacher print") << Pupil << Teacher << u"Scheda docenti"_s << u"size 10"_s;
}

void TestWorksheetRules::printSendsTheCopyShownLast()
{
    QFETCH(WorksheetCopy, viewed);
    QFETCH(WorksheetCopy, printed);
    QFETCH(QString, document);
    QFETCH(QString, size);
    Worksheet w;
    w.make(2, 1);
    w.rules.operationCountChosen(0);
    w.rules.viewChosen(viewed);

    w.rules.printChosen(printed);

    QCOMPARE(w.sheet.intCopiaScheda, printed);
    QCOMPARE(w.printer.documentName, document);
    QCOMPARE(w.messages.texts(), QStringList { queueNotice(w.printer.currentPrinterName()) });
    const QStringList texts = w.printer.printedTexts();
    QCOMPARE(texts.size(), 2 + 10);
    QCOMPARE(texts[1], u"Trova il numero o il simbolo        Simboli non ordinati"_s);
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(texts[1 + i], w.copyLine(viewed, i));
    // The size of the lines is set just before the first line's place.
    const qsizetype firstLine = w.printer.operations.indexOf(u"pos 1000 2000"_s);
    QVERIFY(firstLine > 0);
    QCOMPARE(w.printer.operations[firstLine - 1], size);
}

// "CANCELLA SCHEDA" clears the choices on screen and closes the worksheet
// controls, and makes intNumeroOperazioni lines with the choices still in
// the program state; the find choice starts again.
void TestWorksheetRules::cancellaSchedaFillsAWorksheetItDoesNotShow_data()
{
    QTest::addColumn<int>("countOption");
    QTest::addColumn<int>("refilled");

    QTest::newRow("10 operazioni") << 0 << 10;
    QTest::newRow("30 operazioni") << 2 << 30;
}

void TestWorksheetRules::cancellaSchedaFillsAWorksheetItDoesNotShow()
{
    QFETCH(int, countOption);
    QFETCH(int, refilled);
    Worksheet w;
    w.make(1, 2);
    w.rules.operationCountChosen(countOption);
    w.rules.viewChosen(Teacher);
    w.display.focus = u"CmdRicomincia"_s;
    w.markLines();

    w.rules.clearSheet();

    QCOMPARE(w.refilled(), refilled);
    QCOMPARE(kindsOf(w, refilled), Kinds::Symbol);
    QCOMPARE(w.state.intTrova, FindChoice::Symbol);
    QCOMPARE(w.state.intOrdine, OrderChoice::Both);
    QCOMPARE(w.display.redMarker(Find), -1);
    QCOMPARE(w.display.redMarker(Order), -1);
    QCOMPARE(w.display.title(Find), QString());
    QCOMPARE(w.display.title(Order), QString());
    QVERIFY(w.linesShow(1, kWorksheetLines, QString()));
    QCOMPARE(w.display.printButton, std::nullopt);
    QVERIFY(!w.display.sheetControlsEnabled);
    QVERIFY(w.display.orderChoiceEnabled);
    QCOMPARE(w.display.focus, u"Option1(0)"_s);
}

QTEST_APPLESS_MAIN(TestWorksheetRules)
#include "test_worksheet_rules.moc"
