// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The author's addresses shown by the about window.
inline const QString kAuthorSite = QStringLiteral("www.example.org/componi");
inline const QString kAuthorEmail = QStringLiteral("componi@example.org");
