// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_words.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// Runs poppler's command-line tools on a PDF and picks words and font names out of their text
// output. A tool that fails is only warned about, and whatever it printed is still parsed, so a
// test usually sees an empty list instead of an error.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QList<PdfWord> wordsOf(const QString& pdf)
{
    // One pattern matches both tags, so the matches come in document order and a word gets the
    // number of the page tag last seen.
    static const QRegularExpression pageOrWord(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    const QString html
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    for (const QRegularExpressionMatch& m : pageOrWord.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page")))
            ++page;
        else
            words.append({ page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                m.captured(4) });
    }
    return words;
}

QStringList fontsOf(const QString& pdf)
{
    QStringList names;
    const QStringList rows
        = run(QStringLiteral("pdffonts"), { pdf }).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two rows are the column titles and the dashes under them; with fewer rows mid()
    // gives an empty list.
    for (const QString& row : rows.mid(2))
        names.append(row.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
    return names;
}
