#include "platform/qt_printer_service.h"

#include "platform/cups_queue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QtMath>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

// The page of a document: the paper a system printer is set up for, A4 on
// the PDF printer, portrait inside margins of 10 points.
QPageLayout pageLayoutOn(const QPageSize& paper)
{
    return { paper, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point };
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

// Why a system printer cannot take a job now, or an empty text.
QString problemWithPrinter(const QString& name)
{
    if (!CupsQueue::schedulerAnswers())
        return QStringLiteral("the print service does not answer");
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return QStringLiteral("the printer %1 is not installed or the print service is not running")
            .arg(name);
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return QStringLiteral("the printer %1 is stopped").arg(name);
    if (!CupsQueue::acceptsJobs(name))
        return QStringLiteral("the printer %1 does not accept jobs").arg(name);
    return {};
}

} // namespace

QtPrinterService::QtPrinterService() { m_font.setPointSizeF(12); }

QtPrinterService::~QtPrinterService() = default;

QStringList QtPrinterService::printerNames() const
{
    QStringList names = CupsQueue::schedulerAnswers() ? QPrinterInfo::availablePrinterNames() : QStringList();
    names.append(kPdfPrinterName);
    return names;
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
    const QStringList names = printerNames();
    if (index < 0 || index >= names.size())
        return;
    m_current = Current { names[index], index == names.size() - 1 };
}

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
    if (!m_printer && !startDocument())
        return false;
    const double devicePerTwip = m_printer->resolution() / kTwipsPerInch;
    const QFontMetricsF metrics(m_font, m_printer.get());
    double top = (m_yTwips - m_pageTopTwips) * devicePerTwip;
    if (top < 0)
        return fail(QStringLiteral("the print position lies on a page that is already full"));
    if (top > 0 && top + metrics.height() > m_printer->height()) {
        m_pages.append(QList<Line>());
        m_pageTopTwips = m_yTwips;
        top = 0;
    }
    m_pages.last().append({ m_font, QPointF(m_xTwips * devicePerTwip, top + metrics.ascent()), text });
    m_xTwips = 0;
    m_yTwips += metrics.lineSpacing() / devicePerTwip;
    return true;
}

bool QtPrinterService::endDocument()
{
    if (!m_printer && !startDocument())
        return false;
    const bool sent = sendDocument();
    m_printer.reset();
    m_pages.clear();
    return sent;
}

QString QtPrinterService::errorString() const { return m_error; }

int QtPrinterService::printableWidthTwips()
{
    // The page being collected, or else the page the next document takes.
    if (m_printer)
        return printableWidthOf(m_printer->pageLayout());
    if (current().isPdf)
        return printableWidthOf(pdfPageLayout());
    if (const QString problem = problemWithPrinter(current().name); !problem.isEmpty()) {
        m_error = problem;
        return 0;
    }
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
    std::unique_ptr<QPrinter> printer;
    if (current().isPdf) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageLayout(pdfPageLayout());
    } else {
        if (const QString problem = problemWithPrinter(current().name); !problem.isEmpty())
            return fail(problem);
        printer
            = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(current().name), QPrinter::HighResolution);
        if (printer->printerName() != current().name)
            return fail(QStringLiteral("the printer %1 cannot be opened").arg(current().name));
        printer->setPageLayout(systemPageLayout(current().name));
    }
    printer->setDocName(m_documentName);
    m_printer = std::move(printer);
    m_pages = { {} };
    m_pageTopTwips = 0;
    return true;
}

bool QtPrinterService::sendDocument()
{
    QString pdfFile;
    if (current().isPdf) {
        pdfFile = reservePdfFile();
        if (pdfFile.isEmpty())
            return fail(QStringLiteral("no new PDF file can be written in %1").arg(QDir::currentPath()));
        m_printer->setOutputFileName(pdfFile);
    } else if (const QString problem = problemWithPrinter(current().name); !problem.isEmpty()) {
        return fail(problem);
    }

    QPainter painter;
    const bool painted = painter.begin(m_printer.get()) && paintPages(painter);
    const bool ended = painter.isActive() && painter.end();
    if (!painted || !ended) {
        if (!pdfFile.isEmpty())
            QFile::remove(pdfFile);
        return fail(QStringLiteral("the printer %1 could not print the page").arg(current().name));
    }

    if (current().isPdf) {
        if (QFileInfo(pdfFile).size() == 0)
            return fail(QStringLiteral("the PDF file %1 stayed empty").arg(pdfFile));
        m_lastPdfFile = pdfFile;
        return true;
    }
    if (const QString refusal = CupsQueue::lastRequestError(); !refusal.isEmpty())
        return fail(QStringLiteral("the printer %1 refused the document: %2").arg(current().name, refusal));
    if (const QString problem = problemWithPrinter(current().name); !problem.isEmpty())
        return fail(problem + QStringLiteral(" and the document may be lost"));
    return true;
}

bool QtPrinterService::paintPages(QPainter& painter)
{
    for (qsizetype page = 0; page < m_pages.size(); ++page) {
        if (page > 0 && !m_printer->newPage())
            return false;
        for (const Line& line : std::as_const(m_pages[page])) {
            painter.setFont(line.font);
            painter.drawText(line.baseline, line.text);
        }
    }
    return true;
}

bool QtPrinterService::fail(const QString& reason)
{
    m_error = reason;
    m_printer.reset();
    m_pages.clear();
    return false;
}

// A file of the working folder named after the document and the time,
// created empty here so that no earlier file is ever overwritten.
QString QtPrinterService::reservePdfFile()
{
    static const QRegularExpression unsafe(QStringLiteral("[^\\w -]"));
    const QString base = QString(m_documentName).replace(unsafe, QStringLiteral("_")) + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QDir folder = QDir::current();
    for (int copy = 1; copy < 1000; ++copy) {
        const QString name = copy == 1 ? base : base + QStringLiteral("_%1").arg(copy);
        QFile file(folder.absoluteFilePath(name + QStringLiteral(".pdf")));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        if (!file.exists())
            return {};
    }
    return {};
}
