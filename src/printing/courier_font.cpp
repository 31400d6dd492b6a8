// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/courier_font.h"

#include "platform/printer_service.h"

// The comparison is case-sensitive and takes whole names, so a longer name that starts with
// "Courier" is passed over.
QString CercaFontCourier(const PrinterService& printer)
{
    for (const QString& name : printer.fonts()) {
        if (name == QLatin1String("Courier New") || name == QLatin1String("Courier"))
            return name;
    }
    return {};
}
