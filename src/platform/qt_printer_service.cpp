// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"

#include "platform/cups_queue.h"
#include "platform/new_file.h"

#include <QBuffer>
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

PrinterProblem problemWithPrinter(const QString& name)
{
    if (!CupsQueue::schedulerAnswers())
        return { QStringLiteral("the print service does not answer") };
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

} // namespace

QtPrinterService::QtPrinterService() { m_font.setPointSizeF(12); }

QtPrinterService::~QtPrinterService() = default;

QStringList QtPrinterService::printerNames() const
{
    return listed(CupsQueue::schedulerAnswers() ? QPrinterInfo::availablePrinterNames() : QStringList());
}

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
    QPointer<QObject> receiver(context);
    m_lookUps.start([this, receiver, found] {
        const CupsQueue::SystemPrinters answer = CupsQueue::systemPrinters();
        QMetaObject::invokeMethod(
            &m_answers,
            [this, receiver, found, answer] {
                const PrinterChoices choices = takeAnswer(answer);
                if (receiver)
                    found(choices);
            },
            Qt::QueuedConnection);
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
        const QString name = CupsQueue::schedulerAnswers() ? QPrinterInfo::defaultPrinterName() : QString();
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
    if (!printerReady())
        return 0;
    return printableWidthOf(systemPageLayout(current().name));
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

bool QtPrinterService::startPrinterDocument()
{
    if (!printerReady())
        return false;
    auto printer
        = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(current().name), QPrinter::HighResolution);
    if (printer->printerName() != current().name)
        return fail(QStringLiteral("the printer %1 cannot be opened").arg(current().name));
    printer->setPageLayout(systemPageLayout(current().name));
    printer->setDocName(m_documentName);
    m_devicePerTwip = printer->resolution() / kTwipsPerInch;
    m_device = std::move(printer);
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
    if (!paintPages())
        return fail(QStringLiteral("the PDF of the page could not be made"));
    QString error;
    const QString file
        = writeNewFile(folder, pdfBaseName(), QStringLiteral(".pdf"), m_pdfBytes->data(), error);
    if (file.isEmpty())
        return fail(error);
    m_lastPdfFile = file;
    return true;
}

bool QtPrinterService::sendPrinterDocument()
{
    if (!printerReady())
        return false;
    if (!paintPages())
        return fail(QStringLiteral("the printer %1 could not print the page").arg(current().name));
    if (const QString refusal = CupsQueue::lastRequestError(); !refusal.isEmpty())
        return fail(
            QStringLiteral("the printer %1 refused the document: %2").arg(current().name, refusal), true);
    return printerReady(QStringLiteral(" and the document may be lost"));
}

bool QtPrinterService::printerReady(const QString& consequence)
{
    const PrinterProblem problem = problemWithPrinter(current().name);
    return problem.reason.isEmpty() || fail(problem.reason + consequence, problem.refusesJobs);
}

// Draws the pages collected on the document's device and ends it.
bool QtPrinterService::paintPages()
{
    QPainter painter;
    if (!painter.begin(m_device.get()))
        return false;
    for (qsizetype page = 0; page < m_pages.size(); ++page) {
        if (page > 0 && !m_device->newPage()) {
            painter.end();
            return false;
        }
        for (const Line& line : std::as_const(m_pages[page])) {
            painter.setFont(line.font);
            painter.drawText(line.baseline, line.text);
        }
    }
    return painter.end();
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
