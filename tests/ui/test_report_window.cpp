// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report_window.h"

#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "state/program_state.h"
#include "ui/printer_choice_window.h"
#include "ui/shared_printer_choice.h"

#include "combo_choice.h"
#include "fake_printer.h"
#include "gui_test_main.h"
#include "menu_entry.h"
#include "peach_fills.h"
#include "recording_message_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kCourierNew = QStringLiteral("Courier New");
const QString kCourier = QStringLiteral("Courier");

QString logLine(int i) { return QStringLiteral("%1) 3 h  5 da  =  350 u").arg(i, 2); }

ProgramState logOf(int lines)
{
    ProgramState state;
    state.intNumeroEsercizio = qint16(lines);
    for (int i = 1; i <= std::min(lines, kLineCount - 1); ++i)
        state.strEserciziEseguiti[size_t(i)] = logLine(i);
    return state;
}

// The report window on a fake printer, with the printer choice its menu
// opens; the window is deleted when it closes, or at the end of the test.
struct Report {
    explicit Report(int lines, const QList<FakePrinter::Printer>& printers = {}, int current = 0)
        : state(logOf(lines))
    {
        if (!printers.isEmpty())
            printer.printers = printers;
        printer.current = current;
        window = new ReportWindow(state, printer, messages, choice);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the report window was not exposed");
    }
    ~Report() { delete window.data(); }

    template <typename T> T* child(const QString& name) const { return window->findChild<T*>(name); }
    QLabel* line(int i) const { return child<QLabel>(QStringLiteral("LblOp(%1)").arg(i)); }
    QPushButton* command1(int index) const
    {
        return child<QPushButton>(QStringLiteral("Command1(%1)").arg(index));
    }
    void click(int index) const { QTest::mouseClick(command1(index), Qt::LeftButton); }

    void openPrinterMenu() const { clickMenuEntry(window, QStringLiteral("mnuScegli")); }

    ProgramState state;
    FakePrinter printer;
    RecordingMessageBox messages;
    SharedPrinterChoice choice { printer };
    QPointer<ReportWindow> window;
};

// The whole print on the fake printer, whose line height is 24 twips per
// point: the title lands 384 twips below the school line. On its A4 page
// the log lines are printed in 8 points.
QStringList printOperations(const QString& font, const QList<int>& tops)
{
    QStringList operations { QStringLiteral("font ") + font, QStringLiteral("pos 1000 1000"),
        QStringLiteral("size 16"), QStringLiteral("print SCUOLA ELEMENTARE DI  @1000,1000"),
        QStringLiteral("x 1000"), QStringLiteral("print Componi i seguenti valori @1000,1384"),
        QStringLiteral("size 8"), QStringLiteral("bold 1") };
    for (int i = 1; i <= tops.size(); ++i) {
        const int top = tops[i - 1];
        operations << QStringLiteral("pos 1000 %1").arg(top)
                   << QStringLiteral("print %1 @1000,%2").arg(logLine(i)).arg(top);
    }
    return operations << QStringLiteral("end");
}

// The printer's Courier face at the largest size, 10 points at most, at
// which the longest line the log can hold fits the label.
void verifyLineFont(const QLabel* label, const QString& family, bool bold)
{
    const QFont font = label->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.bold(), bold);
    const QString longest(kLongestLogLine, u'0');
    QVERIFY(QFontMetrics(font).horizontalAdvance(longest) <= label->contentsRect().width());
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() + 0.5);
    QVERIFY2(font.pointSizeF() == 10.0 || QFontMetrics(larger).horizontalAdvance(longest) > label->width(),
        qPrintable(QString::number(font.pointSizeF())));
}

} // namespace

class TestReportWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void designLayout();
    void resizingKeepsTheProportions();
    void openingShowsTheLog_data();
    void openingShowsTheLog();
    void printerFontsDecideTheList_data();
    void printerFontsDecideTheList();
    void printSendsTheLogInTwoBlocks_data();
    void printSendsTheLogInTwoBlocks();
    void courierBeforeCourierNewPrintsInCourier();
    void withoutCourierBothOpeningAndPrintShowTheMessage();
    void withoutAnyPrinterTheWindowStillOpens();
    void logLinesAreShownAsPlainText();
    void printerChosenInTheMenuDecidesTheCheck();
    void printerWindowIsLoadedOnceAndDoesNotBlock();
    void esciShowsTheExerciseWindowThenUnloads();
};

void TestReportWindow::designLayout()
{
    Report report(0);
    ReportWindow* w = report.window;
    QCOMPARE(w->objectName(), QStringLiteral("FrmStampaEsercizioTre"));
    QCOMPARE(w->windowTitle(), QStringLiteral("FINESTRA DI STAMPA "));
    QCOMPARE(w->centralWidget()->size(), QSize(794, 582));
    QCOMPARE(w->centralWidget()->palette().color(QPalette::Window), kNormalFill);

    auto* title = report.child<QLabel>(QStringLiteral("Label5"));
    QCOMPARE(title->text(), QStringLiteral("E S E R C I Z I   E S E G U I T I "));
    QCOMPARE(title->geometry(), QRect(3, 0, 746, 24));
    QCOMPARE(title->font().family(), QStringLiteral("Arial"));
    QCOMPARE(title->font().pointSizeF(), 15.75);
    QVERIFY(title->font().bold());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QVERIFY(title->alignment() & Qt::AlignHCenter);

    const QList<int> tops { 375, 600, 870, 1125, 1395, 1650, 1905, 2175, 2430, 2685, 3000, 3270, 3525, 3780,
        4050, 4320, 4575, 4830, 5085, 5340, 5685, 5940, 6195, 6435, 6690, 6945, 7200, 7440, 7650, 7890 };
    for (int i = 1; i <= 30; ++i) {
        const QLabel* line = report.line(i);
        QVERIFY2(line, qPrintable(QString::number(i)));
        QCOMPARE(line->x(), 4);
        QCOMPARE(line->y(), (tops[i - 1] + 7) / 15);
        // As wide as the window's inside, less the left margin on both sides.
        QCOMPARE(line->width(), 786);
        QCOMPARE(line->text(), QString());
    }
    QVERIFY(!report.child<QLabel>(QStringLiteral("LblOp(0)")));
    QVERIFY(!report.child<QLabel>(QStringLiteral("LblOp(31)")));

    const QStringList captions { QStringLiteral("ESCI"), QStringLiteral("STAMPA L'ESERCIZIO") };
    const QList<QRect> places { QRect(6, 545, 187, 34), QRect(204, 545, 187, 34) };
    for (int index = 0; index < 2; ++index) {
        QPushButton* button = report.command1(index);
        QCOMPARE(button->text(), captions[index]);
        QCOMPARE(button->geometry(), places[index]);
        QCOMPARE(button->font().family(), QStringLiteral("Arial"));
        QCOMPARE(button->font().pointSizeF(), 11.25);
        QVERIFY(button->font().bold());
        // Inside its raised border the button shows the window's fill, or
        // the highlight while it has the focus.
        QCOMPARE(
            button->grab().toImage().pixelColor(4, 4), button->hasFocus() ? kHighlightFill : kNormalFill);
    }

    auto* entry = w->findChild<QAction*>(QStringLiteral("mnuScegli"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Scegli la stampante"));
    QVERIFY(w->menuBar()->actions().contains(entry));
}

void TestReportWindow::resizingKeepsTheProportions()
{
    Report report(20);
    QWidget* inner = report.window->centralWidget();
    QList<QWidget*> controls { report.child<QLabel>(QStringLiteral("Label5")), report.line(1),
        report.line(20), report.line(30), report.command1(0), report.command1(1) };
    QList<QRect> design;
    for (const QWidget* control : controls)
        design.append(control->geometry());
    const double lineSize = report.line(20)->font().pointSizeF();

    // Twice as wide and twice as high: every control doubles, its text does not.
    report.window->resize(report.window->size() + inner->size());
    QTRY_COMPARE(inner->size(), QSize(2 * 794, 2 * 582));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect d = design[i];
        QCOMPARE(controls[i]->geometry(), QRect(2 * d.left(), 2 * d.top(), 2 * d.width(), 2 * d.height()));
    }
    QCOMPARE(report.line(20)->font().pointSizeF(), lineSize);
    QCOMPARE(report.command1(1)->font().pointSizeF(), 11.25);

    report.window->resize(report.window->size() - inner->size() / 2);
    QTRY_COMPARE(inner->size(), QSize(794, 582));
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), design[i]);
}

void TestReportWindow::openingShowsTheLog_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("shown");

    QTest::newRow("empty log") << 0 << 0;
    QTest::newRow("series of twenty") << 20 << 20;
    QTest::newRow("all thirty labels") << 30 << 30;
    QTest::newRow("more lines than labels") << 45 << 30;
}

void TestReportWindow::openingShowsTheLog()
{
    QFETCH(int, lines);
    QFETCH(int, shown);
    Report report(lines);
    QVERIFY(report.messages.messages.isEmpty());
    for (int i = 1; i <= 30; ++i) {
        const QLabel* line = report.line(i);
        if (i <= shown) {
            QCOMPARE(line->text(), logLine(i));
            verifyLineFont(line, kCourierNew, true);
        } else {
            // A label without a log line keeps its design look.
            QCOMPARE(line->text(), QString());
            QCOMPARE(line->font().family(), kCourier);
            QCOMPARE(line->font().pointSizeF(), 12.0);
        }
    }
    // The window reads the log once, when it opens.
    report.state.strEserciziEseguiti[1] = QStringLiteral("changed later");
    QCOMPARE(report.line(1)->text(), lines > 0 ? logLine(1) : QString());
}

void TestReportWindow::printerFontsDecideTheList_data()
{
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");

    QTest::newRow("courier new") << QStringList { QStringLiteral("Arial"), kCourierNew } << kCourierNew
                                 << true;
    QTest::newRow("courier before courier new") << QStringList { kCourier, kCourierNew } << kCourier << false;
    QTest::newRow("names that only look alike")
        << QStringList { QStringLiteral("courier new"), QStringLiteral("Courier  New"), kCourier } << kCourier
        << false;
    QTest::newRow("neither") << QStringList { QStringLiteral("Arial"), QStringLiteral("Liberation Mono") }
                             << QString() << false;
}

void TestReportWindow::printerFontsDecideTheList()
{
    QFETCH(QStringList, fonts);
    QFETCH(QString, family);
    QFETCH(bool, bold);
    Report report(20, { { QStringLiteral("Laser"), fonts } });

    if (family.isEmpty()) {
        QCOMPARE(report.messages.messages.size(), 1);
        QCOMPARE(report.messages.messages[0].text, kCourierFontMessage);
        QCOMPARE(report.messages.messages[0].title, QString());
        for (int i = 1; i <= 30; ++i)
            QCOMPARE(report.line(i)->text(), QString());
        QVERIFY(report.window->isVisible());
        return;
    }
    QVERIFY(report.messages.messages.isEmpty());
    for (int i = 1; i <= 20; ++i) {
        verifyLineFont(report.line(i), family, bold);
        QCOMPARE(report.line(i)->text(), logLine(i));
    }
}

void TestReportWindow::printSendsTheLogInTwoBlocks_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("tops");

    QTest::newRow("empty log: the heading only") << 0 << QList<int> {};
    QTest::newRow("series of twenty")
        << 20
        << QList<int> { 2000, 2400, 2800, 3200, 3600, 4000, 4400, 4800, 5200, 5600, 9000, 9400, 9800, 10200,
               10600, 11000, 11400, 11800, 12200, 12600 };
}

void TestReportWindow::printSendsTheLogInTwoBlocks()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, tops);
    Report report(lines);
    report.click(1);

    QCOMPARE(report.printer.operations, printOperations(kCourierNew, tops));
    QCOMPARE(report.messages.messages.size(), 1);
    QCOMPARE(report.messages.messages[0].text, queueNotice(QStringLiteral("Fake")));
    QVERIFY(report.window->isVisible());

    // Each press is a document of its own.
    report.click(1);
    QCOMPARE(report.printer.operations.count(QStringLiteral("end")), 2);
}

void TestReportWindow::courierBeforeCourierNewPrintsInCourier()
{
    Report report(2, { { QStringLiteral("Laser"), { kCourier, kCourierNew } } });
    verifyLineFont(report.line(1), kCourier, false);
    report.click(1);

    QCOMPARE(report.printer.operations, printOperations(kCourier, { 2000, 2400 }));
    QCOMPARE(report.messages.messages.size(), 1);
    QCOMPARE(report.messages.messages[0].text, queueNotice(QStringLiteral("Laser")));
}

void TestReportWindow::withoutCourierBothOpeningAndPrintShowTheMessage()
{
    Report report(20, { { QStringLiteral("Aghi"), { QStringLiteral("Roman"), QStringLiteral("Sans") } } });
    QCOMPARE(report.messages.messages.size(), 1);
    report.click(1);

    QCOMPARE(report.messages.messages.size(), 2);
    for (const RecordingMessageBox::Message& message : report.messages.messages)
        QCOMPARE(message.text, kCourierFontMessage);
    QVERIFY(report.printer.operations.isEmpty());
    QVERIFY(report.window->isVisible());
}

void TestReportWindow::withoutAnyPrinterTheWindowStillOpens()
{
    // No current printer: its font list cannot be read, so no Courier.
    Report report(5, {}, -1);
    QCOMPARE(report.messages.messages.size(), 1);
    QCOMPARE(report.messages.messages[0].text, kCourierFontMessage);
    QVERIFY(report.window->isVisible());
    QCOMPARE(report.line(1)->text(), QString());
    report.click(1);
    QCOMPARE(report.messages.messages.size(), 2);
    QVERIFY(report.printer.operations.isEmpty());
}

void TestReportWindow::logLinesAreShownAsPlainText()
{
    Report report(0);
    ProgramState state;
    state.intNumeroEsercizio = 1;
    state.strEserciziEseguiti[1] = QStringLiteral("<b>1)</b> 3 h &amp; 5 da");
    auto* window = new ReportWindow(state, report.printer, report.messages, report.choice);
    const QPointer<ReportWindow> guard = window;
    auto* line = window->findChild<QLabel*>(QStringLiteral("LblOp(1)"));
    // Shown as rich text, the tags would vanish and the line be shorter.
    QCOMPARE(line->text(), state.strEserciziEseguiti[1]);
    QVERIFY(line->sizeHint().width() >= line->fontMetrics().horizontalAdvance(state.strEserciziEseguiti[1]));
    delete guard.data();
}

void TestReportWindow::printerChosenInTheMenuDecidesTheCheck()
{
    // The window opens on the laser printer; the needle printer chosen in
    // the printer window has no Courier, then the laser one is chosen back.
    Report report(3,
        { { QStringLiteral("Laser"), { kCourierNew } },
            { QStringLiteral("Aghi"), { QStringLiteral("Roman") } } });
    QVERIFY(report.messages.messages.isEmpty());
    report.openPrinterMenu();
    PrinterChoiceWindow* printerWindow = report.choice.window();
    QVERIFY(printerWindow);
    auto* list = printerWindow->findChild<QComboBox*>(QStringLiteral("Combo1"));

    chooseInList(list, 1);
    QCOMPARE(report.printer.currentPrinterName(), QStringLiteral("Aghi"));
    report.click(1);
    QVERIFY(report.printer.operations.isEmpty());
    QCOMPARE(report.messages.messages.size(), 1);
    QCOMPARE(report.messages.messages[0].text, kCourierFontMessage);

    chooseInList(list, 0);
    report.click(1);
    QCOMPARE(report.printer.operations, printOperations(kCourierNew, { 2000, 2400, 2800 }));
    QCOMPARE(report.messages.messages.size(), 2);
    QCOMPARE(report.messages.messages[1].text, queueNotice(QStringLiteral("Laser")));
}

void TestReportWindow::printerWindowIsLoadedOnceAndDoesNotBlock()
{
    Report report(1);
    QVERIFY(!report.choice.window());
    report.openPrinterMenu();
    QPointer<PrinterChoiceWindow> first = report.choice.window();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QVERIFY(!first->isModal());
    QVERIFY(!QApplication::activeModalWidget());

    // The report window still takes its clicks while the printer window is up.
    report.click(1);
    QCOMPARE(report.printer.operations.count(QStringLiteral("end")), 1);

    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(!first->isVisible());
    report.openPrinterMenu();
    QCOMPARE(report.choice.window(), first.data());
    QVERIFY(first->isVisible());
}

void TestReportWindow::esciShowsTheExerciseWindowThenUnloads()
{
    Report report(20);
    int requests = 0;
    bool windowStillThere = false;
    QObject::connect(report.window, &ReportWindow::exerciseWindowRequested, [&] {
        ++requests;
        windowStillThere = report.window && report.window->isVisible();
    });
    QCOMPARE(report.command1(0)->text(), QStringLiteral("ESCI"));
    report.click(0);

    QCOMPARE(requests, 1);
    QVERIFY(windowStillThere);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(report.window.isNull());
    QVERIFY(report.printer.operations.isEmpty());
}

COMPONI_GUI_TEST_MAIN(TestReportWindow)
#include "test_report_window.moc"
