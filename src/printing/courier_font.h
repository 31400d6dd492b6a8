// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class PrinterService;

// The first font of the current printer, in the printer's own order, named
// exactly "Courier New" or "Courier"; an empty text when there is none.
QString CercaFontCourier(const PrinterService& printer);
