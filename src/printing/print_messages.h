#pragma once

#include <QString>

// The two messages the prints show.
inline const QString kMessaggioFontCourier = QStringLiteral("Devi installare il font Courier o il font Courier New");
inline const QString kMessaggioProblemaStampa = QStringLiteral("Problema di stampa nella stampante utilizzata.");
