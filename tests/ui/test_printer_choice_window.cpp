// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printer_choice_window.h"

#include "platform/qt_printer_service.h"

#include "combo_choice.h"
#include "fake_printer.h"
#include "gui_test_main.h"
#include "ui/shared_printer_choice.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Puts a real printer choice window over an in-memory printer, works it through its list, keys and
// close button, then reads back the index left in the printer and the texts of the two labels. The
// helpers find widgets by object name, so those names are part of what is tested. The window works
// on the printer object it is given and sees later changes to it, so each test declares the
// printer first and lets it outlive the window. Two tests leave this pattern: one uses the real
// printer service, one opens the window through the shared choice.
FakePrinter printersNamed(const QStringList& names, int current)
{
    FakePrinter printer;
    // Emptied first, so that an index in current counts only the names given here.
    printer.printers.clear();
    for (const QString& name : names)
        printer.printers.append({ name, { QStringLiteral("Courier New") } });
    // Stored unchecked: -1 stands for no current printer, and repeated names stay separate
    // entries.
    printer.current = current;
    return printer;
}

// Name and type must both match, or findChild returns null; the callers use the result at once.
QComboBox* combo(QWidget& window) { return window.findChild<QComboBox*>(QStringLiteral("Combo1")); }

QString labelText(QWidget& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// The index is a row of the list, which need not equal printer.current afterwards: with Laser,
// Aula 3, Laser, row 2 leaves current at 0.
void choose(QWidget& window, int index) { chooseInList(combo(window), index); }

} // namespace

// Lets the enum travel in the QVariant behind QTest::addColumn and QFETCH. It has to stand at
// global scope, ahead of the first use as a column.
Q_DECLARE_METATYPE(PrinterChoices::PrintSystem)

class TestPrinterChoiceWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstOpeningChangesNothing();
    // Qt Test pairs the slots by name: the one ending in _data runs first and the test then runs
    // once per row, so both must be renamed together.
    void choiceBecomesTheCurrentPrinter_data();
    void choiceBecomesTheCurrentPrinter();
    void enterChoosesTheNextEntry_data();
    void enterChoosesTheNextEntry();
    void nameNoLongerInstalledKeepsTheCurrentPrinter();
    void closingHidesAndKeepsTheWindow();
    void withoutSystemPrintersTheListHoldsThePdfPrinter();
    void windowKeepsItsDesignSize();
    void answerWhileTheListIsOpenKeepsTheEntryLookedAt();
    void labelsReadOnWholeLines_data();
    void labelsReadOnWholeLines();
    void opensCentredAndReopensWhereItWasLeft();
};

void TestPrinterChoiceWindow::firstOpeningChangesNothing()
{
    FakePrinter printer = printersNamed({ QStringLiteral("Ufficio"), QStringLiteral("Aula 3") }, 1);
    PrinterChoiceWindow window(printer);
    window.show();

    QCOMPARE(combo(window)->count(), 2);
    QCOMPARE(combo(window)->itemText(0), QStringLiteral("Ufficio"));
    QCOMPARE(combo(window)->itemText(1), QStringLiteral("Aula 3"));
    // The list starts on row 0 while the current printer is 1. The two differ on purpose: if
    // showing the window wrote the selected row back, current would become 0 below.
    QCOMPARE(combo(window)->currentIndex(), 0);
    QCOMPARE(printer.current, 1);
    QCOMPARE(labelText(window, "Label1"), QStringLiteral("La stampante predefinita è \nAula 3"));
    // Stays empty until the user chooses; a row that is merely shown selected is not a choice.
    QCOMPARE(labelText(window, "Label2"), QString());
}

void TestPrinterChoiceWindow::choiceBecomesTheCurrentPrinter_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("shown");

    QTest::newRow("second printer") << QStringList { QStringLiteral("Ufficio"), QStringLiteral("Aula 3") }
                                    << 1 << 1 << QStringLiteral("Aula 3");
    // Row 0 is selected already, so choosing it changes no index in the list. It must still count
    // and take current from 1 to 0.
    QTest::newRow("first entry, shown selected from the start") << QStringList { QStringLiteral("Ufficio"),
        QStringLiteral("Aula 3") } << 0 << 0 << QStringLiteral("Ufficio");
    // The printer is found by name and the first match wins: row 2 is Laser, which is also printer
    // 0.
    QTest::newRow("same name twice: the first one")
        << QStringList { QStringLiteral("Laser"), QStringLiteral("Aula 3"), QStringLiteral("Laser") } << 2
        << 0 << QStringLiteral("Laser");
}

void TestPrinterChoiceWindow::choiceBecomesTheCurrentPrinter()
{
    QFETCH(QStringList, names);
    QFETCH(int, entry);
    QFETCH(int, current);
    QFETCH(QString, shown);
    // Every row starts from printer 1, so an expected 0 can only come from the choice. For the
    // second printer current does not move, and Label2 is the proof.
    FakePrinter printer = printersNamed(names, 1);
    PrinterChoiceWindow window(printer);
    window.show();

    choose(window, entry);
    QCOMPARE(printer.current, current);
    QCOMPARE(labelText(window, "Label2"), QStringLiteral("La stampante scelta è \n") + shown);
}

void TestPrinterChoiceWindow::enterChoosesTheNextEntry_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("shown");

    const QStringList two { QStringLiteral("Ufficio"), QStringLiteral("Aula 3") };
    QTest::newRow("one press: the second entry") << two << 1 << 1 << QStringLiteral("Aula 3");
    // Row 0 goes to 1 on the first press and wraps to 0 on the second.
    QTest::newRow("two presses: back to the first") << two << 2 << 0 << QStringLiteral("Ufficio");
    // The list's only entry, shown selected already, is chosen all the same.
    QTest::newRow("the only entry") << QStringList { QStringLiteral("Laser") } << 1 << 0
                                    << QStringLiteral("Laser");
}

// Enter on the list, as a switch user has it, chooses the entry after the
// one shown (after the last, the first) as a choice in the list would.
void TestPrinterChoiceWindow::enterChoosesTheNextEntry()
{
    QFETCH(QStringList, names);
    QFETCH(int, presses);
    QFETCH(int, current);
    QFETCH(QString, shown);
    // With no current printer at the start, an expected 0 cannot be a leftover.
    FakePrinter printer = printersNamed(names, -1);
    PrinterChoiceWindow window(printer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A widget has keyboard focus only in the active window, so this comes before setFocus.
    QApplication::setActiveWindow(&window);
    combo(window)->setFocus();
    QVERIFY(combo(window)->hasFocus());

    // Sent to the native window, so Qt passes the key to the focus widget as it would a real one.
    // The handle exists only once the window has been created, here by show.
    for (int press = 0; press < presses; ++press)
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(printer.current, current);
    QCOMPARE(labelText(window, "Label2"), QStringLiteral("La stampante scelta è \n") + shown);
    // Choosing must not move the focus, or a further press would go elsewhere.
    QVERIFY(combo(window)->hasFocus());
}

// The choice goes by the printers the window lists, without asking the
// print system again: a printer removed since the window opened is no
// longer listed once the window opens again, and the current printer stays.
void TestPrinterChoiceWindow::nameNoLongerInstalledKeepsTheCurrentPrinter()
{
    FakePrinter printer = printersNamed({ QStringLiteral("Ufficio"), QStringLiteral("Aula 3") }, 0);
    PrinterChoiceWindow window(printer);
    window.show();
    // Changes the very printer the window works on; the list still has 2 rows until hiding and
    // showing makes it 1.
    printer.printers.removeLast();
    QCOMPARE(combo(window)->count(), 2);

    window.hide();
    window.show();
    QCOMPARE(combo(window)->count(), 1);
    choose(window, 0);
    QCOMPARE(printer.current, 0);
    QCOMPARE(labelText(window, "Label2"), QStringLiteral("La stampante scelta è \nUfficio"));
}

void TestPrinterChoiceWindow::closingHidesAndKeepsTheWindow()
{
    FakePrinter printer = printersNamed({ QStringLiteral("Ufficio"), QStringLiteral("Aula 3") }, 0);
    PrinterChoiceWindow window(printer);
    window.show();
    choose(window, 1);

    auto* close = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    QCOMPARE(close->text(), QStringLiteral("C H I U D I"));
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!window.isVisible());

    window.show();
    QCOMPARE(combo(window)->count(), 2);
    QCOMPARE(combo(window)->currentIndex(), 1);
    // Label1 names the default and does not follow the choice: it still says Ufficio although
    // current is now 1.
    QCOMPARE(labelText(window, "Label1"), QStringLiteral("La stampante predefinita è \nUfficio"));
    QCOMPARE(labelText(window, "Label2"), QStringLiteral("La stampante scelta è \nAula 3"));
    QCOMPARE(printer.current, 1);

    // The flag is kept as well: the next selection counts at once.
    choose(window, 0);
    QCOMPARE(printer.current, 0);
}

void TestPrinterChoiceWindow::withoutSystemPrintersTheListHoldsThePdfPrinter()
{
    // The test runs without a spooler.
    QtPrinterService printer;
    PrinterChoiceWindow window(printer);
    window.show();

    // Checked without waiting, since the list must be filled as soon as the window shows; only the
    // label below may come later, through the event loop.
    QCOMPARE(combo(window)->count(), 1);
    QCOMPARE(combo(window)->itemText(0), QtPrinterService::kPdfPrinterName);
    // The default is named once the look-up finds no print system.
    QTRY_COMPARE(labelText(window, "Label1"),
        QStringLiteral("La stampante predefinita è \n") + QtPrinterService::kPdfPrinterName);
    // Counted again because the finished look-up must not add the PDF printer a second time.
    QCOMPARE(combo(window)->count(), 1);
    choose(window, 0);
    QCOMPARE(printer.currentPrinterName(), QtPrinterService::kPdfPrinterName);
}

void TestPrinterChoiceWindow::windowKeepsItsDesignSize()
{
    FakePrinter printer;
    PrinterChoiceWindow window(printer);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window.size(), QSize(404, 364));
    // QWidget::resize stays within the minimum and maximum sizes, so the request must leave 404 by
    // 364.
    window.resize(800, 600);
    QCOMPARE(window.size(), QSize(404, 364));
    QCOMPARE(combo(window)->geometry(), QRect(41, 160, 309, 22));
}

// The system's printers come in while the user has the list open on "File
// PDF": the entry under the user's Enter stays "File PDF".
void TestPrinterChoiceWindow::answerWhileTheListIsOpenKeepsTheEntryLookedAt()
{
    // The PDF printer comes second, so its row moves from 0 to 1 when the answer arrives; a
    // selection kept by row number would land on Aula 3.
    FakePrinter printer = printersNamed({ QStringLiteral("Aula 3"), QtPrinterService::kPdfPrinterName }, 0);
    // Set before the window exists, so its first look-up is already held back and the list has one
    // row until answerLookUp.
    printer.answersLater = true;
    PrinterChoiceWindow window(printer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(combo(window)->count(), 1);
    chooseInOpenList(combo(window), [&] {
        printer.answerLookUp();
        // The user reads the list a moment before pressing Enter.
        QTest::qWait(50);
        // The open list keeps its own highlighted row, apart from the combo's currentIndex; this
        // is the row Enter would take.
        return combo(window)->view()->currentIndex().row();
    });
    QCOMPARE(combo(window)->count(), 2);
    QCOMPARE(printer.current, 1);
    QCOMPARE(labelText(window, "Label2"),
        QStringLiteral("La stampante scelta è \n") + QtPrinterService::kPdfPrinterName);
}

void TestPrinterChoiceWindow::labelsReadOnWholeLines_data()
{
    QTest::addColumn<PrinterChoices::PrintSystem>("system");
    QTest::addColumn<QString>("label1");
    QTest::newRow("the system's default")
        << PrinterChoices::PrintSystem::Answered
        << QStringLiteral("La stampante predefinita è \nAula_di_informatica_2");
    // The fake still has a current printer here, yet Label1 must not name it, and choosing must
    // still work.
    QTest::newRow("a print system that does not answer")
        << PrinterChoices::PrintSystem::Silent
        << QStringLiteral("La stampante predefinita non è nota.\nIl sistema di stampa non risponde.");
}

// Each sentence of the labels stands on a line of its own, across the
// window, and the two labels leave each other and the list clear.
void TestPrinterChoiceWindow::labelsReadOnWholeLines()
{
    QFETCH(PrinterChoices::PrintSystem, system);
    QFETCH(QString, label1);
    // Long names without spaces, to try the width of the labels.
    FakePrinter printer = printersNamed(
        { QStringLiteral("Aula_di_informatica_2"), QStringLiteral("Segreteria_piano_terra") }, 0);
    printer.system = system;
    PrinterChoiceWindow window(printer);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, 1);
    const QString label2 = QStringLiteral("La stampante scelta è \nSegreteria_piano_terra");
    QCOMPARE(labelText(window, "Label1"), label1);
    QCOMPARE(labelText(window, "Label2"), label2);

    const auto* defaultLabel = window.findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* chosenLabel = window.findChild<QLabel*>(QStringLiteral("Label2"));
    for (const QLabel* label : { defaultLabel, chosenLabel }) {
        // At least three quarters of the window, in whole numbers: 303 pixels of 404.
        QVERIFY2(label->width() * 4 >= window.width() * 3, qPrintable(label->objectName()));
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split(u'\n');
        // Measured line by line without the trailing space, which is not seen. The height check
        // below covers the whole text, wrapping included.
        for (const QString& line : lines)
            QVERIFY2(
                metrics.horizontalAdvance(line.trimmed()) <= label->contentsRect().width(), qPrintable(line));
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
    }
    QVERIFY(!defaultLabel->geometry().intersects(chosenLabel->geometry()));
    QVERIFY(!chosenLabel->geometry().intersects(combo(window)->geometry()));
}

// As the print windows open it: through the one printer choice of the run.
void TestPrinterChoiceWindow::opensCentredAndReopensWhereItWasLeft()
{
    FakePrinter printer = printersNamed({ QStringLiteral("Ufficio") }, 0);
    SharedPrinterChoice choice(printer);
    choice.show();
    // Fetched after show and used again after reopening, so the same window object must survive
    // being closed.
    PrinterChoiceWindow* window = choice.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    // Polled because the window system may place the window late; one pixel is allowed for the
    // rounding of centres.
    QTRY_VERIFY(qAbs(window->frameGeometry().center().x() - available.center().x()) <= 1);
    QTRY_VERIFY(qAbs(window->frameGeometry().center().y() - available.center().y()) <= 1);

    // Moved off centre, so that centring again on reopening would be noticed.
    const QPoint moved = window->pos() + QPoint(50, -40);
    window->move(moved);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    choice.show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->pos(), moved);
}

// The moc include below has to follow the class: a Q_OBJECT class defined in a .cpp needs its
// generated code compiled in the same file.
COMPONI_GUI_TEST_MAIN(TestPrinterChoiceWindow)
#include "test_printer_choice_window.moc"
