// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// What a look-up of the printers found (PrinterService::lookUpPrinters).
struct PrinterChoices {
    enum class PrintSystem {
        // Asked, no answer yet: `names` holds the printers that need none.
        Asked,
        Answered,
        // There is no print system to ask.
        Missing,
        // The print system took the question and gave no answer in time.
        Silent,
    };
    // Every printer, as printerNames() gives them.
    QStringList names;
    // The printer the system names as its default, or the one that stands
    // in for it when there is none; empty while the system is asked.
    QString defaultPrinter;
    PrintSystem system = PrintSystem::Answered;
};

// A piece of a line to print: words, which a print in capitals letters, or
// measures (numbers, unit symbols, the dots and marks of an exercise), which
// print as they are written, since the case of a unit symbol is its meaning.
struct LinePiece {
    QString text;
    bool measures = false;
};

// The printers of the machine and the one page being printed on the
// current printer. Every operation that can fail says so: a false result
// means the operation did not happen, and errorString() tells why.
// Positions are twips from the top-left corner of the printable area.
// A failed operation abandons the document being printed: nothing of it is
// sent, and the next operation starts a new document.
class PrinterService {
public:
    virtual ~PrinterService() = default;

    // Device names of the installed printers, in a stable order.
    virtual QStringList printerNames() const = 0;
    // Index into printerNames() of the printer every print goes to, or -1.
    virtual int currentPrinter() const = 0;
    virtual QString currentPrinterName() const = 0;
    // Makes a printer current: `index` counts in the names the last
    // printerNames() or look-up gave.
    virtual void setCurrentPrinter(int index) = 0;

    // Looks the printers up again without waiting for the print system.
    // `found` is called on the calling thread: once or more, the last time
    // with the system's answer (or the news that it gave none), never once
    // `context` is gone. A print system that may hang is asked on another
    // thread: the first call then comes at once, with the printers that
    // need no print system, and the system's answer follows. Until a
    // printer is chosen with setCurrentPrinter(), an answer's default
    // printer becomes the current one. This default asks at once.
    virtual void lookUpPrinters(QObject* context, std::function<void(const PrinterChoices&)> found)
    {
        Q_UNUSED(context);
        found({ printerNames(), currentPrinterName(), PrinterChoices::PrintSystem::Answered });
    }

    // Font names of the current printer, in the printer's own order.
    virtual QStringList fonts() const = 0;

    // The name of the documents printed from now on: the job title on a
    // spooler, the start of the file name on the PDF printer.
    virtual void setDocumentName(const QString& name) = 0;

    [[nodiscard]] virtual bool setFontName(const QString& name) = 0;
    [[nodiscard]] virtual bool setFontSize(double points) = 0;
    [[nodiscard]] virtual bool setFontBold(bool bold) = 0;
    [[nodiscard]] virtual bool setPosition(int xTwips, int yTwips) = 0;
    [[nodiscard]] virtual bool setX(int xTwips) = 0;
    // Prints at the position; then x goes back to the left edge and y down
    // by one line height of the current font. Starts the page if needed.
    [[nodiscard]] virtual bool printLine(const QString& text) = 0;
    // Prints the pieces one after the other as one line, as printLine does.
    [[nodiscard]] virtual bool printPieces(const QList<LinePiece>& pieces)
    {
        QString line;
        for (const LinePiece& piece : pieces)
            line += piece.text;
        return printLine(line);
    }
    // Sends the page; the next print starts a new document.
    [[nodiscard]] virtual bool endDocument() = 0;

    virtual QString errorString() const = 0;

    // The file the last document sent went into, when the current printer
    // writes files instead of sending pages to a printer of the system; an
    // empty text after a page sent to a system printer, or a failure.
    virtual QString lastPdfFile() const = 0;
    // True when prints become files only because the system offers no
    // printer to take them: none was chosen, and the system has no default.
    virtual bool printsToFileForLackOfPrinter() const = 0;
    // True when the last failure was the printer refusing the document.
    virtual bool lastDocumentRefused() const = 0;

    // The width of the current printer's printable area, and how wide a
    // text prints there in a font; neither starts nor changes a document.
    // The width is 0 when the printer cannot be reached; errorString() then
    // tells why.
    virtual int printableWidthTwips() = 0;
    virtual double textWidthTwips(
        const QString& text, const QString& font, double points, bool bold) const = 0;
};
