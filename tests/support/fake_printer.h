// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer_service.h"

#include <functional>
#include <utility>

// A printer that records every operation as one line of text, so a test
// can compare the whole sequence of a print:
//   "font Courier New", "size 10", "bold 1", "pos 1000 2000", "x 1000",
//   "print <text> @1000,2000", "end".
// failAt makes the operation with that number (1 = the first recorded
// operation) and every later one fail, as a printer that goes away would,
// or, with `refuses`, as a printer that refuses the document. The fake is
// a printer of the system: no document becomes a file.
class FakePrinter final : public PrinterService {
public:
    struct Printer {
        QString name;
        QStringList fonts;
    };

    QList<Printer> printers { { QStringLiteral("Fake"),
        { QStringLiteral("Arial"), QStringLiteral("Courier New") } } };
    int current = 0;
    QStringList operations;
    int failAt = 0;
    bool refuses = false;
    QString documentName;
    // How the print system answers the printer look-ups: a silent one
    // names no default.
    PrinterChoices::PrintSystem system = PrinterChoices::PrintSystem::Answered;

    QStringList printerNames() const override;
    int currentPrinter() const override { return current; }
    QString currentPrinterName() const override;
    void setCurrentPrinter(int index) override { current = index; }
    // With answersLater, a look-up first gives the last printer alone, as
    // a print system still being asked does, and the rest only when the
    // test calls answerLookUp().
    bool answersLater = false;
    void lookUpPrinters(QObject*, std::function<void(const PrinterChoices&)> found) override
    {
        m_pendingLookUp = std::move(found);
        if (answersLater)
            m_pendingLookUp(
                { printerNames().mid(printerNames().size() - 1), {}, PrinterChoices::PrintSystem::Asked });
        else
            answerLookUp();
    }
    void answerLookUp()
    {
        const bool silent = system == PrinterChoices::PrintSystem::Silent;
        if (const auto found = std::exchange(m_pendingLookUp, {}))
            found({ printerNames(), silent ? QString() : currentPrinterName(), system });
    }
    QStringList fonts() const override;
    void setDocumentName(const QString& name) override { documentName = name; }

    bool setFontName(const QString& name) override;
    bool setFontSize(double points) override;
    bool setFontBold(bool bold) override;
    bool setPosition(int xTwips, int yTwips) override;
    bool setX(int xTwips) override;
    bool printLine(const QString& text) override;
    bool endDocument() override;
    QString errorString() const override;
    QString lastPdfFile() const override { return {}; }
    bool printsToFileForLackOfPrinter() const override { return false; }
    bool lastDocumentRefused() const override { return refuses && attempts >= failAt && failAt > 0; }

    // The printable width of an A4 page inside margins of 10 points; a text
    // is as wide as Courier prints it, 0.6 of the size a character.
    int printableWidth = 11505;
    int printableWidthTwips() override { return printableWidth; }
    double textWidthTwips(const QString& text, const QString& font, double points, bool bold) const override;

    // Every operation asked for, the failed ones included: a print that
    // stops at its first failure has asked for exactly failAt operations.
    int attempts = 0;

    // The printed texts only, in order.
    QStringList printedTexts() const;

private:
    bool record(const QString& operation);

    std::function<void(const PrinterChoices&)> m_pendingLookUp;
    double m_size = 12.0;
    int m_x = 0;
    int m_y = 0;
};
