// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer_service.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

class QBuffer;
class QPagedPaintDevice;
namespace CupsQueue {
struct SystemPrinters;
}

// The printers of the system (the CUPS queues Qt lists), followed by a PDF
// printer that writes each document into the working folder. The PDF
// printer is current when the system has no default printer.
//
// The PDF printer never talks to the print system: its pages are drawn by
// Qt's PDF writer, which needs no spooler, so a print to a file neither
// waits for a spooler that hangs nor pays for a round trip to one. Its file
// appears only whole: written under a hidden name, checked, then given its
// own, new name; a full disk or a working folder that is gone leaves no
// file and is reported.
//
// A document is collected line by line and sent as a whole by
// endDocument(), so a print that fails half-way sends nothing. Qt reports
// a job lost by the spooler as a success; this service therefore checks the
// printer's presence, state and acceptance of jobs before and after
// sending, and reads the spooler's answer to the job. Qt waits a minute or
// without end for a spooler that hangs; so every question to the print
// system (the printer list, the default printer, a system printer's state,
// paper and page) is asked on a thread of its own, and the service waits a
// few seconds at most for its answer while the windows go on taking keys;
// a print system that gives none is treated as absent. Nothing of the PDF
// printer's goes through those threads.
//
// The printer choice looks the printers up on such a thread too, answered
// on the service's thread, and never waited for: closing the program
// while a look-up waits for the print system ends it at once.
//
// A line that would reach below the printable area starts a new page, at
// the top of which it is printed; the positions that follow keep their
// distance from it.
class QtPrinterService final : public PrinterService {
public:
    static inline const QString kPdfPrinterName = QStringLiteral("File PDF");

    QtPrinterService();
    ~QtPrinterService() override;

    QStringList printerNames() const override;
    int currentPrinter() const override;
    QString currentPrinterName() const override;
    void setCurrentPrinter(int index) override;
    void lookUpPrinters(QObject* context, std::function<void(const PrinterChoices&)> found) override;

    // The families of the installed fonts; "Courier New" and "Courier" are
    // added when fontconfig stands in for them with a fixed-pitch font
    // (Liberation Mono for Courier New on Debian), since the font database
    // never lists such aliases.
    QStringList fonts() const override;

    void setDocumentName(const QString& name) override;
    bool setFontName(const QString& name) override;
    bool setFontSize(double points) override;
    bool setFontBold(bool bold) override;
    bool setPosition(int xTwips, int yTwips) override;
    bool setX(int xTwips) override;
    bool printLine(const QString& text) override;
    bool endDocument() override;
    QString errorString() const override;
    QString lastPdfFile() const override { return m_lastPdfFile; }
    bool printsToFileForLackOfPrinter() const override;
    bool lastDocumentRefused() const override { return m_refused; }
    int printableWidthTwips() override;
    double textWidthTwips(const QString& text, const QString& font, double points, bool bold) const override;

private:
    struct Line {
        QFont font;
        QPointF baseline;
        QString text;
    };

    bool startDocument();
    bool startPdfDocument();
    bool startPrinterDocument();
    bool sendDocument();
    bool sendPdfDocument();
    bool sendPrinterDocument();
    // False, the failure recorded, when the current system printer cannot
    // take a job now; `consequence` is added to the reason.
    // Runs a question to the print system off the window's thread, and
    // waits a few seconds at most for its answer, the window going on.
    template <typename Result> std::optional<Result> waitForPrintSystem(std::function<Result()> work);
    static bool paintPages(QPagedPaintDevice& device, const QList<QList<Line>>& pages);
    bool stillSending();
    bool fail(const QString& reason, bool refused = false);
    QString pdfBaseName() const;
    // The printer names handed out now: the system's, then "File PDF".
    const QStringList& listed(QStringList systemNames) const;
    PrinterChoices takeAnswer(const CupsQueue::SystemPrinters& answer);

    struct Current {
        QString name;
        bool isPdf = false;
        // Made current by setCurrentPrinter(), not taken from the system.
        bool chosen = false;
    };
    // The current printer; the system's default is looked up on first
    // need, not when the program starts: asking the print system costs the
    // start-up several milliseconds and megabytes, and a print service that
    // hangs would hold the start window back until its answer times out.
    const Current& current() const;

    mutable std::optional<Current> m_current;
    // The names setCurrentPrinter() counts in.
    mutable std::optional<QStringList> m_listed;
    QString m_documentName = QStringLiteral("componi");
    QFont m_font;
    double m_xTwips = 0;
    double m_yTwips = 0;
    double m_pageTopTwips = 0;
    // The document being collected, null between documents: a printer of
    // the system, or the PDF writer filling m_pdfBytes, which outlives it.
    std::unique_ptr<QBuffer> m_pdfBytes;
    std::unique_ptr<QPagedPaintDevice> m_device;
    double m_devicePerTwip = 0;
    QList<QList<Line>> m_pages;
    QString m_error;
    bool m_refused = false;
    QString m_lastPdfFile;
    // A question of a print is with the print system: the window's events
    // go on meanwhile, and a new print waits for none.
    bool m_waiting = false;
    // The look-ups' answers reach the service only while this object is
    // there; the look-ups themselves are never waited for.
    QObject m_answers;
};
