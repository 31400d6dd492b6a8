// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/question_text.h"
#include "ui/twips.h"

#include "exercise_window_fixture.h"
#include "gui_test_main.h"

#include <QDir>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr ExerciseKind N = ExerciseKind::Number;
constexpr ExerciseKind S = ExerciseKind::Symbol;

// The columns of a strip of the picture that hold ink of the colour (a
// pixel near it), as runs from left to right.
struct Run {
    int left;
    int right;
};

bool inked(const QColor& pixel, const QColor& ink)
{
    return qAbs(pixel.red() - ink.red()) + qAbs(pixel.green() - ink.green()) + qAbs(pixel.blue() - ink.blue())
        < 120;
}

QList<Run> inkRuns(const QImage& picture, const QRect& strip, const QColor& ink)
{
    QList<Run> runs;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        bool any = false;
        for (int y = strip.top(); y <= strip.bottom() && !any; ++y)
            any = inked(picture.pixelColor(x, y), ink);
        if (!any)
            continue;
        if (!runs.isEmpty() && runs.last().right == x - 1)
            runs.last().right = x;
        else
            runs.append({ x, x });
    }
    return runs;
}

// The lowest row of ink of the colour in the rectangle, or -1.
int inkBottom(const QImage& picture, const QRect& box, const QColor& ink)
{
    for (int y = box.bottom(); y >= box.top(); --y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (inked(picture.pixelColor(x, y), ink))
                return y;
        }
    }
    return -1;
}

QRect inFrame(const QWidget* label) { return label->geometry(); }

} // namespace

// The question with two-digit coefficients, as a pupil reads it: each part
// one unit, coefficient by its symbol, the parts clearly apart; nothing
// touching "="; the parts, "=", the answer field and the unit on one
// baseline; the composition as large as its label allows, at the design
// size and full screen. The texts stay the program's own.
class TestQuestionLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsAtAGlance_data();
    void readsAtAGlance();
};

void TestQuestionLine::initTestCase()
{
    QVERIFY(QDir(QStringLiteral(COMPONI_SCREENSHOT_DIR)).mkpath(u"."_s));
}

void TestQuestionLine::readsAtAGlance_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<ExerciseKind>("kind");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("composition");
    for (const bool full : { false, true }) {
        const char* size = full ? "full screen" : "design size";
        QTest::addRow("tonnes, %s", size) << 10 << N << full << u"10  t  12  q  11 Mg  19 kg"_s;
        QTest::addRow("metres, %s", size) << 4 << N << full << u"10  m   12 dm   11 cm   19 mm "_s;
        QTest::addRow("litres, %s", size) << 11 << N << full << u"10  l  12 dl  11 cl  19 ml"_s;
        QTest::addRow("litres, symbol, %s", size) << 11 << S << full << u"10  l  12 dl  11 cl  19 ml"_s;
    }
}

void TestQuestionLine::readsAtAGlance()
{
    QFETCH(int, level);
    QFETCH(ExerciseKind, kind);
    QFETCH(bool, fullScreen);
    QFETCH(QString, composition);
    ExerciseWindowFixture f { qint16(kind == N ? 1 : 2) };
    f.useSystem(qint16(level), 2);
    // All four places, the answer in the first (t, m, l: no descender).
    f.queue({ 10, 12, 11, 19 }, 38);
    f.open();
    const bool number = kind == N;
    const QString compositionName = number ? u"lblNumero1"_s : u"lblNumero1S"_s;
    const double designSizePoints = f.find<QuestionText>(compositionName)->font().pointSizeF();
    if (fullScreen) {
        f.window->showFullScreen();
        QTRY_COMPARE(f.window->size(), f.window->screen()->size());
    }
    QApplication::processEvents();
    auto* parts = f.find<QuestionText>(compositionName);
    auto* equals = f.find<QuestionText>(number ? u"lblUguale"_s : u"lblUgualeS"_s);
    auto* given = f.find<QuestionText>(number ? u"Label11"_s : u"Label11S"_s);
    auto* answer = f.find<QuestionText>(number ? u"LblRisultato"_s : u"lblRisultatoS"_s);
    QVERIFY(parts && equals && given && answer);
    QCOMPARE(parts->text(), composition);
    QCOMPARE(f.state.strComposizione, composition);
    QCOMPARE(answer->text(), u"?"_s);

    // One baseline for the line.
    const int line = parts->y() + parts->baseline();
    for (const QuestionText* label : { equals, given, answer })
        QCOMPARE(label->y() + label->baseline(), line);

    // Each part stands whole inside the label, at the largest size that
    // fits: a point more and the parts would not fit.
    const QList<QRect> boxes = parts->partBoxes();
    QCOMPARE(boxes.size(), 4);
    for (const QRect& box : boxes)
        QVERIFY2(parts->rect().contains(box),
            qPrintable(u"%1,%2 %3x%4 outside %5x%6"_s.arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())
                           .arg(parts->width())
                           .arg(parts->height())));
    const double grow = fullScreen
        ? std::min(double(f.window->centralWidget()->width()) / twipsToPixels(11910),
            double(f.window->centralWidget()->height()) / twipsToPixels(8340))
        : 1.0;
    const double designPoints = number ? 38.25 : 32.25;
    const int extent = boxes.last().right() - boxes.first().left();
    QVERIFY2(parts->font().pointSizeF() >= designPoints * grow - 0.01 || extent > 0.85 * parts->width(),
        qPrintable(
            u"%1 pt, parts %2 of %3 px"_s.arg(parts->font().pointSizeF()).arg(extent).arg(parts->width())));
    // Full screen, the question grows at least as the window does.
    QVERIFY2(parts->font().pointSizeF() >= designSizePoints * grow - 0.01,
        qPrintable(
            u"%1 pt, %2 pt at the design size"_s.arg(parts->font().pointSizeF()).arg(designSizePoints)));

    // On the picture: the gaps between the parts, and before "=", at least
    // twice the widest gap inside a part.
    const QImage picture = f.window->grab().toImage();
    const QPoint frame = parts->parentWidget()->mapTo(f.window, QPoint(0, 0));
    const QColor blue = parts->palette().color(QPalette::WindowText);
    const QRect row = inFrame(parts).united(inFrame(equals)).translated(frame);
    const QList<Run> runs = inkRuns(picture, row, blue);
    QList<int> gaps;
    QStringList shown;
    for (qsizetype i = 1; i < runs.size(); ++i) {
        gaps.append(runs[i].left - runs[i - 1].right - 1);
        shown << QString::number(gaps.last());
    }
    QVERIFY2(gaps.size() >= 8, qPrintable(QString::number(gaps.size())));
    QList<int> sorted = gaps;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    // Three gaps between the parts, one before "=".
    const int widestInside = sorted.at(4);
    for (int k = 0; k < 4; ++k)
        QVERIFY2(sorted.at(k) >= 2 * widestInside, qPrintable(u"gaps "_s + shown.join(u' ')));
    const int beforeEquals = gaps.last();
    QVERIFY2(beforeEquals >= 2 * widestInside,
        qPrintable(u"%1 before =, %2 inside a part"_s.arg(beforeEquals).arg(widestInside)));

    // The coefficients' digits, the "?" and the unit sit on one row of pixels.
    if (number) {
        const int digits = inkBottom(picture, boxes.first().translated(parts->pos() + frame), blue);
        const int mark = inkBottom(
            picture, inFrame(answer).translated(frame), answer->palette().color(QPalette::WindowText));
        const int unit = inkBottom(picture, inFrame(given).translated(frame), blue);
        QVERIFY2(qAbs(digits - mark) <= 1 && qAbs(digits - unit) <= 1,
            qPrintable(u"digits %1, ? %2, unit %3"_s.arg(digits).arg(mark).arg(unit)));
    }
    QVERIFY(picture.save(u"%1/linea_%2.png"_s.arg(QStringLiteral(COMPONI_SCREENSHOT_DIR),
        QString::fromLatin1(QTest::currentDataTag()).replace(u", "_s, u"_"_s).replace(u' ', u'_'))));
}

COMPONI_GUI_TEST_MAIN(TestQuestionLine)
#include "test_question_line.moc"
