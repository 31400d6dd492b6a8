// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"
#include "platform/service_modules.h"

#include <QObject>

// The printing module: the printers of Qt's printing and CUPS, opened by
// LoadedPrinterService.
class QtPrintingModule final : public QObject, public PrinterServiceModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID COMPONI_PRINTING_MODULE_IID)
    Q_INTERFACES(PrinterServiceModule)

public:
    std::unique_ptr<PrinterService> createPrinterService() override
    {
        return std::make_unique<QtPrinterService>();
    }
};

#include "qt_printing_module.moc"
