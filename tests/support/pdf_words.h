// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What pdftotext and pdffonts read back from a PDF the program printed.

struct PdfWord {
    int page;
    // The top-left corner of the word and its right edge, in points from the
    // top-left corner of its page.
    double x;
    double y;
    double right;
    QString text;
};

// Every word of the document, page by page, in reading order.
QList<PdfWord> wordsOf(const QString& pdf);

// The names of the fonts the document embeds.
QStringList fontsOf(const QString& pdf);
