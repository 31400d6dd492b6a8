// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/loaded_printer_service.h"

// Forwards printer operations to the service that the printing module makes, and answers as a
// machine without a printer when there is none. The constructor hands over the module's file name,
// folders and factory function; service() then gives the module's object or null, and even a const
// query may be the call that opens it. Each method checks for null itself, so callers need not.
LoadedPrinterService::LoadedPrinterService(QStringList moduleFolders)
    : m_service(kPrintingModuleFile, std::move(moduleFolders), &PrinterServiceModule::createPrinterService)
{
}

QStringList LoadedPrinterService::printerNames() const
{
    return service() ? service()->printerNames() : QStringList();
}

int LoadedPrinterService::currentPrinter() const { return service() ? service()->currentPrinter() : -1; }

QString LoadedPrinterService::currentPrinterName() const
{
    return service() ? service()->currentPrinterName() : QString();
}

void LoadedPrinterService::setCurrentPrinter(int index)
{
    if (service())
        service()->setCurrentPrinter(index);
}

// Without the module the base version is called by its qualified name, which keeps the call from
// coming back here; it reads this object's empty printer list and name and calls `found` once,
// before returning.
void LoadedPrinterService::lookUpPrinters(QObject* context, std::function<void(const PrinterChoices&)> found)
{
    if (service())
        service()->lookUpPrinters(context, std::move(found));
    else
        PrinterService::lookUpPrinters(context, std::move(found));
}

QStringList LoadedPrinterService::fonts() const { return service() ? service()->fonts() : QStringList(); }

void LoadedPrinterService::setDocumentName(const QString& name)
{
    if (service())
        service()->setDocumentName(name);
}

// With no service the && stops before the call, and the operation counts as failed.
bool LoadedPrinterService::setFontName(const QString& name)
{
    return service() && service()->setFontName(name);
}

bool LoadedPrinterService::setFontSize(double points) { return service() && service()->setFontSize(points); }

bool LoadedPrinterService::setFontBold(bool bold) { return service() && service()->setFontBold(bold); }

bool LoadedPrinterService::setPosition(int xTwips, int yTwips)
{
    return service() && service()->setPosition(xTwips, yTwips);
}

bool LoadedPrinterService::setX(int xTwips) { return service() && service()->setX(xTwips); }

bool LoadedPrinterService::printLine(const QString& text) { return service() && service()->printLine(text); }

bool LoadedPrinterService::endDocument() { return service() && service()->endDocument(); }

// service() is evaluated first, so the module has been tried before the loader's error is read.
QString LoadedPrinterService::errorString() const
{
    return service() ? service()->errorString() : QStringLiteral("no printer: %1").arg(m_service.error());
}

QString LoadedPrinterService::lastPdfFile() const { return service() ? service()->lastPdfFile() : QString(); }

bool LoadedPrinterService::printsToFileForLackOfPrinter() const
{
    return service() && service()->printsToFileForLackOfPrinter();
}

// A missing module is not a printer refusing a document, so the answer is then false.
bool LoadedPrinterService::lastDocumentRefused() const
{
    return service() && service()->lastDocumentRefused();
}

int LoadedPrinterService::printableWidthTwips() { return service() ? service()->printableWidthTwips() : 0; }

double LoadedPrinterService::textWidthTwips(
    const QString& text, const QString& font, double points, bool bold) const
{
    return service() ? service()->textWidthTwips(text, font, points, bold) : 0.0;
}
