// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_text.h"
#include "ui/fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Holds the font sizes chosen by largestFittingFont and FittedText against a reference that simply
// tries one size after another. The data rows give fonts and texts; the first test turns each into
// many box sizes and compares both answers, and the second does the same once through a real
// label. Both sides must start from the same font and use this floor and step, or their sizes
// could not agree exactly.
constexpr double kSmallest = 12.0;
constexpr double kStep = 0.75;

// The size measuring every size in turn, from the font's own down, finds.
double measuredSize(QFont font, const QString& text, int width, int height)
{
    // A height of 0 or less means no limit on height; only the width counts then.
    const auto fits = [&](const QFont& f) {
        const QFontMetrics metrics(f);
        return metrics.horizontalAdvance(text) <= width && (height <= 0 || metrics.height() <= height);
    };
    // The floor wins over the fit: at 12 points the loop ends even if the text is still too wide.
    while (!fits(font) && font.pointSizeF() > kSmallest)
        font.setPointSizeF(font.pointSizeF() - kStep);
    return font.pointSizeF();
}

} // namespace

class TestFittedText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheSizeEverySizeMeasuredFinds_data();
    void findsTheSizeEverySizeMeasuredFinds();
    void labelShowsTheTextAtTheFittingSize();
};

void TestFittedText::findsTheSizeEverySizeMeasuredFinds_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");

    // The sizes in these rows lie a whole number of steps above the floor, so stepping down lands
    // on 12 exactly: 20.25 is 11 steps above it, 36 is 32 and 15.75 is 5.
    QTest::newRow("unit names") << programFont(FontFace::Arial, 20.25, true) << u" u   d c m"_s;
    QTest::newRow("long unit names") << programFont(FontFace::Arial, 20.25, true)
                                     << u"unità,    decimi, centesimi, millesimi"_s;
    QTest::newRow("unit names in capitals")
        << programFont(FontFace::Arial, 20.25, true) << u"UNITÀ,    DECIMI, CENTESIMI, MILLESIMI"_s;
    QTest::newRow("title") << programFont(FontFace::Arial, 36, true) << u"SISTEMA DECIMALE"_s;
    QTest::newRow("plain question") << programFont(FontFace::Arial, 15.75, false)
                                    << u"3 migliaia 4 centinaia 5 decine"_s;
    QTest::newRow("caption of the window font")
        << programFont(FontFace::MsSansSerif, 18, true) << u"Trova il ..."_s;
    QTest::newRow("fixed pitch") << programFont(FontFace::CourierNew, 21.75, true) << u"1 234 567,89"_s;
}

// Held against measuring every size in turn where it matters most: a box
// exactly as wide and as tall as the text at each size, and a pixel either
// way.
void TestFittedText::findsTheSizeEverySizeMeasuredFinds()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QList<int> widths;
    QList<int> heights { 0 };
    // From 20.25 down to 12 there are 12 sizes, which give 36 widths and, with the leading 0, 37
    // heights: 1332 boxes for one row.
    for (QFont sized = font; sized.pointSizeF() >= kSmallest;
         sized.setPointSizeF(sized.pointSizeF() - kStep)) {
        const QFontMetrics metrics(sized);
        const int advance = metrics.horizontalAdvance(text);
        const int line = metrics.height();
        widths << advance - 1 << advance << advance + 1;
        heights << line - 1 << line << line + 1;
    }
    // Widths of one size meet heights of another, so sometimes the width decides and sometimes the
    // height.
    for (const int height : heights) {
        for (const int width : widths) {
            const QFont fitted = largestFittingFont(font, text, width, kSmallest, kStep, height);
            // Exact comparison works because multiples of 0.75 have no rounding error in a double.
            // The message names the box, which the row's name alone would not tell.
            if (fitted.pointSizeF() != measuredSize(font, text, width, height))
                QFAIL(qPrintable(u"width %1, height %2: %3 points instead of %4"_s.arg(width)
                                     .arg(height)
                                     .arg(fitted.pointSizeF())
                                     .arg(measuredSize(font, text, width, height))));
            QCOMPARE(fitted.family(), font.family());
            QCOMPARE(fitted.bold(), font.bold());
        }
    }
}

void TestFittedText::labelShowsTheTextAtTheFittingSize()
{
    QLabel label;
    const QFont design = programFont(FontFace::Arial, 20.25, true);
    label.setFont(design);
    label.resize(300, 40);
    const QString text = u"unità,    decimi, centesimi, millesimi"_s;
    // The height given is 28 although the label is 40 tall, so the expected size is measured with
    // 28 as well.
    FittedText fitted(&label, 300, 28);
    fitted.show(text);
    QCOMPARE(label.text(), text);
    QCOMPARE(label.font().pointSizeF(), measuredSize(design, text, 300, 28));
    // Without this the test could pass on a text that fits at the design size and never had to
    // shrink.
    QVERIFY(label.font().pointSizeF() < design.pointSizeF());
    const QFontMetrics shown(label.font());
    QVERIFY(shown.horizontalAdvance(text) <= 300);
    QVERIFY(shown.height() <= 28);
}

QTEST_MAIN(TestFittedText)
#include "test_fitted_text.moc"
