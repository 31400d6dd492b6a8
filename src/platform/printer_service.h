// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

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
    virtual void setCurrentPrinter(int index) = 0;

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
