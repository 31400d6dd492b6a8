// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/capitals.h"
#include "platform/printer_service.h"

// The printer as the letters chosen in the settings print: in capitals
// every line the report and the worksheets print goes to the printer in
// capital letters (see inCapitals), and is measured so, save the measures
// of a line printed in pieces, which keep the case of their unit symbols;
// as written, everything goes to the printer as it is.
class LetteredPrinterService final : public PrinterService {
public:
    // The printer must outlive this one.
    explicit LetteredPrinterService(PrinterService& printer)
        : m_printer(printer)
    {
    }

    void setCapitals(bool capitals) { m_capitals = capitals; }

    [[nodiscard]] bool printLine(const QString& text) override { return m_printer.printLine(lettered(text)); }
    [[nodiscard]] bool printPieces(const QList<LinePiece>& pieces) override
    {
        QList<LinePiece> lettered = pieces;
        for (LinePiece& piece : lettered) {
            if (!piece.measures)
                piece.text = this->lettered(piece.text);
        }
        return m_printer.printPieces(lettered);
    }
    double textWidthTwips(const QString& text, const QString& font, double points, bool bold) const override
    {
        return m_printer.textWidthTwips(lettered(text), font, points, bold);
    }

    QStringList printerNames() const override { return m_printer.printerNames(); }
    int currentPrinter() const override { return m_printer.currentPrinter(); }
    QString currentPrinterName() const override { return m_printer.currentPrinterName(); }
    void setCurrentPrinter(int index) override { m_printer.setCurrentPrinter(index); }
    void lookUpPrinters(QObject* context, std::function<void(const PrinterChoices&)> found) override
    {
        m_printer.lookUpPrinters(context, std::move(found));
    }
    QStringList fonts() const override { return m_printer.fonts(); }
    void setDocumentName(const QString& name) override { m_printer.setDocumentName(name); }
    [[nodiscard]] bool setFontName(const QString& name) override { return m_printer.setFontName(name); }
    [[nodiscard]] bool setFontSize(double points) override { return m_printer.setFontSize(points); }
    [[nodiscard]] bool setFontBold(bool bold) override { return m_printer.setFontBold(bold); }
    [[nodiscard]] bool setPosition(int xTwips, int yTwips) override
    {
        return m_printer.setPosition(xTwips, yTwips);
    }
    [[nodiscard]] bool setX(int xTwips) override { return m_printer.setX(xTwips); }
    [[nodiscard]] bool endDocument() override { return m_printer.endDocument(); }
    QString errorString() const override { return m_printer.errorString(); }
    QString lastPdfFile() const override { return m_printer.lastPdfFile(); }
    bool printsToFileForLackOfPrinter() const override { return m_printer.printsToFileForLackOfPrinter(); }
    bool lastDocumentRefused() const override { return m_printer.lastDocumentRefused(); }
    int printableWidthTwips() override { return m_printer.printableWidthTwips(); }

private:
    QString lettered(const QString& text) const { return m_capitals ? inCapitals(text) : text; }

    PrinterService& m_printer;
    bool m_capitals = false;
};
