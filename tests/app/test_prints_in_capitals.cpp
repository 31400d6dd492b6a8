// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lettered_printer_service.h"

#include "exercise/line_labels.h"
#include "exercise/unit_systems.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_printer_service.h"
#include "printing/report_print.h"
#include "printing/worksheet_lines.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "series/answer_entry.h"
#include "series/series_engine.h"
#include "state/program_state.h"

#include "fake_clock.h"
#include "gui_test_main.h"
#include "pdf_words.h"
#include "private_cups_server.h"
#include "recording_display.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

enum class Document { Report, PupilCopy, TeacherCopy };

} // namespace

Q_DECLARE_METATYPE(Document)

namespace {

// A pupil's series of 20 on the state's choices, every way of leaving an
// exercise in turn: right, the intervention after a wrong answer, left
// unchecked, right after a wrong answer and "NO".
void workSeries(ProgramState& state)
{
    MixingRandomSource random(20);
    FakeClock clock;
    clock.now = 36000;
    RecordingMessageBox messages;
    RecordingSoundPlayer sound;
    RecordingDisplay display;
    SeriesEngine engine(state, random, clock, messages, sound, display, QString());
    AnswerEntry entry(engine);
    const auto answer = [&](bool right) {
        const QString expected = engine.series().strRispostaEsatta;
        if (engine.kind() == ExerciseKind::Number) {
            for (QChar c : right ? QString(expected).remove(u'.') : u"0,00"_s)
                entry.TastoNumero(c == u',' ? NumberKey::Comma : c.digitValue());
            entry.TastoNumero(NumberKey::Verifica);
        } else {
            for (int key = 3; key >= 0; --key) {
                const QString caption = engine.symbolCaption(key);
                if ((caption == expected) == right && !caption.trimmed().isEmpty()) {
                    entry.TastoSimbolo(key);
                    break;
                }
            }
            entry.TastoSimbolo(SymbolKey::Verifica);
        }
    };
    engine.startSeries();
    for (int n = 1; n <= 20; ++n) {
        clock.now += n;
        switch (n % 4) {
        case 1:
            answer(true);
            break;
        case 2:
            answer(false);
            engine.Intervieni();
            break;
        case 3:
            break;
        default:
            answer(false);
            engine.Riprova();
            answer(true);
            break;
        }
        engine.PreparaEsercizio();
    }
}

// The lines of the document as written, on the state's choices: the
// series log, or a worksheet of 30 operations and the copy to print.
QStringList documentLines(ProgramState& state, WorksheetState& sheet, Document document)
{
    QStringList lines;
    if (document == Document::Report) {
        workSeries(state);
        for (int i = 1; i <= state.intNumeroEsercizio; ++i)
            lines << state.strEserciziEseguiti[size_t(i)];
        return lines;
    }
    MixingRandomSource random(30);
    FakeClock clock;
    RecordingMessageBox messages;
    fillWorksheet(state, sheet, 30, random, clock, messages);
    sheet.intNumeroOperazioni = 30;
    sheet.intCopiaScheda = document == Document::PupilCopy ? WorksheetCopy::Pupil : WorksheetCopy::Teacher;
    for (int i = 1; i <= 30; ++i) {
        sheet.strRigheStampa[size_t(i)] = document == Document::PupilCopy
            ? state.strEserciziEseguiti[size_t(i)]
            : sheet.strRigheDocenti[size_t(i)];
        lines << sheet.strRigheStampa[size_t(i)];
    }
    return lines;
}

// A line as a print in capitals writes it: its words in capitals, its
// measures as they are.
QString inCapitalsOnPaper(QString line)
{
    for (const QString& label : kLineLabels)
        line.replace(label, label.toUpper());
    return line;
}

// The words of the page by line, top to bottom.
QList<QList<PdfWord>> rowsOf(const QList<PdfWord>& words)
{
    std::map<int, QList<PdfWord>> rows;
    for (const PdfWord& word : words)
        rows[qRound(word.y * 10)].append(word);
    QList<QList<PdfWord>> ordered;
    for (auto& [top, row] : rows) {
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
        ordered.append(row);
    }
    return ordered;
}

QStringList textsOf(const QList<PdfWord>& row)
{
    QStringList texts;
    for (const PdfWord& word : row)
        texts << word.text;
    return texts;
}

constexpr double kTolerance = 0.3;

} // namespace

// A report and both worksheet copies printed in capitals through the real
// Qt printer, as a PDF file and through a print queue, read back from the
// PDF: the headings in capitals, the words of the lines in capitals, every
// unit symbol in its case, and every character on the line's fixed-pitch
// grid, so that the "=" of every line stands in one column.
class TestPrintsInCapitals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printedInCapitals_data();
    void printedInCapitals();

private:
    PrivateCupsServer m_cups;
    QString m_cupsProblem;
    QTemporaryDir m_folder;
};

void TestPrintsInCapitals::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(QDir::setCurrent(m_folder.path()));
    m_cupsProblem = m_cups.start();
    if (m_cupsProblem.isEmpty() && !m_cups.addPdfQueue(u"Aula"_s))
        m_cupsProblem = u"the queue could not be set up"_s;
}

void TestPrintsInCapitals::printedInCapitals_data()
{
    QTest::addColumn<qint16>("level");
    QTest::addColumn<Document>("document");
    QTest::addColumn<bool>("queue");

    const std::pair<qint16, const char*> systems[]
        = { { 3, "thousands" }, { 6, "km hm dam m" }, { 5, "hm dam m" }, { 10, "t q Mg kg" } };
    const std::pair<Document, const char*> documents[] = { { Document::Report, "report" },
        { Document::PupilCopy, "pupil copy" }, { Document::TeacherCopy, "teacher copy" } };
    for (const auto& [level, system] : systems) {
        for (const auto& [document, name] : documents) {
            QTest::addRow("%s, %s, PDF file", system, name) << level << document << false;
            if (level == 6)
                QTest::addRow("%s, %s, queue", system, name) << level << document << true;
        }
    }
}

void TestPrintsInCapitals::printedInCapitals()
{
    QFETCH(qint16, level);
    QFETCH(Document, document);
    QFETCH(bool, queue);
    if (queue && !m_cupsProblem.isEmpty())
        QSKIP(qPrintable(u"no print scheduler: "_s + m_cupsProblem));

    ProgramState state;
    state.intLivello = level;
    QVERIFY(applyUnitSystem(state));
    state.intCoeffMax = 99;
    state.intTrova = FindChoice::Either;
    state.intOrdine = OrderChoice::Both;
    WorksheetState sheet;
    const QStringList lines = documentLines(state, sheet, document);
    QCOMPARE(lines.size(), document == Document::Report ? 20 : 30);

    QtPrinterService real;
    const QStringList names = real.printerNames();
    const QString printerName = queue ? u"Aula"_s : QtPrinterService::kPdfPrinterName;
    QVERIFY2(names.contains(printerName), qPrintable(names.join(u',')));
    real.setCurrentPrinter(int(names.indexOf(printerName)));
    LetteredPrinterService printer(real);
    printer.setCapitals(true);
    RecordingMessageBox messages;
    const QStringList jobsBefore = queue ? m_cups.jobDocuments() : QStringList();
    if (document == Document::Report)
        StampaEsercizio(state, printer, messages);
    else
        StampaScheda(sheet, printer, messages, u"Trova il numero o il simbolo"_s, u"Simboli non ordinati"_s);
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY2(!messages.messages[0].text.startsWith(u"Problema"_s), qPrintable(messages.messages[0].text));
    QString pdf = real.lastPdfFile();
    if (queue) {
        QTRY_COMPARE(m_cups.jobDocuments().size(), jobsBefore.size() + 1);
        pdf = m_cups.jobDocuments().last();
    }
    QVERIFY(QFile::exists(pdf));

    const QList<QList<PdfWord>> rows = rowsOf(wordsOf(pdf));
    QCOMPARE(rows.size(), 2 + lines.size());
    for (int heading = 0; heading < 2; ++heading) {
        for (const QString& word : textsOf(rows[heading]))
            QCOMPARE(word, word.toUpper());
    }

    std::optional<double> equalsColumn;
    for (int i = 0; i < lines.size(); ++i) {
        const QString onPaper = inCapitalsOnPaper(lines[i]);
        const QList<PdfWord>& row = rows[2 + i];
        // Every word as written, the symbols in their case, the words of the line in capitals.
        QCOMPARE(textsOf(row), onPaper.split(u' ', Qt::SkipEmptyParts));

        // Every word where its column puts it, at the advance of the line's font.
        const double advance = (row.last().right - row.first().x) / double(onPaper.trimmed().size());
        const double left = row.first().x - double(onPaper.indexOf(row.first().text)) * advance;
        qsizetype column = 0;
        for (const PdfWord& word : row) {
            column = onPaper.indexOf(word.text, column);
            QVERIFY2(qAbs(word.x - (left + double(column) * advance)) < kTolerance,
                qPrintable(u"line %1: %2 at %3"_s.arg(i + 1).arg(word.text).arg(word.x)));
            if (word.text == u"=") {
                if (!equalsColumn)
                    equalsColumn = word.x;
                QVERIFY2(qAbs(word.x - *equalsColumn) < kTolerance,
                    qPrintable(u"line %1: = at %2, not %3"_s.arg(i + 1).arg(word.x).arg(*equalsColumn)));
            }
            column += word.text.size();
        }
    }
    QVERIFY(equalsColumn);

    // The pages of a decimal and a measure system, kept to be looked at.
    if ((level == 3 || level == 6) && !queue) {
        const QString name = u"capitals_level%1_%2"_s.arg(level).arg(
            QString::fromLatin1(QTest::currentDataTag()).section(u',', 1, 1).trimmed().replace(u' ', u'_'));
        QDir().mkpath(QStringLiteral(COMPONI_SCREENSHOT_DIR));
        const QString kept = QStringLiteral(COMPONI_SCREENSHOT_DIR "/") + name;
        QFile::remove(kept + u".pdf"_s);
        QVERIFY(QFile::copy(pdf, kept + u".pdf"_s));
        QCOMPARE(QProcess::execute(u"pdftoppm"_s,
                     { u"-r"_s, u"60"_s, u"-png"_s, u"-singlefile"_s, kept + u".pdf"_s, kept }),
            0);
    }
}

COMPONI_GUI_TEST_MAIN(TestPrintsInCapitals)
#include "test_prints_in_capitals.moc"
