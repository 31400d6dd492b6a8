// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_printer.h"

// Keeps the print calls as lines of text in `operations` and follows the print position as it
// goes. The setters, printLine() and endDocument() go through record(), which decides whether the
// call succeeds. Size and position change only after a success, so a failed call leaves the next
// line's coordinates as they were.
QStringList FakePrinter::printerNames() const
{
    QStringList names;
    for (const Printer& p : printers)
        names.append(p.name);
    return names;
}

QString FakePrinter::currentPrinterName() const
{
    return current >= 0 && current < printers.size() ? printers[current].name : QString();
}

QStringList FakePrinter::fonts() const
{
    return current >= 0 && current < printers.size() ? printers[current].fonts : QStringList();
}

bool FakePrinter::record(const QString& operation)
{
    ++attempts;
    // A refused operation is not appended, so the size stops growing and later calls fail too:
    // with failAt 3, two lines are kept and the third call onwards returns false.
    if (failAt > 0 && operations.size() + 1 >= failAt)
        return false;
    operations.append(operation);
    return true;
}

bool FakePrinter::setFontName(const QString& name) { return record(QStringLiteral("font ") + name); }

bool FakePrinter::setFontSize(double points)
{
    if (!record(QStringLiteral("size ") + QString::number(points)))
        return false;
    m_size = points;
    return true;
}

bool FakePrinter::setFontBold(bool bold)
{
    return record(QStringLiteral("bold ") + QString::number(bold ? 1 : 0));
}

bool FakePrinter::setPosition(int xTwips, int yTwips)
{
    if (!record(QStringLiteral("pos %1 %2").arg(xTwips).arg(yTwips)))
        return false;
    m_x = xTwips;
    m_y = yTwips;
    return true;
}

bool FakePrinter::setX(int xTwips)
{
    if (!record(QStringLiteral("x %1").arg(xTwips)))
        return false;
    m_x = xTwips;
    return true;
}

bool FakePrinter::printLine(const QString& text)
{
    if (!record(QStringLiteral("print %1 @%2,%3").arg(text).arg(m_x).arg(m_y)))
        return false;
    // One point is 20 twips; a line is taken as 1.2 times the font size.
    m_x = 0;
    // 24 is 20 twips times 1.2, so a line at size 10 moves down 240 twips.
    m_y += qRound(m_size * 24);
    return true;
}

bool FakePrinter::endDocument() { return record(QStringLiteral("end")); }

double FakePrinter::textWidthTwips(const QString& text, const QString&, double points, bool) const
{
    return double(text.size()) * 0.6 * points * 20.0;
}

QString FakePrinter::errorString() const
{
    return failAt > 0 ? QStringLiteral("the fake printer failed") : QString();
}

QStringList FakePrinter::printedTexts() const
{
    QStringList texts;
    for (const QString& op : operations)
        if (op.startsWith(QLatin1String("print ")))
            texts.append(op.mid(6, op.lastIndexOf(QLatin1Char('@')) - 7));
    return texts;
}
