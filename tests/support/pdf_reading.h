#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What poppler's tools read back from a printed PDF.
struct PdfWord {
    int page;
    double x;
    double y;
    QString text;
};

// The words of a PDF with the top-left corner of each, in points from the
// top-left corner of its page (pages counted from 1), as pdftotext gives them.
QList<PdfWord> pdfWords(const QString& pdf);

// The names of the fonts embedded in a PDF, as pdffonts lists them.
QStringList pdfFonts(const QString& pdf);
