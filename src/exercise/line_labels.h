// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The words of the exercise lines (the series log and the worksheet
// copies). Everything else such a line holds is measures: coefficients,
// unit symbols, numbers, the dots of a blank and the marks of an answer.
inline const QString kSecondsLabel = QStringLiteral("(sec.");
inline const QString kUncheckedLabel = QStringLiteral("non verificato");
inline const QString kAnswerLabel = QStringLiteral("(R.");
inline const QStringList kLineLabels { kSecondsLabel, kUncheckedLabel, kAnswerLabel };
