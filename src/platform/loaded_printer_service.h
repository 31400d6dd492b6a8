// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/service_module_loader.h"
#include "platform/service_modules.h"

// The printers through the printing module (Qt's printing and CUPS),
// opened at the first call, so that starting the program loads no print
// library. Without the module, missing or unloadable, the machine has no
// printer: the list is empty, no printer is current, no font is there and
// every print fails, telling why.
class LoadedPrinterService final : public PrinterService {
public:
    explicit LoadedPrinterService(QStringList moduleFolders);

    QStringList printerNames() const override;
    int currentPrinter() const override;
    QString currentPrinterName() const override;
    void setCurrentPrinter(int index) override;
    void lookUpPrinters(QObject* context, std::function<void(const PrinterChoices&)> found) override;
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
    QString lastPdfFile() const override;
    bool printsToFileForLackOfPrinter() const override;
    bool lastDocumentRefused() const override;
    int printableWidthTwips() override;
    double textWidthTwips(const QString& text, const QString& font, double points, bool bold) const override;

private:
    PrinterService* service() const { return m_service.get(); }

    mutable ServiceFromModule<PrinterService, PrinterServiceModule> m_service;
};
