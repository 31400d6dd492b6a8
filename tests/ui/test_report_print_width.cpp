// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"

#include "platform/qt_printer_service.h"
#include "printing/print_messages.h"
#include "printing/report_print.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"
#include "ui/exercise_window.h"
#include "ui/report_window.h"
#include "ui/start_window.h"

#include "exercise_script.h"
#include "fake_clock.h"
#include "gui_test_main.h"
#include "pdf_words.h"
#include "private_cups_server.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"
#include "scripted_random_source.h"
#include "started_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSizeF>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// One exercise of the series: its draws, what the pupil does (R: the right
// answer; W: a wrong one, then "NO" while more follows; S: "SI" to the help
// offer; after a third W, "NO" and "OK" on the intervention notice) and
// the seconds it takes.
struct Exercise {
    std::array<int, 4> coefficients;
    int pattern;
    const char* code;
    int seconds;
};

const Exercise kSeries[20] = {
    { { 3, 5, 1, 7 }, 23, "R", 12 },
    { { 2, 4, 1, 7 }, 46, "WWW", 150 },
    { { 4, 2, 6, 8 }, 20, "WR", 14 },
    { { 6, 1, 2, 3 }, 17, "WS", 22 },
    { { 9, 9, 9, 9 }, 23, "R", 3 },
    { { 1, 2, 3, 4 }, 30, "WWR", 40 },
    { { 7, 8, 1, 1 }, 14, "R", 5 },
    { { 5, 5, 5, 5 }, 40, "WWW", 99 },
    { { 2, 2, 2, 2 }, 44, "R", 8 },
    { { 8, 7, 6, 5 }, 33, "WS", 61 },
    { { 1, 1, 1, 1 }, 25, "R", 4 },
    { { 4, 3, 2, 1 }, 36, "WWW", 10 },
    { { 9, 1, 9, 1 }, 28, "WWR", 35 },
    { { 3, 3, 3, 3 }, 15, "R", 2 },
    { { 5, 6, 7, 8 }, 42, "WR", 11 },
    { { 7, 1, 4, 2 }, 19, "WS", 18 },
    { { 2, 9, 2, 9 }, 45, "R", 7 },
    { { 6, 6, 6, 6 }, 31, "WWW", 9 },
    { { 8, 8, 8, 8 }, 38, "R", 100 },
    { { 1, 9, 1, 9 }, 26, "WR", 1 },
};

// The page of a PDF in points, as pdfinfo reads it.
QSizeF pageSizeOf(const QString& pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), { pdf });
    pdfinfo.waitForFinished();
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The printable area starts 10 points in from each edge of the page.
constexpr double kMargin = 10.0;
constexpr double kTolerance = 0.6;

double lineTop(int line) { return kMargin + ((line <= 10 ? 2000 : 5000) + (line - 1) * 400) / 20.0; }

} // namespace

// A whole series worked with the mouse in the exercise window, with right
// answers, wrong ones and interventions, then its report: every column of
// every line on screen, and on paper on an A4 and a Letter page.
class TestReportPrintWidth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reportShowsWholeLines();
    void printKeepsWholeLinesInsideThePage_data();
    void printKeepsWholeLinesInsideThePage();
    void worksheetKeepsItsLayout_data() { printKeepsWholeLinesInsideThePage_data(); }
    void worksheetKeepsItsLayout();
    void paperTooNarrowGivesThePrintingProblem();
    void cleanupTestCase();

private:
    QString printOn(const QString& printer, const QSizeF& page, const std::function<void()>& print);
    QPushButton* key(const QString& name) const;
    void click(const QString& name) const;
    void work(const Exercise& e, float shownAt);

    // The scheduler comes first: it must stand before any printer look-up.
    PrivateCupsServer m_cups;
    QString m_cupsProblem;
    ProgramState m_state;
    FakeClock m_clock;
    ScriptedRandomSource m_random;
    RecordingMessageBox m_messages;
    RecordingSoundPlayer m_sound;
    std::unique_ptr<QtPrinterService> m_printer;
    std::unique_ptr<ProgramWindows> m_windows;
    QPointer<StartWindow> m_start;
    QPointer<ReportWindow> m_report;
};

void TestReportPrintWidth::initTestCase()
{
    m_cupsProblem = m_cups.start();
    if (m_cupsProblem.isEmpty()) {
        QVERIFY(m_cups.addPdfQueue(QStringLiteral("A4")));
        QVERIFY(m_cups.addPdfQueue(QStringLiteral("Letter")));
        QVERIFY(m_cups.addPdfQueue(QStringLiteral("A5")));
        for (const QString& paper :
            { QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("A5") }) {
            QVERIFY(m_cups.run(QStringLiteral("lpadmin"),
                { QStringLiteral("-p"), paper, QStringLiteral("-o"), QStringLiteral("PageSize=") + paper }));
        }
    }
    m_printer = std::make_unique<QtPrinterService>();
    m_windows = std::make_unique<ProgramWindows>(
        m_state, WindowServices { m_random, m_clock, m_messages, m_sound, *m_printer });
    m_start = m_windows->start();
    m_windows->show();
    QVERIFY(waitForStartWindow(m_start));

    // "numero", "simboli ordinati", then the series.
    QTest::mouseClick(m_start->findChild<QPushButton*>(QStringLiteral("Option1(0)")), Qt::LeftButton);
    QTest::mouseClick(m_start->findChild<QPushButton*>(QStringLiteral("Option2(0)")), Qt::LeftButton);
    for (int n = 0; n < 20; ++n) {
        queueExercise(m_random, m_state, kSeries[n].coefficients, kSeries[n].pattern);
        m_clock.now = float(1000 * (n + 1));
        if (n == 0) {
            QTest::mouseClick(m_start->findChild<QPushButton*>(QStringLiteral("Option3(0)")), Qt::LeftButton);
            QVERIFY(m_windows->exercise());
            QVERIFY(QTest::qWaitForWindowExposed(m_windows->exercise()));
        } else {
            click(QStringLiteral("Option2(%1)").arg(NumberKey::Avanti));
        }
        QCOMPARE(m_state.intNumeroEsercizio, qint16(n + 1));
        work(kSeries[n], m_clock.now);
        QVERIFY(!QTest::currentTestFailed());
    }
    QCOMPARE(m_random.remaining(), 0);

    // "Stampa" on the end notice opens the report.
    click(QStringLiteral("optAvviso(0)"));
    m_report = m_windows->report();
    QVERIFY(m_report);
    QVERIFY(QTest::qWaitForWindowExposed(m_report));
    QVERIFY(m_messages.messages.isEmpty());
}

QPushButton* TestReportPrintWidth::key(const QString& name) const
{
    return m_windows->exercise()->findChild<QPushButton*>(name);
}

// A press and release on a key that is enabled and drawn in front.
void TestReportPrintWidth::click(const QString& name) const
{
    QPushButton* k = key(name);
    QVERIFY2(k && k->isEnabled() && k->isVisible(), qPrintable(name));
    const QPoint centre = k->rect().center();
    QCOMPARE(k->window()->childAt(k->mapTo(k->window(), centre)), k);
    QTest::mouseClick(k, Qt::LeftButton, {}, centre);
}

void TestReportPrintWidth::work(const Exercise& e, float shownAt)
{
    const QByteArray code(e.code);
    for (int i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == 'S') {
            click(QStringLiteral("Option3(0)"));
            return;
        }
        // A wrong answer as long as the keypad takes, so the line is long.
        const QString answer = c == 'R'
            ? QString(m_windows->exercise()->series().strRispostaEsatta).remove(u'.')
            : QStringLiteral("1234567");
        for (QChar digit : answer) {
            click(QStringLiteral("Option2(%1)")
                      .arg(digit == u',' ? int(NumberKey::Comma) : digit.digitValue()));
        }
        m_clock.now = shownAt + float(e.seconds);
        click(QStringLiteral("Option2(%1)").arg(NumberKey::Verifica));
        if (c == 'R')
            return;
        const bool helpAccepted = i + 1 < code.size() && code[i + 1] == 'S';
        if (!helpAccepted)
            click(QStringLiteral("Option3(1)"));
        if (i + 1 == code.size())
            click(QStringLiteral("optOK"));
    }
}

void TestReportPrintWidth::reportShowsWholeLines()
{
    QFont shared;
    int interventions = 0;
    int wrongAnswers = 0;
    int longest = 0;
    for (int i = 1; i <= 20; ++i) {
        const QString line = m_state.strEserciziEseguiti[size_t(i)];
        QVERIFY2(line.contains(QLatin1String("(sec.")), qPrintable(line));
        interventions += line.contains(u'^') ? 1 : 0;
        wrongAnswers += int(line.count(u'*'));
        longest = std::max(longest, int(line.size()));

        const auto* label = m_report->findChild<QLabel*>(QStringLiteral("LblOp(%1)").arg(i));
        QCOMPARE(label->text(), line);
        const int drawn = QFontMetrics(label->font()).horizontalAdvance(line);
        QVERIFY2(drawn <= label->contentsRect().width(),
            qPrintable(QStringLiteral("line %1: %2 pixels in %3").arg(i).arg(drawn).arg(label->width())));
        QVERIFY(QFontInfo(label->font()).fixedPitch());
        if (i == 1)
            shared = label->font();
        QCOMPARE(label->font(), shared);
    }
    QCOMPARE(interventions, 7);
    QCOMPARE(wrongAnswers, 22);
    QCOMPARE(longest, kLongestLogLine);
    qInfo("report lines in %s %.2f pt%s, %d of %d pixels for the longest line", qPrintable(shared.family()),
        shared.pointSizeF(), shared.bold() ? " bold" : "",
        QFontMetrics(shared).horizontalAdvance(QString(kLongestLogLine, u'0')),
        m_report->findChild<QLabel*>(QStringLiteral("LblOp(1)"))->width());

    const QString folder = QStringLiteral(COMPONI_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(m_report->grab().save(QDir(folder).filePath(QStringLiteral("stampa_esercizio_serie.png"))));
}

void TestReportPrintWidth::printKeepsWholeLinesInsideThePage_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QSizeF>("page");

    QTest::newRow("File PDF, A4") << QtPrinterService::kPdfPrinterName << QSizeF(595.28, 841.89);
    QTest::newRow("queue with A4 paper") << QStringLiteral("A4") << QSizeF(595.28, 841.89);
    QTest::newRow("queue with Letter paper") << QStringLiteral("Letter") << QSizeF(612, 792);
}

// Prints on the named printer and returns the PDF it produced, after
// checking its paper; a copy is kept beside the screenshots.
QString TestReportPrintWidth::printOn(
    const QString& printer, const QSizeF& page, const std::function<void()>& print)
{
    const bool queue = printer != QtPrinterService::kPdfPrinterName;
    if (queue && !m_cupsProblem.isEmpty()) {
        QTest::qSkip(qPrintable(QStringLiteral("no scheduler of our own can run here: ") + m_cupsProblem),
            __FILE__, __LINE__);
        return {};
    }
    m_printer->setCurrentPrinter(int(m_printer->printerNames().indexOf(printer)));
    if (m_printer->currentPrinterName() != printer) {
        QTest::qFail(qPrintable(QStringLiteral("no printer %1").arg(printer)), __FILE__, __LINE__);
        return {};
    }
    const qsizetype jobsBefore = queue ? m_cups.jobDocuments().size() : 0;
    print();
    // A print ends with the notice of where it went, and nothing else: the
    // queue it was sent to, or the file it became.
    const auto& messages = m_messages.messages;
    const auto noticeFits = [&](const QString& text) {
        if (queue)
            return text == queueNotice(printer);
        const QString file = m_printer->lastPdfFile();
        return !file.isEmpty() && text.contains(QFileInfo(file).fileName());
    };
    const bool onlyTheNotice = messages.size() == 1 && messages[0].icon == MessageBox::Icon::Information
        && noticeFits(messages[0].text);
    if (!onlyTheNotice) {
        const QString text = messages.isEmpty() ? QStringLiteral("no notice") : messages[0].text;
        QTest::qFail(qPrintable(text + u' ' + m_printer->errorString()), __FILE__, __LINE__);
        return {};
    }
    m_messages.messages.clear();
    QString pdf = m_printer->lastPdfFile();
    if (queue) {
        if (!QTest::qWaitFor([&] { return m_cups.jobDocuments().size() == jobsBefore + 1; })) {
            QTest::qFail("the job did not reach the queue", __FILE__, __LINE__);
            return {};
        }
        pdf = m_cups.jobDocuments().last();
    }

    static const QRegularExpression notAWord(QStringLiteral("\\W+"));
    const QString name
        = QStringLiteral("%1_%2")
              .arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag()))
              .replace(notAWord, QStringLiteral("_"))
        + QStringLiteral(".pdf");
    const QString kept = QDir(QStringLiteral(COMPONI_SCREENSHOT_DIR)).filePath(name);
    QFile::remove(kept);
    QFile::copy(pdf, kept);

    const QSizeF printed = pageSizeOf(pdf);
    if (qAbs(printed.width() - page.width()) >= 1 || qAbs(printed.height() - page.height()) >= 1) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("printed on %1 x %2 points").arg(printed.width()).arg(printed.height())),
            __FILE__, __LINE__);
        return {};
    }
    return pdf;
}

void TestReportPrintWidth::printKeepsWholeLinesInsideThePage()
{
    QFETCH(QString, printer);
    QFETCH(QSizeF, page);
    const QString pdf = printOn(printer, page, [this] {
        QTest::mouseClick(m_report->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
    });
    if (pdf.isEmpty())
        return;
    const QRectF printable(kMargin, kMargin, page.width() - 2 * kMargin, page.height() - 2 * kMargin);

    const QList<PdfWord> words = wordsOf(pdf);
    QVERIFY(!words.isEmpty());
    double equalsColumn = -1;
    for (int i = 1; i <= 20; ++i) {
        const QString line = m_state.strEserciziEseguiti[size_t(i)];
        QList<PdfWord> lineWords;
        for (const PdfWord& word : words) {
            if (word.page == 1 && qAbs(word.y - lineTop(i)) < kTolerance)
                lineWords.append(word);
        }
        std::sort(
            lineWords.begin(), lineWords.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
        QStringList printedWords;
        for (const PdfWord& word : std::as_const(lineWords)) {
            printedWords.append(word.text);
            QVERIFY2(printable.left() - kTolerance <= word.x && word.right <= printable.right(),
                qPrintable(QStringLiteral("line %1: %2 from %3 to %4 on a printable area up to %5")
                               .arg(i)
                               .arg(word.text)
                               .arg(word.x)
                               .arg(word.right)
                               .arg(printable.right())));
            QVERIFY(word.y >= printable.top() && word.y < printable.bottom());
            if (word.text == u"=") {
                if (equalsColumn < 0)
                    equalsColumn = word.x;
                QVERIFY2(qAbs(word.x - equalsColumn) < 0.1,
                    qPrintable(QStringLiteral("\"=\" of line %1 at %2, of line 1 at %3")
                                   .arg(i)
                                   .arg(word.x)
                                   .arg(equalsColumn)));
            }
        }
        // Every word of the line is there, the final answer, the "^" of an
        // intervention and "(sec. n)" among them.
        QCOMPARE(printedWords, line.split(u' ', Qt::SkipEmptyParts));
        QVERIFY(printedWords.contains(QStringLiteral("(sec.")));
    }
    QVERIFY(equalsColumn > 0);

    const QStringList fonts = fontsOf(pdf);
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono-Bold")), qPrintable(fonts.join(u',')));
}

void TestReportPrintWidth::worksheetKeepsItsLayout()
{
    QFETCH(QString, printer);
    QFETCH(QSizeF, page);
    // A pupil copy of 30 lines, whose lines fit every page in 12 points at
    // 1000 twips from the left, as they always did.
    WorksheetState sheet;
    sheet.intNumeroOperazioni = 30;
    sheet.intCopiaScheda = WorksheetCopy::Pupil;
    for (int i = 1; i <= 30; ++i)
        sheet.strRigheStampa[size_t(i)] = QStringLiteral("%1)   3 h  5 da  1 u  = ........ u").arg(i, 2);
    const QString pdf = printOn(printer, page, [&] {
        StampaScheda(sheet, *m_printer, m_messages, QStringLiteral("Trova il numero"),
            QStringLiteral("Simboli ordinati"));
    });
    if (pdf.isEmpty())
        return;

    const QList<PdfWord> words = wordsOf(pdf);
    const std::pair<int, int> tops[]
        = { { 1, 2000 }, { 10, 5600 }, { 11, 6400 }, { 20, 10000 }, { 21, 10900 }, { 30, 14500 } };
    for (const auto& [line, top] : tops) {
        const QString text = sheet.strRigheStampa[size_t(line)];
        QList<PdfWord> row;
        for (const PdfWord& word : words) {
            if (word.page == 1 && qAbs(word.y - (kMargin + top / 20.0)) < kTolerance)
                row.append(word);
        }
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
        QVERIFY2(!row.isEmpty(), qPrintable(QString::number(line)));
        QStringList texts;
        for (const PdfWord& word : std::as_const(row))
            texts.append(word.text);
        QCOMPARE(texts, text.split(u' ', Qt::SkipEmptyParts));
        // Each character 12 points times 0.6 wide, from 1000 twips on.
        const qsizetype first = text.indexOf(text.trimmed());
        QVERIFY2(qAbs(row.first().x - (kMargin + 50 + double(first) * 7.2)) < kTolerance,
            qPrintable(QStringLiteral("line %1 at %2").arg(line).arg(row.first().x)));
        QVERIFY2(qAbs(row.last().right - (kMargin + 50 + double(text.size()) * 7.2)) < kTolerance,
            qPrintable(QStringLiteral("line %1 ends at %2").arg(line).arg(row.last().right)));
    }
}

void TestReportPrintWidth::paperTooNarrowGivesThePrintingProblem()
{
    if (!m_cupsProblem.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no scheduler of our own can run here: ") + m_cupsProblem));
    // On A5 the longest line needs the 7 points' 8,988 twips, and the page
    // has 8,000 inside its margins: no line is cut, nothing is sent.
    m_printer->setCurrentPrinter(int(m_printer->printerNames().indexOf(QStringLiteral("A5"))));
    QCOMPARE(m_printer->currentPrinterName(), QStringLiteral("A5"));
    QCOMPARE(m_printer->printableWidthTwips(), 8000);
    const qsizetype jobsBefore = m_cups.jobDocuments().size();
    QTest::mouseClick(m_report->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);

    QCOMPARE(m_messages.messages.size(), 1);
    QCOMPARE(m_messages.messages[0].text, QStringLiteral("Problema di stampa nella stampante utilizzata."));
    m_messages.messages.clear();
    QTest::qWait(200);
    QCOMPARE(m_cups.jobDocuments().size(), jobsBefore);
}

void TestReportPrintWidth::cleanupTestCase() { m_windows.reset(); }

COMPONI_GUI_TEST_MAIN(TestReportPrintWidth)
#include "test_report_print_width.moc"
