#pragma once

#include <QString>

class PrinterService;

// The message every print shows when the current printer has no Courier.
inline const QString kMessaggioFontCourier = QStringLiteral("Devi installare il font Courier o il font Courier New");

// The first font of the current printer, in the printer's own order, named
// exactly "Courier New" or "Courier"; an empty text when there is none.
QString CercaFontCourier(const PrinterService& printer);
