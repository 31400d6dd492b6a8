// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet_window.h"

#include "ui/controls.h"
#include "ui/printer_choice_window.h"
#include "ui/twips.h"

#include "platform/qt_printer_service.h"
#include "printing/print_messages.h"

#include "fake_printer.h"
#include "gui_test_main.h"
#include "pdf_words.h"
#include "peach_fills.h"
#include "worksheet_window_fixture.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Drives the worksheet window with mouse and key events and checks its focus, fills, texts,
// generated lines and print jobs. The usual path is a find choice on Option1, an order choice on
// Option2 that fills the pupil and teacher lines, a view button that copies one set to the labels
// and to the lines for printing, then the print button which that view brings up. Each test builds
// its own fixture around a printer, so choices do not carry over. The printer is a fake that
// records operations, except in the PDF test, which reads back the file produced.
const QColor kRosso(255, 0, 0);

QColor fill(QWidget* widget) { return widget->palette().color(QPalette::Window); }
// The argument must be a WrappingButton: for another widget the cast gives null, and the result is
// used at once.
QColor buttonFill(QWidget* button) { return qobject_cast<WrappingButton*>(button)->fill(); }

// The colours of the three markers of an array, e.g. "Label3".
QList<QColor> markers(const WorksheetFixture& w, const char* name)
{
    QList<QColor> colours;
    for (int k = 0; k < 3; ++k)
        colours.append(fill(w.at(name, k)));
    return colours;
}

// A k of -1 stands for no red marker. With k = 1 the list is normal, red, normal, ready to be
// compared with markers() in one step.
QList<QColor> onlyRed(int k)
{
    QList<QColor> colours(3, kNormalFill);
    if (k >= 0)
        colours[k] = kRosso;
    return colours;
}

// Both ends are included and the lines count from 1, so linesOf(lines, 1, 30) gives 30 strings and
// line i lands at index i - 1 of the result.
QStringList linesOf(const LineArray& lines, int from, int to)
{
    QStringList picked;
    for (int i = from; i <= to; ++i)
        picked.append(lines[size_t(i)]);
    return picked;
}

// Numbered like linesOf, so what the labels show can be compared directly with the stored lines.
QStringList shown(const WorksheetFixture& w, int from, int to)
{
    QStringList picked;
    for (int i = from; i <= to; ++i)
        picked.append(w.line(i));
    return picked;
}

// isVisible() is also false while a parent is hidden, so the window must be on screen before this
// says anything about the control itself.
bool visible(const WorksheetFixture& w, const char* name) { return w.get(name)->isVisible(); }

// Find choice k and order choice m by mouse: a worksheet of 30 lines.
void fillByMouse(WorksheetFixture& w, int k, int m)
{
    // The find choice has to come first: it enables Frame7, and until then the Option2 buttons
    // inside it are disabled and take no click.
    w.click("Option1", k);
    w.click("Option2", m);
}

// The printable area starts 10 points from the page's corner; a twip is a
// twentieth of a point; a character of Courier New is 0.6 of its size wide.
constexpr double kMargin = 10.0;
// In points. It is small beside the 20 points between neighbouring printed lines (400 twips), so
// rows cannot be mistaken for each other.
constexpr double kTolerance = 0.6;

bool near(double actual, double expected) { return qAbs(actual - expected) < kTolerance; }

// The words of a PDF gathered into rows by their top, each row from left to
// right: pdftotext reads a page in blocks, not always row by row.
QList<QList<PdfWord>> rowsOf(QList<PdfWord> words)
{
    // Words whose tops nearly agree are ordered by x, the rest by y. This needs rows much further
    // apart than kTolerance, because near() is not transitive and closely stepped tops would give
    // no consistent order.
    std::stable_sort(words.begin(), words.end(),
        [](const PdfWord& a, const PdfWord& b) { return near(a.y, b.y) ? a.x < b.x : a.y < b.y; });
    QList<QList<PdfWord>> rows;
    for (const PdfWord& word : words) {
        // The top is compared with the first word of the current row, so small differences cannot
        // add up along a row. It relies on the sort above having put the words of a row next to
        // each other.
        if (rows.isEmpty() || !near(rows.last().first().y, word.y))
            rows.append(QList<PdfWord>());
        rows.last().append(word);
    }
    return rows;
}

QString joined(const QList<PdfWord>& row)
{
    // Words are joined by one space however wide the gap on the page was, so the expected text
    // must have its runs of spaces reduced too.
    QStringList texts;
    for (const PdfWord& word : row)
        texts.append(word.text);
    return texts.join(u' ');
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name without that ending,
// which Qt Test then runs once per row. New tests must be declared among these private slots to be
// run at all.
class TestWorksheetWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsStandAtTheirTwips_data();
    void controlsStandAtTheirTwips();
    void freshWindowOffersOnlyTheFindChoice();
    void findChoiceByMouse_data();
    void findChoiceByMouse();
    void orderChoiceByMouseFillsThirtyLines_data();
    void orderChoiceByMouseFillsThirtyLines();
    void newFindChoiceKeepsTheWorksheetMadeBefore();
    void fewerOperationsShowTheFirstLinesWithoutANewDraw();
    void viewsShowTheirCopy_data();
    void viewsShowTheirCopy();
    void printButtonFollowsTheViewClicked();
    void tabbingToThePupilViewPrintsTheCopyShownLast();
    void teacherPrintUsesTheTeacherSize();
    void cancellaSchedaDrawsAWorksheetItDoesNotShow();
    void keysOnOption1_data();
    void keysOnOption1();
    void enterOnOption1ShowsItsCaptionUntilAnOrderIsChosen_data();
    void enterOnOption1ShowsItsCaptionUntilAnOrderIsChosen();
    void keysOnOption2_data();
    void keysOnOption2();
    void keyFilledTenThenThirtyShowsTheOlderLines();
    void spaceMovesTheFocusAndTheRedMarker_data();
    void spaceMovesTheFocusAndTheRedMarker();
    void heldEnterOnOption1DoesNotActOnOption2();
    void mouseReleaseOnOption1FreesOption2();
    void orderChosenByMouseKeepsTheNormalFill();
    void controlsScaleWithTheWindow();
    void printedOnThePdfPrinter_data();
    void printedOnThePdfPrinter();
    void printerMenuOpensTheOneSharedPrinterWindow();
    void esciClosesAndFreesTheWindow();
};

void TestWorksheetWindow::controlsStandAtTheirTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");

    // The control's name serves as the row name as well, so a failure tells which control is
    // misplaced. An empty container stands for the window's central widget.
    const auto row = [](const char* name, const char* container, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container)
                            << QRect(l, t, w, h);
    };
    row("Frame6", "", 0, 0, 5850, 735);
    row("Option1(0)", "Frame6", 45, 120, 1890, 435);
    row("Option1(2)", "Frame6", 3900, 120, 1890, 435);
    row("Label3(1)", "Frame6", 1965, 525, 1890, 180);
    row("Frame7", "", 5910, 0, 5910, 735);
    row("Option2(1)", "Frame7", 1875, 120, 1935, 435);
    row("Option2(2)", "Frame7", 3810, 120, 2040, 435);
    row("Label4(0)", "Frame7", 45, 525, 1800, 180);
    row("Label4(2)", "Frame7", 3810, 525, 2040, 180);
    row("Label1", "", 135, 720, 5445, 315);
    row("Label2", "", 6195, 720, 5640, 435);
    // The lines are not evenly spaced: 1 to 11 covers 2280 twips in ten steps, 11 to 30 covers
    // 4290 in nineteen, about 226 each. That is why several lines are sampled.
    row("LblOp(1)", "", 0, 1320, 8850, 240);
    row("LblOp(11)", "", 0, 3600, 8850, 240);
    row("LblOp(30)", "", 0, 7890, 8850, 240);
    row("Frame1", "", 8895, 1260, 2970, 6615);
    // Positions are relative to the container: Frame2 at 60 inside Frame1 at 8895 stands 8955
    // twips from the left of the central widget.
    row("Frame2", "Frame1", 60, 330, 2850, 2115);
    row("Opt1(0)", "Frame2", 105, 510, 2325, 240);
    row("Opt1(2)", "Frame2", 150, 1530, 2265, 240);
    row("Frame3", "Frame1", 60, 2580, 1410, 1485);
    row("CmdVisualizzaSchedaAlunni", "Frame3", 15, 195, 1305, 540);
    row("CmdStampaSchedaAlunni", "Frame3", 45, 810, 1305, 540);
    row("Frame4", "Frame1", 1515, 2580, 1410, 1485);
    row("CmdVisualizzaSchedaDocenti", "Frame4", 45, 180, 1305, 540);
    row("CmdStampaSchedaDocenti", "Frame4", 45, 840, 1305, 540);
    row("CmdRicomincia", "Frame1", 30, 5190, 2835, 540);
    row("cmdEsci", "", 8925, 7245, 2835, 540);
}

void TestWorksheetWindow::controlsStandAtTheirTwips()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twips);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    QWidget* control = w.get(name);
    QVERIFY(control);
    // The parent is checked first because geometry() is relative to it; the right numbers inside
    // the wrong frame would be a wrong place.
    QWidget* parent = control->parentWidget();
    if (container.isEmpty())
        QCOMPARE(parent, w.window->centralWidget());
    else
        QCOMPARE(parent->objectName(), container);
    const QRect expected = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    // Scaling to the design size may move a control by a rounding pixel.
    const QRect actual = control->geometry();
    QVERIFY2(qAbs(actual.left() - expected.left()) <= 1 && qAbs(actual.top() - expected.top()) <= 1
            && qAbs(actual.width() - expected.width()) <= 1 && qAbs(actual.height() - expected.height()) <= 1,
        qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(name)
                       .arg(actual.x())
                       .arg(actual.y())
                       .arg(actual.width())
                       .arg(actual.height())));
}

void TestWorksheetWindow::freshWindowOffersOnlyTheFindChoice()
{
    FakePrinter printer;
    // Ten is set before the window opens, so finding 30 later proves that opening the window
    // resets the count along with its option button.
    WorksheetFixture w(printer, [](ProgramState&, WorksheetState& sheet) { sheet.intNumeroOperazioni = 10; });
    QVERIFY(w.show());

    QCOMPARE(w.window->windowTitle(), QStringLiteral("STAMPA SCHEDE:  composizioni"));
    QCOMPARE(w.window->centralWidget()->size(), twipsSize(11910, 8340));
    QCOMPARE(fill(w.window->centralWidget()), kNormalFill);
    QCOMPARE(QApplication::focusWidget(), w.at("Option1", 0));
    QCOMPARE(buttonFill(w.at("Option1", 0)), kHighlightFill);
    QCOMPARE(buttonFill(w.at("Option1", 1)), kNormalFill);
    QCOMPARE(buttonFill(w.get("CmdRicomincia")), kNormalFill);
    // Disabling a frame disables the controls in it. That holds back the order choice and the
    // worksheet commands, while cmdEsci has the central widget as its parent and stays usable.
    QVERIFY(!w.get("Frame7")->isEnabled());
    QVERIFY(!w.get("Frame1")->isEnabled());
    QVERIFY(w.get("cmdEsci")->isEnabled());
    QVERIFY(w.get("cmdEsci")->isVisible());
    // The view button is visible though disabled through Frame1, whereas the print buttons are
    // hidden until there is a view to print.
    QVERIFY(visible(w, "CmdVisualizzaSchedaAlunni"));
    QVERIFY(!visible(w, "CmdStampaSchedaAlunni"));
    QVERIFY(!visible(w, "CmdStampaSchedaDocenti"));
    QCOMPARE(w.text("Label1"), QString());
    QCOMPARE(w.text("Label2"), QString());
    QCOMPARE(w.sheet.intNumeroOperazioni, 30);
    QVERIFY(w.at<QRadioButton>("Opt1", 2)->isChecked());

    // The order options name the symbols from the highest place down and
    // from the lowest up.
    QCOMPARE(w.at<QPushButton>("Option2", 0)->text(), QStringLiteral(" k     h   da  u "));
    QCOMPARE(w.at<QPushButton>("Option2", 1)->text(), QStringLiteral(" u   da  h     k "));
    QCOMPARE(w.at<QPushButton>("Option2", 2)->text(), QStringLiteral("SIMBOLI  ORDINATI  E  NO"));
    QCOMPARE(w.at<QPushButton>("Option1", 2)->text(), QStringLiteral(" NUMERO O  SIMBOLO "));
    QCOMPARE(w.get<QPushButton>(QStringLiteral("CmdVisualizzaSchedaAlunni"))->text(),
        QStringLiteral("VISUALIZZA SCHEDA "));
    QCOMPARE(w.get<QPushButton>(QStringLiteral("CmdVisualizzaSchedaDocenti"))->text(),
        QStringLiteral("VISUALIZZA SCHEDA"));
    QCOMPARE(w.get<QGroupBox>(QStringLiteral("Frame3"))->title(), QStringLiteral("ALUNNI"));
    QCOMPARE(w.get<QGroupBox>(QStringLiteral("Frame4"))->title(), QStringLiteral("DOCENTI"));
    QCOMPARE(markers(w, "Label3"), onlyRed(-1));
    QCOMPARE(markers(w, "Label4"), onlyRed(-1));

    const QFont lineFont = w.at("LblOp", 1)->font();
    QCOMPARE(lineFont.family(), QStringLiteral("Courier New"));
    QCOMPARE(lineFont.pointSizeF(), 11.25);
    QCOMPARE(w.at("LblOp", 1)->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(w.get("Label1")->font().pointSizeF(), 14.25);
    QVERIFY(w.get("Label1")->font().bold());
    QCOMPARE(w.get("Label1")->palette().color(QPalette::WindowText), kRosso);
    QCOMPARE(w.get("cmdEsci")->font().pointSizeF(), 12.0);
    QCOMPARE(w.at("Opt1", 0)->font().pointSizeF(), 9.75);
    // The colour group is named because Frame7 is disabled here: without it the palette would
    // answer with the disabled colour of Option2.
    QCOMPARE(w.at("Option2", 0)->palette().color(QPalette::Active, QPalette::ButtonText), QColor(128, 0, 0));
}

void TestWorksheetWindow::findChoiceByMouse_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("title");
    QTest::newRow("numero") << 0 << QStringLiteral("Trova il numero");
    QTest::newRow("simbolo") << 1 << QStringLiteral("Trova il simbolo");
    QTest::newRow("numero o simbolo") << 2 << QStringLiteral("Trova il numero o il simbolo");
}

void TestWorksheetWindow::findChoiceByMouse()
{
    QFETCH(int, k);
    QFETCH(QString, title);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // A worksheet is made and viewed first so that there are lines, a red order marker and a print
    // button for the next find choice to clear.
    fillByMouse(w, 0, 1);
    w.click("CmdVisualizzaSchedaDocenti");
    QVERIFY(visible(w, "CmdStampaSchedaDocenti"));

    // In the row with k = 0 this chooses the option already chosen, which must clear the window
    // just the same.
    w.click("Option1", k);
    // The buttons count from 0 and the enum's choices from 1: button 0 gives FindChoice(1), which
    // is Number.
    QCOMPARE(w.state.intTrova, FindChoice(k + 1));
    QCOMPARE(w.text("Label1"), title);
    QCOMPARE(markers(w, "Label3"), onlyRed(k));
    QCOMPARE(markers(w, "Label4"), onlyRed(-1));
    // A find choice by mouse empties the labels completely, unlike a change of the number of
    // operations, which leaves a single space in each.
    QCOMPARE(shown(w, 1, 30), QStringList(30, QString()));
    QVERIFY(!visible(w, "CmdStampaSchedaAlunni"));
    QVERIFY(!visible(w, "CmdStampaSchedaDocenti"));
    QVERIFY(w.get("Frame7")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.at("Option2", 0));
}

void TestWorksheetWindow::orderChoiceByMouseFillsThirtyLines_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<QString>("order");
    QTest::newRow("ordinati") << 0 << QStringLiteral("Simboli ordinati");
    QTest::newRow("non ordinati") << 1 << QStringLiteral("Simboli non ordinati");
    QTest::newRow("ordinati e non") << 2 << QStringLiteral("Simboli ordinati e non ordinati");
}

void TestWorksheetWindow::orderChoiceByMouseFillsThirtyLines()
{
    QFETCH(int, m);
    QFETCH(QString, order);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // The first fill enables Frame1, without which the click on Opt1 for ten operations would do
    // nothing.
    fillByMouse(w, 0, m);
    w.click("Opt1", 0);
    // Marker texts overwrite both copies, so any line the next choice fails to write is
    // recognised.
    w.state.strEserciziEseguiti.fill(QStringLiteral("serie"));
    w.sheet.strRigheDocenti.fill(QStringLiteral("docenti"));

    w.click("Option2", m);
    QCOMPARE(w.state.intOrdine, OrderChoice(m + 1));
    QCOMPARE(w.state.strTrova, order);
    QCOMPARE(w.text("Label2"), order);
    QCOMPARE(markers(w, "Label3"), onlyRed(0));
    QCOMPARE(markers(w, "Label4"), onlyRed(m));
    QVERIFY(w.get("Frame1")->isEnabled());
    // A mouse choice always fills 30 lines, whatever the number of operations.
    QCOMPARE(w.sheet.intNumeroOperazioni, 10);
    // The pupil's line leaves dots for the answer, and the teacher's line starts with that same
    // text, so the two copies must come from one draw.
    for (int i = 1; i <= 30; ++i) {
        QVERIFY(w.state.strEserciziEseguiti[size_t(i)].contains(QStringLiteral(" = ......")));
        QVERIFY(w.sheet.strRigheDocenti[size_t(i)].startsWith(w.state.strEserciziEseguiti[size_t(i)]));
    }
    QCOMPARE(w.state.strEserciziEseguiti[31], QStringLiteral("serie"));
    // Making lines does not show them: the labels stay empty until a view button is used.
    QCOMPARE(shown(w, 1, 30), QStringList(30, QString()));
}

void TestWorksheetWindow::newFindChoiceKeepsTheWorksheetMadeBefore()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 0, 0);
    // Taken before the second find choice, to be compared with what the view shows after it.
    const QStringList numberLines = linesOf(w.state.strEserciziEseguiti, 1, 30);

    w.click("Option1", 1);
    // The find choice by mouse clears the labels but leaves the stored lines and Frame1 alone, so
    // the earlier worksheet can still be viewed although another choice is now marked.
    QVERIFY(w.get("Frame1")->isEnabled());
    w.click("CmdVisualizzaSchedaAlunni");
    QCOMPARE(shown(w, 1, 30), numberLines);
}

void TestWorksheetWindow::fewerOperationsShowTheFirstLinesWithoutANewDraw()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 2, 2);
    const QStringList pupil = linesOf(w.state.strEserciziEseguiti, 1, 30);
    const QStringList teacher = linesOf(w.sheet.strRigheDocenti, 1, 30);

    // Opt1 stands for 10, 20 or 30 operations by index. Changing it blanks the labels with a
    // single space and leaves the stored lines as they are.
    w.click("Opt1", 1);
    QCOMPARE(w.sheet.intNumeroOperazioni, 20);
    QCOMPARE(shown(w, 1, 30), QStringList(30, QStringLiteral(" ")));
    w.click("CmdVisualizzaSchedaAlunni");
    QCOMPARE(shown(w, 1, 20), pupil.mid(0, 20));
    QCOMPARE(shown(w, 21, 30), QStringList(10, QStringLiteral(" ")));

    // Going back to 30 brings the last ten lines back unchanged. A new draw at either change of
    // the number would make the comparisons with pupil and teacher fail.
    w.click("Opt1", 2);
    QCOMPARE(w.sheet.intNumeroOperazioni, 30);
    w.click("CmdVisualizzaSchedaDocenti");
    QCOMPARE(shown(w, 1, 30), teacher);
    QCOMPARE(linesOf(w.state.strEserciziEseguiti, 1, 30), pupil);
}

void TestWorksheetWindow::viewsShowTheirCopy_data()
{
    // The number 1 is the pupil's copy and 2 the teacher's; points is the size on screen, which
    // differs from the printed size for the pupil's copy.
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("copia");
    QTest::addColumn<double>("points");
    QTest::newRow("alunni") << QStringLiteral("CmdVisualizzaSchedaAlunni") << 1 << 11.25;
    QTest::newRow("docenti") << QStringLiteral("CmdVisualizzaSchedaDocenti") << 2 << 10.0;
}

void TestWorksheetWindow::viewsShowTheirCopy()
{
    QFETCH(QString, view);
    QFETCH(int, copia);
    QFETCH(double, points);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 1, 0);
    // Old text in the lines for printing shows that the view overwrites 1 to 30 and, checked below
    // at index 31, nothing beyond.
    w.sheet.strRigheStampa.fill(QStringLiteral("vecchia"));
    const LineArray& copy = copia == 1 ? w.state.strEserciziEseguiti : w.sheet.strRigheDocenti;

    w.click(w.get(view));
    QCOMPARE(w.sheet.intCopiaScheda, WorksheetCopy(copia));
    QCOMPARE(shown(w, 1, 30), linesOf(copy, 1, 30));
    QCOMPARE(linesOf(w.sheet.strRigheStampa, 1, 30), linesOf(copy, 1, 30));
    QCOMPARE(w.sheet.strRigheStampa[31], QStringLiteral("vecchia"));
    // Every line shows whole, left of Frame1.
    for (int i = 1; i <= 30; ++i) {
        QLabel* label = w.at<QLabel>("LblOp", i);
        QCOMPARE(label->font().pointSizeF(), points);
        // The width is measured with the label's own font after the view has changed its size, so
        // a line too long for its label would be caught here.
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
            qPrintable(label->text()));
        QVERIFY(label->geometry().right() < w.get("Frame1")->geometry().left());
    }
}

void TestWorksheetWindow::printButtonFollowsTheViewClicked()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 0, 0);

    // Each view brings up its own print button and hides the other, so the button on offer matches
    // the copy that was clicked.
    w.click("CmdVisualizzaSchedaAlunni");
    QVERIFY(visible(w, "CmdStampaSchedaAlunni"));
    QVERIFY(!visible(w, "CmdStampaSchedaDocenti"));
    w.click("CmdVisualizzaSchedaDocenti");
    QVERIFY(!visible(w, "CmdStampaSchedaAlunni"));
    QVERIFY(visible(w, "CmdStampaSchedaDocenti"));

    w.click("Opt1", 0);
    QVERIFY(!visible(w, "CmdStampaSchedaAlunni"));
    QVERIFY(!visible(w, "CmdStampaSchedaDocenti"));
    // The view is clicked again to bring a print button back; otherwise the order choice that
    // follows would have nothing to hide.
    w.click("CmdVisualizzaSchedaAlunni");
    w.click("Option2", 1);
    QVERIFY(!visible(w, "CmdStampaSchedaAlunni"));
    QVERIFY(!visible(w, "CmdStampaSchedaDocenti"));
}

void TestWorksheetWindow::tabbingToThePupilViewPrintsTheCopyShownLast()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 0, 0);
    w.click("Opt1", 0);
    w.click("CmdVisualizzaSchedaDocenti");
    // Ten lines, because Opt1(0) set ten operations. They are what the teacher view has put in the
    // lines for printing.
    const QStringList teacher = linesOf(w.sheet.strRigheDocenti, 1, 10);

    // Back from the teacher view to the pupil view with the keyboard.
    QTest::keyClick(w.window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Focus alone brings up the pupil's print button, but it does not copy the pupil's lines. The
    // lines for printing are still those of the teacher view.
    QCOMPARE(QApplication::focusWidget(), w.get("CmdVisualizzaSchedaAlunni"));
    QVERIFY(visible(w, "CmdStampaSchedaAlunni"));
    QVERIFY(!visible(w, "CmdStampaSchedaDocenti"));

    w.click("CmdStampaSchedaAlunni");
    // The print button sets the copy, and with it the document name and the size of 12, while the
    // text printed is the teacher's from the last view.
    QCOMPARE(w.sheet.intCopiaScheda, WorksheetCopy::Pupil);
    QCOMPARE(printer.documentName, QStringLiteral("Scheda alunni"));
    QVERIFY(printer.operations.contains(QStringLiteral("size 12")));
    QVERIFY(!printer.operations.contains(QStringLiteral("size 10")));
    const QStringList printed = printer.printedTexts();
    // Two heading rows come before the ten operations, so the worksheet's lines start at index 2.
    QCOMPARE(printed.size(), 2 + 10);
    QCOMPARE(printed.at(1), QStringLiteral("Trova il numero        Simboli ordinati"));
    QCOMPARE(printed.mid(2), teacher);
    QCOMPARE(printer.operations.last(), QStringLiteral("end"));
    // Exactly one message is expected, the notice naming the printer that took the job.
    QCOMPARE(w.messages.texts(), QStringList { queueNotice(QStringLiteral("Fake")) });
}

void TestWorksheetWindow::teacherPrintUsesTheTeacherSize()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 1, 2);
    w.click("CmdVisualizzaSchedaDocenti");
    w.click("CmdStampaSchedaDocenti");

    QCOMPARE(w.sheet.intCopiaScheda, WorksheetCopy::Teacher);
    QCOMPARE(printer.documentName, QStringLiteral("Scheda docenti"));
    // The teacher's copy prints at 10 points, the pupil's at 12. The size goes with the button
    // pressed and not with the length of the lines.
    QVERIFY(printer.operations.contains(QStringLiteral("size 10")));
    const QStringList printed = printer.printedTexts();
    // The second heading row joins the find title and the order title with eight spaces.
    QCOMPARE(printed.at(1), QStringLiteral("Trova il simbolo        Simboli ordinati e non ordinati"));
    QCOMPARE(printed.mid(2), linesOf(w.sheet.strRigheDocenti, 1, 30));
}

void TestWorksheetWindow::cancellaSchedaDrawsAWorksheetItDoesNotShow()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 0, 1);
    // Twenty operations are set so that the redraw below can be told from a fill of all 30 lines.
    w.click("Opt1", 1);
    w.click("CmdVisualizzaSchedaAlunni");
    const QStringList before = linesOf(w.state.strEserciziEseguiti, 1, 30);

    // The button is worked by keyboard from inside Frame1. As the command disables that frame, the
    // focus has to be moved elsewhere.
    w.get("CmdRicomincia")->setFocus(Qt::OtherFocusReason);
    w.key(Qt::Key_Return);
    // Frame1 held the focus; the next step is a find choice, which Space
    // and Enter work on at once.
    QCOMPARE(w.focused(), w.at("Option1", 0));
    QCOMPARE(buttonFill(w.at("Option1", 0)), kHighlightFill);
    QCOMPARE(markers(w, "Label3"), onlyRed(-1));
    QCOMPARE(markers(w, "Label4"), onlyRed(-1));
    QCOMPARE(w.text("Label1"), QString());
    QCOMPARE(w.text("Label2"), QString());
    // Frame1 closes until lines are chosen again, but Frame7 stays open, so an order choice can
    // follow without a new find choice.
    QVERIFY(!w.get("Frame1")->isEnabled());
    QVERIFY(w.get("Frame7")->isEnabled());
    QVERIFY(!visible(w, "CmdStampaSchedaAlunni"));
    QCOMPARE(shown(w, 1, 30), QStringList(30, QString()));
    // Twenty new lines with the choices made before; the rest stay.
    const QStringList after = linesOf(w.state.strEserciziEseguiti, 1, 30);
    for (int i = 0; i < 20; ++i)
        QVERIFY2(after[i] != before[i], qPrintable(after[i]));
    QCOMPARE(after.mid(20), before.mid(20));
    // The markers and titles are gone from the window, yet the choices themselves remain in the
    // state, and the redraw has used them.
    QCOMPARE(w.state.intTrova, FindChoice::Number);
    QCOMPARE(w.state.intOrdine, OrderChoice::Unordered);
}

void TestWorksheetWindow::keysOnOption1_data()
{
    // The option focused at the start. The focus column is the option focused afterwards; it is -1
    // in the rows with chosen set, where the test does not read it.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("focus");
    QTest::addColumn<bool>("chosen");

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("1 moves to the first") << 2 << int(Qt::Key_1) << none << 0 << false;
    QTest::newRow("2 moves to the second") << 0 << int(Qt::Key_2) << none << 1 << false;
    QTest::newRow("3 has no option") << 0 << int(Qt::Key_3) << none << 0 << false;
    // The key code is the same as on the main row and the keypad modifier alone tells them apart.
    // Enter on the keypad, by contrast, does choose.
    QTest::newRow("numeric pad 2 is discarded") << 0 << int(Qt::Key_2) << keypad << 0 << false;
    QTest::newRow("letter is discarded") << 1 << int(Qt::Key_A) << none << 1 << false;
    QTest::newRow("Enter chooses the first") << 0 << int(Qt::Key_Return) << none << -1 << true;
    QTest::newRow("numeric pad Enter chooses the third") << 2 << int(Qt::Key_Enter) << keypad << -1 << true;
}

void TestWorksheetWindow::keysOnOption1()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, focus);
    QFETCH(bool, chosen);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    w.focus("Option1", from);
    w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // A choice by Enter moves on to the first order option, highlights it and enables its frame.
    if (chosen) {
        QCOMPARE(w.state.intTrova, FindChoice(from + 1));
        QCOMPARE(markers(w, "Label3"), onlyRed(from));
        QVERIFY(w.get("Frame7")->isEnabled());
        QCOMPARE(w.focused(), w.at("Option2", 0));
        QCOMPARE(buttonFill(w.at("Option2", 0)), kHighlightFill);
    } else {
        // Digits 1 to 3 move the focus when there is something to move to, without choosing.
        // Nothing is stored and Frame7 stays disabled.
        QCOMPARE(w.state.intTrova, FindChoice::None);
        QCOMPARE(w.text("Label1"), QString());
        QVERIFY(!w.get("Frame7")->isEnabled());
        QCOMPARE(w.focused(), w.at("Option1", focus));
    }
}

void TestWorksheetWindow::enterOnOption1ShowsItsCaptionUntilAnOrderIsChosen_data()
{
    QTest::addColumn<int>("k");
    // These are the captions of the Option1 buttons themselves, including the outer spaces and the
    // double space in the third.
    QTest::addColumn<QString>("caption");
    QTest::newRow("numero") << 0 << QStringLiteral("CALCOLA IL NUMERO");
    QTest::newRow("simbolo") << 1 << QStringLiteral("CALCOLA IL SIMBOLO");
    QTest::newRow("numero o simbolo") << 2 << QStringLiteral(" NUMERO O  SIMBOLO ");
}

void TestWorksheetWindow::enterOnOption1ShowsItsCaptionUntilAnOrderIsChosen()
{
    QFETCH(int, k);
    QFETCH(QString, caption);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // An order and a view are in place beforehand, so that the test can tell what Enter leaves
    // alone from what a mouse click would clear.
    fillByMouse(w, 0, 1);
    w.click("CmdVisualizzaSchedaAlunni");
    const QStringList shownBefore = shown(w, 1, 30);

    w.focus("Option1", k);
    w.key(Qt::Key_Return);
    // Label2 normally carries the order title. After Enter on a find option it holds that option's
    // caption, while Label1 gets the same title as with the mouse.
    QCOMPARE(w.text("Label2"), caption);
    QCOMPARE(w.text("Label1"),
        QString::fromLatin1(k == 0 ? "Trova il numero"
                : k == 1           ? "Trova il simbolo"
                                   : "Trova il numero o il simbolo"));
    // The lines, the print button and the order marker stay.
    QCOMPARE(shown(w, 1, 30), shownBefore);
    QVERIFY(visible(w, "CmdStampaSchedaAlunni"));
    QCOMPARE(markers(w, "Label4"), onlyRed(1));
    QCOMPARE(markers(w, "Label3"), onlyRed(k));
    QCOMPARE(w.focused(), w.at("Option2", 0));

    // The focus is already on Option2(0), so this Enter chooses that order and its title replaces
    // the caption.
    w.key(Qt::Key_Return);
    QCOMPARE(w.text("Label2"), QStringLiteral("Simboli ordinati"));
    QCOMPARE(markers(w, "Label4"), onlyRed(0));
}

void TestWorksheetWindow::keysOnOption2_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("focus");
    QTest::addColumn<bool>("refilled");

    const int none = Qt::NoModifier;
    // Digits 1 to 3 move to that option and refill; 0, 4, 5 and 6 refill without moving; 7 does
    // nothing. The refilled column separates these from keys that are discarded.
    QTest::newRow("3 moves to the third and refills") << 0 << int(Qt::Key_3) << none << 2 << true;
    QTest::newRow("1 moves to the first and refills") << 2 << int(Qt::Key_1) << none << 0 << true;
    QTest::newRow("0 refills in place") << 2 << int(Qt::Key_0) << none << 2 << true;
    QTest::newRow("4 refills in place") << 0 << int(Qt::Key_4) << none << 0 << true;
    QTest::newRow("5 refills in place") << 1 << int(Qt::Key_5) << none << 1 << true;
    QTest::newRow("6 refills in place") << 2 << int(Qt::Key_6) << none << 2 << true;
    QTest::newRow("7 is discarded") << 0 << int(Qt::Key_7) << none << 0 << false;
    QTest::newRow("numeric pad 3 is discarded")
        << 0 << int(Qt::Key_3) << int(Qt::KeypadModifier) << 0 << false;
    QTest::newRow("arrow is discarded") << 1 << int(Qt::Key_Right) << none << 1 << false;
}

void TestWorksheetWindow::keysOnOption2()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, focus);
    QFETCH(bool, refilled);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 0, 1);
    w.click("Opt1", 1);
    w.click("CmdVisualizzaSchedaAlunni");
    const QStringList before = linesOf(w.state.strEserciziEseguiti, 1, 30);
    // A text no option has, put in the state by hand: finding it in Label2 afterwards proves that
    // a refill shows the stored title and does not work it out again from the order.
    w.state.strTrova = QStringLiteral("scelta di prima");

    w.focus("Option2", from);
    w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.focused(), w.at("Option2", focus));
    const QStringList after = linesOf(w.state.strEserciziEseguiti, 1, 30);
    if (refilled) {
        // Twenty new lines with the order chosen before, not the one focused.
        for (int i = 0; i < 20; ++i)
            QVERIFY2(after[i] != before[i], qPrintable(after[i]));
        QCOMPARE(after.mid(20), before.mid(20));
        // Moving to option 0 or 2 by digit changes the focus but not the order, which is still the
        // one chosen by mouse, and its marker stays red.
        QCOMPARE(w.state.intOrdine, OrderChoice::Unordered);
        QCOMPARE(markers(w, "Label4"), onlyRed(1));
        QCOMPARE(w.text("Label2"), QStringLiteral("scelta di prima"));
        // The refill empties the labels of the twenty lines it made. Labels 21 to 30 keep the
        // space they got when the number was set to 20.
        QCOMPARE(shown(w, 1, 20), QStringList(20, QString()));
        QCOMPARE(shown(w, 21, 30), QStringList(10, QStringLiteral(" ")));
        QVERIFY(!visible(w, "CmdStampaSchedaAlunni"));
    } else {
        // A discarded key leaves the lines, the title and the print button as they were.
        QCOMPARE(after, before);
        QCOMPARE(w.text("Label2"), QStringLiteral("Simboli non ordinati"));
        QVERIFY(visible(w, "CmdStampaSchedaAlunni"));
    }
}

void TestWorksheetWindow::keyFilledTenThenThirtyShowsTheOlderLines()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 0, 0);
    // The mouse choice made all 30 lines, whatever the number of operations.
    const QStringList older = linesOf(w.sheet.strRigheDocenti, 1, 30);

    w.click("Opt1", 0);
    w.focus("Option2", 2);
    // Enter on an order option chooses it and fills as many lines as Opt1 says, here ten. The
    // mouse would have filled 30.
    w.key(Qt::Key_Return);
    QCOMPARE(w.state.intOrdine, OrderChoice::Both);
    const QStringList newer = linesOf(w.sheet.strRigheDocenti, 1, 10);
    for (int i = 0; i < 10; ++i)
        QVERIFY(newer[i] != older[i]);

    w.click("Opt1", 2);
    w.click("CmdVisualizzaSchedaDocenti");
    QCOMPARE(shown(w, 1, 10), newer);
    QCOMPARE(shown(w, 11, 30), older.mid(10));
}

void TestWorksheetWindow::spaceMovesTheFocusAndTheRedMarker_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QByteArray>("markers");
    // The markers of the other array, which Space must leave unchanged.
    QTest::addColumn<QByteArray>("others");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("find, first to second")
        << QByteArray("Option1") << QByteArray("Label3") << QByteArray("Label4") << 0 << 1;
    // Space goes round: after the third option comes the first.
    QTest::newRow("find, third back to first")
        << QByteArray("Option1") << QByteArray("Label3") << QByteArray("Label4") << 2 << 0;
    QTest::newRow("order, second to third")
        << QByteArray("Option2") << QByteArray("Label4") << QByteArray("Label3") << 1 << 2;
    QTest::newRow("order, third back to first")
        << QByteArray("Option2") << QByteArray("Label4") << QByteArray("Label3") << 2 << 0;
}

void TestWorksheetWindow::spaceMovesTheFocusAndTheRedMarker()
{
    QFETCH(QByteArray, options);
    QFETCH(QByteArray, markers);
    QFETCH(QByteArray, others);
    QFETCH(int, from);
    QFETCH(int, to);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // Enter on the first find option enables Frame7, without which the rows for Option2 could not
    // take the focus. It also marks Label3(0) red, so othersBefore is not all normal in those
    // rows.
    w.key(Qt::Key_Return);
    // The local variable fetched above hides the function of the same name, so the function is
    // called with a leading scope operator.
    const QList<QColor> othersBefore = ::markers(w, others.constData());
    const QString orderTitle = w.text("Label2");

    w.focus(options.constData(), from);
    w.key(Qt::Key_Space);
    QCOMPARE(w.focused(), w.at(options.constData(), to));
    QCOMPARE(::markers(w, markers.constData()), onlyRed(to));
    QCOMPARE(::markers(w, others.constData()), othersBefore);
    // Space chooses nothing.
    QCOMPARE(w.state.intTrova, FindChoice::Number);
    QCOMPARE(w.state.intOrdine, OrderChoice::None);
    QCOMPARE(w.text("Label2"), orderTitle);

    // A held Space moves once.
    w.hold(Qt::Key_Space, QStringLiteral(" "));
    // One step on from the last position, counted round three: from 1 to 2, and from 2 to 0. A
    // move for each repeat would end elsewhere or go round more than once.
    QCOMPARE(w.focused(), w.at(options.constData(), (to + 1) % 3));
}

void TestWorksheetWindow::heldEnterOnOption1DoesNotActOnOption2()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // The first press chooses on Option1 and moves the focus, so the repeats of the same key
    // arrive at Option2(0). They must not count as an order choice.
    w.hold(Qt::Key_Return);
    QCOMPARE(w.focused(), w.at("Option2", 0));
    QCOMPARE(w.state.intOrdine, OrderChoice::None);
    QVERIFY(!w.get("Frame1")->isEnabled());

    // The release ends the hold. The next press is a new one and does choose the order.
    QTest::keyRelease(w.window->windowHandle(), Qt::Key_Return);
    w.key(Qt::Key_Return);
    QCOMPARE(w.state.intOrdine, OrderChoice::Ordered);
    QVERIFY(w.get("Frame1")->isEnabled());
}

void TestWorksheetWindow::mouseReleaseOnOption1FreesOption2()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // Enter goes down on Option1 and is not yet released when the mouse
    // chooses again.
    QTest::keyPress(w.window->windowHandle(), Qt::Key_Return);
    // The press has already moved the focus to Option2 with Enter still down. A completed click on
    // Option1 must end that wait, although no key release has come.
    w.click("Option1", 1);
    QCOMPARE(w.focused(), w.at("Option2", 0));
    // Digit 0 refills where the focus stands, so lines appear at once if Option2 is listening to
    // keys again. Frame1 and the answer mark in the teacher's line confirm it.
    w.key(Qt::Key_0);
    QVERIFY(w.get("Frame1")->isEnabled());
    QVERIFY(w.sheet.strRigheDocenti[1].contains(QStringLiteral("(R.")));
}

void TestWorksheetWindow::orderChosenByMouseKeepsTheNormalFill()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    w.click("Option1", 0);
    // The find choice moves the focus to Option2(0) and highlights it.
    QCOMPARE(buttonFill(w.at("Option2", 0)), kHighlightFill);
    w.click("Option2", 1);
    QCOMPARE(w.focused(), w.at("Option2", 1));
    // Having the focus does not mean having the highlight: a button chosen by mouse has the first
    // without the second, and the earlier highlight is removed.
    QCOMPARE(buttonFill(w.at("Option2", 1)), kNormalFill);
    QCOMPARE(buttonFill(w.at("Option2", 0)), kNormalFill);
}

void TestWorksheetWindow::controlsScaleWithTheWindow()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    const QSize design = w.window->centralWidget()->size();
    QCOMPARE(design, twipsSize(11910, 8340));
    const QFont lineFont = w.at("LblOp", 30)->font();

    // Adding the design size to the whole window should make the central area exactly twice as
    // large, as the menu bar and frame keep their own height.
    w.window->resize(w.window->size() + design);
    QTRY_COMPARE(w.window->centralWidget()->size(), design * 2);
    // Two pixels are allowed because the expected rectangle is a rounded one doubled, which
    // doubles its rounding error as well.
    const auto nearly = [](const QRect& actual, const QRect& expected) {
        return qAbs(actual.left() - expected.left()) <= 2 && qAbs(actual.top() - expected.top()) <= 2
            && qAbs(actual.width() - expected.width()) <= 2 && qAbs(actual.height() - expected.height()) <= 2;
    };
    // Position and size both double: a rectangle at (10, 20) of 30 by 40 becomes one at (20, 40)
    // of 60 by 80.
    const auto doubled = [](const QRect& r) { return QRect(r.topLeft() * 2, r.size() * 2); };
    QVERIFY(nearly(w.at("LblOp", 30)->geometry(), doubled(twipsRect(0, 7890, 8850, 240))));
    QVERIFY(nearly(w.get("cmdEsci")->geometry(), doubled(twipsRect(8925, 7245, 2835, 540))));
    // A control inside Frame1: its place within the frame has to scale too, not merely the frame
    // around it.
    QVERIFY(nearly(w.get("CmdRicomincia")->geometry(), doubled(twipsRect(30, 5190, 2835, 540))));
    QVERIFY(nearly(w.at("Option2", 2)->geometry(), doubled(twipsRect(3810, 120, 2040, 435))));
    // Only the geometry scales; the font of the lines stays the same.
    QCOMPARE(w.at("LblOp", 30)->font(), lineFont);

    // Shrinking back must give the design positions again, which would fail if each resize scaled
    // from the last rounded geometry and let errors pile up.
    w.window->resize(w.window->size() - design);
    QTRY_COMPARE(w.window->centralWidget()->size(), design);
    QVERIFY(nearly(w.at("LblOp", 30)->geometry(), twipsRect(0, 7890, 8850, 240)));
}

void TestWorksheetWindow::printedOnThePdfPrinter_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("print");
    // The printed size in points, used below to work out the width of a character.
    QTest::addColumn<double>("points");
    QTest::newRow("alunni") << QStringLiteral("CmdVisualizzaSchedaAlunni")
                            << QStringLiteral("CmdStampaSchedaAlunni") << 12.0;
    QTest::newRow("docenti") << QStringLiteral("CmdVisualizzaSchedaDocenti")
                             << QStringLiteral("CmdStampaSchedaDocenti") << 10.0;
}

void TestWorksheetWindow::printedOnThePdfPrinter()
{
    QFETCH(QString, view);
    QFETCH(QString, print);
    QFETCH(double, points);

    // The test runs without a spooler: the PDF printer is the current one.
    QtPrinterService printer;
    // Checked before anything is printed, because the rest of the test reads the job back from the
    // PDF file.
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    fillByMouse(w, 2, 2);
    w.click(w.get(view));
    w.click(w.get(print));
    QCOMPARE(w.messages.messages.size(), 1);
    // The message has to name the file written, so that the user can find it.
    QVERIFY2(w.messages.messages[0].text.contains(QFileInfo(printer.lastPdfFile()).fileName()),
        qPrintable(w.messages.messages[0].text));
    QVERIFY(QFileInfo(printer.lastPdfFile())
                .fileName()
                .startsWith(view.endsWith(QLatin1String("Alunni")) ? QStringLiteral("Scheda alunni")
                                                                   : QStringLiteral("Scheda docenti")));

    const QList<QList<PdfWord>> rows = rowsOf(wordsOf(printer.lastPdfFile()));
    // Two heading rows and 30 operations. Row grouping must be right before the rows can be
    // addressed by index below.
    QCOMPARE(rows.size(), 2 + 30);
    QCOMPARE(joined(rows[0]), QStringLiteral("Classe Nome e cognome"));
    // A twip is a twentieth of a point, so 1000 twips are 50 points, and with the margin the word
    // starts at 60.
    QVERIFY(near(rows[0][0].x, kMargin + 1000 / 20.0));
    QVERIFY(near(rows[0][0].y, kMargin + 900 / 20.0));
    // The heading is in 13 points: the six letters of "Classe" take 6 * 13 * 0.6 = 46.8 points.
    QVERIFY(near(rows[0][0].right - rows[0][0].x, 6 * 13 * 0.6));
    QCOMPARE(joined(rows[1]), QStringLiteral("Trova il numero o il simbolo Simboli ordinati e non ordinati"));
    QVERIFY(near(rows[1][0].x, kMargin + 1000 / 20.0));
    QVERIFY(near(rows[1][0].y, kMargin + 1300 / 20.0));

    // In Courier New this gives 7.2 points for the pupil's copy and 6 for the teacher's.
    const double charWidth = points * 0.6;
    const std::pair<int, int> tops[]
        = { { 1, 2000 }, { 10, 5600 }, { 11, 6400 }, { 20, 10000 }, { 21, 10900 }, { 30, 14500 } };
    for (const auto& [line, top] : tops) {
        const QList<PdfWord>& row = rows[1 + line];
        const QString text = w.sheet.strRigheStampa[size_t(line)];
        QCOMPARE(joined(row), text.simplified());
        QVERIFY2(near(row[0].y, kMargin + top / 20.0), qPrintable(QString::number(row[0].y)));
        // Left at 1000 twips: the first word stands after the line's own
        // leading spaces, each one character of the copy's size wide.
        const qsizetype first = text.indexOf(text.trimmed());
        // One past the last visible character. For two spaces followed by five characters, first
        // is 2 and end is 7, so the span measured below is five characters wide.
        const qsizetype end = first + text.trimmed().size();
        QVERIFY2(near(row.first().x, kMargin + 1000 / 20.0 + first * charWidth),
            qPrintable(QStringLiteral("line %1 starts at %2").arg(line).arg(row.first().x)));
        // The pitch tells the size: Qt rounds the font to whole device
        // pixels, which makes 10 points 10.02 at 1200 dpi.
        const double pitch = (row.last().right - row.first().x) / double(end - first);
        // Half a percent lets 10.02 points through, a pitch of 6.012 against 6, but would catch
        // the screen's 11.25 points used in place of 12.
        QVERIFY2(qAbs(pitch - charWidth) < charWidth / 200,
            qPrintable(QStringLiteral("line %1 with a pitch of %2").arg(line).arg(pitch)));
    }
}

void TestWorksheetWindow::printerMenuOpensTheOneSharedPrinterWindow()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // The printer window does not exist until the menu entry is first used.
    QCOMPARE(w.printerChoice.window(), nullptr);

    auto* menu = w.window->menuBar();
    QAction* entry = w.window->findChild<QAction*>(QStringLiteral("mnuStampante"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Impostazione stampante"));
    // The entry sits in the menu bar itself and opens no submenu, so a click in the middle of its
    // area triggers it.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    PrinterChoiceWindow* printerWindow = w.printerChoice.window();
    QVERIFY(printerWindow);
    QVERIFY(printerWindow->isVisible());
    QVERIFY(!printerWindow->isModal());

    // Hidden but not closed: the next click has to show this same window again, which the pointer
    // comparison confirms.
    printerWindow->hide();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QCOMPARE(w.printerChoice.window(), printerWindow);
    QVERIFY(printerWindow->isVisible());
}

void TestWorksheetWindow::esciClosesAndFreesTheWindow()
{
    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    // Frame1 is disabled, yet "ESCI" in front of it takes the click.
    QWidget* esci = w.get("cmdEsci");
    // childAt() gives the topmost child at a point. The button starts at 8925, 7245, inside the
    // area of Frame1, which reaches down to 7875, so the stacking order decides which of them gets
    // the click.
    QCOMPARE(w.window->centralWidget()->childAt(esci->geometry().center()), esci);
    w.click(esci);
    // The deletion may come with a later pass of the event loop, so the test waits for the pointer
    // to turn null.
    QTRY_VERIFY(w.window.isNull());
}

// The moc file included after this line holds the code for Q_OBJECT. As the class is declared in a
// .cpp file, that include has to come after the class.
COMPONI_GUI_TEST_MAIN(TestWorksheetWindow)
#include "test_worksheet_window.moc"
