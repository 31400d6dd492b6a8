// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"

#include "platform/cups_queue.h"
#include "platform/new_file.h"
#include "platform/off_thread.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QtMath>

#include <atomic>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
// The PDF printer's page is the one Qt's printer makes at high resolution:
// A4 at 1200 dots per inch.
constexpr int kPdfDotsPerInch = 1200;
// Every page's printable area lies 10 points from each edge.
constexpr double kMarginPoints = 10;

// The page of a document: the paper a system printer is set up for, A4 on
// the PDF printer, portrait.
QPageLayout pageLayoutOn(const QPageSize& paper)
{
    const QMarginsF margins(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints);
    return { paper, QPageLayout::Portrait, margins, QPageLayout::Point };
}

QPageLayout pdfPageLayout() { return pageLayoutOn(QPageSize(QPageSize::A4)); }

// A system printer that names no paper of its own prints on A4.
QPageLayout systemPageLayout(const QString& name)
{
    const QPageSize paper = QPrinterInfo::printerInfo(name).defaultPageSize();
    return paper.isValid() ? pageLayoutOn(paper) : pdfPageLayout();
}

int printableWidthOf(const QPageLayout& layout)
{
    return qFloor(layout.paintRect(QPageLayout::Point).width() * kTwipsPerPoint);
}

// Why a system printer cannot take a job now: no reason when it can.
struct PrinterProblem {
    QString reason;
    // The queue is there and answers, but takes no new jobs.
    bool refusesJobs = false;
};

// How long the service waits for one question to the print system: the
// print system's own requests give up after three seconds without an
// answer, Qt's wait for a minute or without end.
constexpr std::chrono::milliseconds kPrintSystemBound(5000);

const QString kNoAnswer = QStringLiteral("the print service does not answer");

PrinterProblem problemWithPrinter(const QString& name)
{
    if (!CupsQueue::schedulerAnswers())
        return { kNoAnswer };
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return {
            QStringLiteral("the printer %1 is not installed or the print service is not running").arg(name)
        };
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return { QStringLiteral("the printer %1 is stopped").arg(name) };
    if (!CupsQueue::acceptsJobs(name))
        return { QStringLiteral("the printer %1 does not accept jobs").arg(name), true };
    return {};
}

// The system's printers, asked off the window's thread: a print system
// that gives no answer in time is silent.
CupsQueue::SystemPrinters askSystemPrinters()
{
    using Answer = CupsQueue::SystemPrinters;
    return waitOffThread<Answer>(CupsQueue::systemPrinters, kPrintSystemBound)
        .value_or(Answer { Answer::Service::Silent, {}, {} });
}

} // namespace

QtPrinterService::QtPrinterService() { m_font.setPointSizeF(12); }

QtPrinterService::~QtPrinterService() = default;

QStringList QtPrinterService::printerNames() const { return listed(askSystemPrinters().names); }

const QStringList& QtPrinterService::listed(QStringList systemNames) const
{
    systemNames.append(kPdfPrinterName);
    m_listed = std::move(systemNames);
    return *m_listed;
}

int QtPrinterService::currentPrinter() const
{
    const QStringList names = printerNames();
    if (current().isPdf)
        return int(names.size()) - 1;
    return int(names.indexOf(current().name));
}

QString QtPrinterService::currentPrinterName() const { return current().name; }

void QtPrinterService::setCurrentPrinter(int index)
{
    const QStringList names = m_listed ? *m_listed : printerNames();
    if (index < 0 || index >= names.size())
        return;
    m_current = Current { names[index], index == names.size() - 1, true };
}

void QtPrinterService::lookUpPrinters(QObject* context, std::function<void(const PrinterChoices&)> found)
{
    found({ listed({}), QString(), PrinterChoices::PrintSystem::Asked });
    // The answer comes back through the application object, which outlives
    // the service; it reaches the service and the caller only if both are
    // still there.
    const QPointer<QObject> receiver(context);
    const QPointer<QObject> service(&m_answers);
    runOffThread([this, receiver, service, found] {
        const CupsQueue::SystemPrinters answer = CupsQueue::systemPrinters();
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application,
                [this, receiver, service, found, answer] {
                    if (!service)
                        return;
                    const PrinterChoices choices = takeAnswer(answer);
                    if (receiver)
                        found(choices);
                },
                Qt::QueuedConnection);
        }
    });
}

PrinterChoices QtPrinterService::takeAnswer(const CupsQueue::SystemPrinters& answer)
{
    using Service = CupsQueue::SystemPrinters::Service;
    // Without an answer the current printer stays as it was; asking for it
    // here would wait on the silent system again.
    if (answer.service == Service::Silent)
        return { listed({}), m_current ? m_current->name : kPdfPrinterName,
            PrinterChoices::PrintSystem::Silent };
    if (!m_current || !m_current->chosen) {
        m_current = answer.defaultName.isEmpty() ? Current { kPdfPrinterName, true }
                                                 : Current { answer.defaultName, false };
    }
    const PrinterChoices::PrintSystem system = answer.service == Service::Answered
        ? PrinterChoices::PrintSystem::Answered
        : PrinterChoices::PrintSystem::Missing;
    return { listed(answer.names), answer.defaultName.isEmpty() ? kPdfPrinterName : answer.defaultName,
        system };
}

bool QtPrinterService::printsToFileForLackOfPrinter() const { return current().isPdf && !current().chosen; }

const QtPrinterService::Current& QtPrinterService::current() const
{
    if (!m_current) {
        const QString name = askSystemPrinters().defaultName;
        m_current = name.isEmpty() ? Current { kPdfPrinterName, true } : Current { name, false };
    }
    return *m_current;
}

QStringList QtPrinterService::fonts() const
{
    QStringList names = QFontDatabase::families();
    for (const QString& alias : { QStringLiteral("Courier New"), QStringLiteral("Courier") }) {
        if (!names.contains(alias) && QFontInfo(QFont(alias)).fixedPitch())
            names.append(alias);
    }
    return names;
}

void QtPrinterService::setDocumentName(const QString& name) { m_documentName = name; }

bool QtPrinterService::setFontName(const QString& name)
{
    if (!fonts().contains(name))
        return fail(QStringLiteral("the printer has no font %1").arg(name));
    m_font.setFamily(name);
    return true;
}

bool QtPrinterService::setFontSize(double points)
{
    if (!(points > 0))
        return fail(QStringLiteral("the font size %1 is not a size").arg(points));
    m_font.setPointSizeF(points);
    return true;
}

bool QtPrinterService::setFontBold(bool bold)
{
    m_font.setBold(bold);
    return true;
}

bool QtPrinterService::setPosition(int xTwips, int yTwips)
{
    m_xTwips = xTwips;
    m_yTwips = yTwips;
    return true;
}

bool QtPrinterService::setX(int xTwips)
{
    m_xTwips = xTwips;
    return true;
}

bool QtPrinterService::printLine(const QString& text)
{
    if (m_waiting)
        return stillSending();
    if (!m_device && !startDocument())
        return false;
    const QFontMetricsF metrics(m_font, m_device.get());
    double top = (m_yTwips - m_pageTopTwips) * m_devicePerTwip;
    if (top < 0)
        return fail(QStringLiteral("the print position lies on a page that is already full"));
    if (top > 0 && top + metrics.height() > m_device->height()) {
        m_pages.append(QList<Line>());
        m_pageTopTwips = m_yTwips;
        top = 0;
    }
    m_pages.last().append({ m_font, QPointF(m_xTwips * m_devicePerTwip, top + metrics.ascent()), text });
    m_xTwips = 0;
    m_yTwips += metrics.lineSpacing() / m_devicePerTwip;
    return true;
}

bool QtPrinterService::endDocument()
{
    if (m_waiting)
        return stillSending();
    if (!m_device && !startDocument())
        return false;
    const bool sent = sendDocument();
    m_device.reset();
    m_pdfBytes.reset();
    m_pages.clear();
    return sent;
}

QString QtPrinterService::errorString() const { return m_error; }

int QtPrinterService::printableWidthTwips()
{
    // The page being collected, or else the page the next document takes.
    if (m_device)
        return printableWidthOf(m_device->pageLayout());
    if (current().isPdf)
        return printableWidthOf(pdfPageLayout());
    m_refused = false;
    if (m_waiting)
        return stillSending(), 0;
    const QString name = current().name;
    struct Width {
        PrinterProblem problem;
        int twips = 0;
    };
    const Width width = waitForPrintSystem<Width>([name] {
        const PrinterProblem problem = problemWithPrinter(name);
        return Width { problem, problem.reason.isEmpty() ? printableWidthOf(systemPageLayout(name)) : 0 };
    }).value_or(Width { { kNoAnswer } });
    if (!width.problem.reason.isEmpty())
        return fail(width.problem.reason, width.problem.refusesJobs), 0;
    return width.twips;
}

double QtPrinterService::textWidthTwips(
    const QString& text, const QString& font, double points, bool bold) const
{
    QFont measured = m_font;
    measured.setFamily(font);
    measured.setPointSizeF(points);
    measured.setBold(bold);
    // Measured at 1200 dots per inch, as finely as the pages are printed,
    // where hinting no longer rounds the advances of the characters.
    constexpr double kDotsPerInch = 1200.0;
    QImage page(1, 1, QImage::Format_Mono);
    page.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
    page.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
    return QFontMetricsF(measured, &page).horizontalAdvance(text) * kTwipsPerInch / kDotsPerInch;
}

bool QtPrinterService::startDocument()
{
    m_error.clear();
    m_refused = false;
    m_lastPdfFile.clear();
    if (!(current().isPdf ? startPdfDocument() : startPrinterDocument()))
        return false;
    m_pages = { {} };
    m_pageTopTwips = 0;
    return true;
}

bool QtPrinterService::startPdfDocument()
{
    m_pdfBytes = std::make_unique<QBuffer>();
    m_pdfBytes->open(QIODevice::WriteOnly);
    auto writer = std::make_unique<QPdfWriter>(m_pdfBytes.get());
    writer->setResolution(kPdfDotsPerInch);
    writer->setPageLayout(pdfPageLayout());
    writer->setTitle(m_documentName);
    m_devicePerTwip = writer->resolution() / kTwipsPerInch;
    m_device = std::move(writer);
    return true;
}

// Qt's printer asks the print system as it is made: made off the window's
// thread, as every question to the system printers is.
bool QtPrinterService::startPrinterDocument()
{
    struct Opened {
        PrinterProblem problem;
        std::unique_ptr<QPrinter> printer;
    };
    const QString name = current().name;
    const QString documentName = m_documentName;
    Opened opened = waitForPrintSystem<Opened>([name, documentName] {
        if (PrinterProblem problem = problemWithPrinter(name); !problem.reason.isEmpty())
            return Opened { problem, nullptr };
        auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        if (printer->printerName() != name)
            return Opened { { QStringLiteral("the printer %1 cannot be opened").arg(name) }, nullptr };
        printer->setPageLayout(systemPageLayout(name));
        printer->setDocName(documentName);
        return Opened { {}, std::move(printer) };
    }).value_or(Opened { { kNoAnswer }, nullptr });
    if (!opened.printer)
        return fail(opened.problem.reason, opened.problem.refusesJobs);
    m_devicePerTwip = opened.printer->resolution() / kTwipsPerInch;
    m_device = std::move(opened.printer);
    return true;
}

bool QtPrinterService::sendDocument() { return current().isPdf ? sendPdfDocument() : sendPrinterDocument(); }

bool QtPrinterService::sendPdfDocument()
{
    // Without a working folder (it was removed while the program runs) the
    // file has no place: it must not land in another folder instead.
    const QString folder = QDir::currentPath();
    if (folder.isEmpty())
        return fail(QStringLiteral("the working folder no longer exists"));
    if (!paintPages(*m_device, m_pages))
        return fail(QStringLiteral("the PDF of the page could not be made"));
    QString error;
    const QString file
        = writeNewFile(folder, pdfBaseName(), QStringLiteral(".pdf"), m_pdfBytes->data(), error);
    if (file.isEmpty())
        return fail(error);
    m_lastPdfFile = file;
    return true;
}

// The page goes to the print system on a thread of its own, which takes
// the printer and the pages with it: a print system that gives no answer
// in time leaves the print failed, and the page is not sent later unless
// the print system was already taking it.
bool QtPrinterService::sendPrinterDocument()
{
    const QString name = current().name;
    const std::shared_ptr<QPagedPaintDevice> device(std::move(m_device));
    const QList<QList<Line>> pages = m_pages;
    const auto givenUp = std::make_shared<std::atomic<bool>>(false);
    const std::optional<PrinterProblem> answer = waitForPrintSystem<PrinterProblem>(
        [name, device, pages, givenUp] {
            if (PrinterProblem before = problemWithPrinter(name); !before.reason.isEmpty() || *givenUp)
                return before;
            if (!paintPages(*device, pages))
                return PrinterProblem { QStringLiteral("the printer %1 could not print the page").arg(name) };
            if (const QString refusal = CupsQueue::lastRequestError(); !refusal.isEmpty())
                return PrinterProblem {
                    QStringLiteral("the printer %1 refused the document: %2").arg(name, refusal), true
                };
            PrinterProblem after = problemWithPrinter(name);
            if (!after.reason.isEmpty())
                after.reason += QStringLiteral(" and the document may be lost");
            return after;
        });
    *givenUp = !answer;
    const PrinterProblem problem
        = answer.value_or(PrinterProblem { kNoAnswer + QStringLiteral(" and the document may be lost") });
    return problem.reason.isEmpty() || fail(problem.reason, problem.refusesJobs);
}

template <typename Result>
std::optional<Result> QtPrinterService::waitForPrintSystem(std::function<Result()> work)
{
    m_waiting = true;
    std::optional<Result> result = waitOffThread<Result>(std::move(work), kPrintSystemBound);
    m_waiting = false;
    return result;
}

// Draws the pages collected on the document's device and ends it.
bool QtPrinterService::paintPages(QPagedPaintDevice& device, const QList<QList<Line>>& pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        for (const Line& line : std::as_const(pages[page])) {
            painter.setFont(line.font);
            painter.drawText(line.baseline, line.text);
        }
    }
    return painter.end();
}

// A print started while the print system is asked for the one before
// fails, leaving that one as it is.
bool QtPrinterService::stillSending()
{
    m_error = QStringLiteral("the printer is still busy with the print before");
    m_refused = false;
    return false;
}

bool QtPrinterService::fail(const QString& reason, bool refused)
{
    m_error = reason;
    m_refused = refused;
    m_device.reset();
    m_pdfBytes.reset();
    m_pages.clear();
    return false;
}

// The document's name and the time, with only characters that every file
// system takes.
QString QtPrinterService::pdfBaseName() const
{
    static const QRegularExpression unsafe(QStringLiteral("[^\\w -]"));
    return QString(m_documentName).replace(unsafe, QStringLiteral("_")) + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}
