// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_scaler.h"

#include "gui_test_main.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A window of 200 x 100 with a menu bar: a frame holding a button, a label,
// a line the window places itself, a list box, and an unnamed part of the
// label that is no control.
struct SmallWindow {
    QMainWindow window;
    QWidget* inner = new QWidget;
    QFrame* frame = new QFrame(inner);
    QWidget* inFrame = new QWidget(frame);
    QLabel* label = new QLabel(u"testo"_s, inner);
    QWidget* unnamed = new QWidget(label);
    QWidget* line = new QWidget(inner);
    QComboBox* list = new QComboBox(inner);
    LayoutScaler* scaler = nullptr;

    SmallWindow()
    {
        window.menuBar()->addAction(u"Voce"_s);
        window.setCentralWidget(inner);
        frame->setObjectName(u"Frame1"_s);
        inFrame->setObjectName(u"Option1(0)"_s);
        label->setObjectName(u"Label1"_s);
        line->setObjectName(u"Line1"_s);
        list->setObjectName(u"Combo1"_s);
        inner->resize(200, 100);
        frame->setGeometry(20, 10, 100, 50);
        inFrame->setGeometry(10, 10, 40, 20);
        label->setGeometry(150, 60, 40, 30);
        unnamed->setGeometry(1, 2, 3, 4);
        line->setGeometry(5, 5, 10, 10);
        list->setGeometry(130, 10, 60, 24);
        scaler = new LayoutScaler(inner);
        scaler->skip(line);
        scaler->capture();
    }

    // The menu bar's height follows its text, which shrinks in a window
    // smaller than its design: the window is sized again until the inner
    // area has the size asked for.
    void showWithInnerSize(QSize size)
    {
        window.resize(size + QSize(0, window.menuBar()->sizeHint().height()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int tries = 0; tries < 3 && inner->size() != size; ++tries) {
            window.resize(size + QSize(0, window.menuBar()->height()));
            QTest::qWait(10);
        }
        QTRY_COMPARE(inner->size(), size);
    }
};

QRect scaled(QRect design, double sx, double sy)
{
    return { qRound(design.left() * sx), qRound(design.top() * sy), qRound(design.width() * sx),
        qRound(design.height() * sy) };
}

} // namespace

class TestLayoutScaler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordsTheControlsInCreationOrder();
    void resizeKeepsTheProportions_data();
    void resizeKeepsTheProportions();
    void maximisingGrowsEveryControlAndKeepsTheFonts();
    void minimisingEmptiesTheLayoutAndRestoringBringsItBack();
    void everyRescaleIsAnnounced();
    void unnamedPartsOfAControlAreNoMistake();
    void unnamedWidgetOfTheInnerAreaIsReported();
    void smallerThanTheDesignShrinksTheText_data();
    void smallerThanTheDesignShrinksTheText();
    void fontGivenAfterTheCaptureIsScaledToo();
};

void TestLayoutScaler::recordsTheControlsInCreationOrder()
{
    SmallWindow w;
    const QList<RecordProporzioni>& p = w.scaler->proportions();
    // Frame1, its button, Label1 and the list box; the line and the unnamed part are no controls.
    QCOMPARE(p.size(), 4);
    QCOMPARE(p[0].left, 0.1f);
    QCOMPARE(p[0].top, 0.1f);
    QCOMPARE(p[0].width, 0.5f);
    QCOMPARE(p[0].height, 0.5f);
    QCOMPARE(p[1].left, 0.05f);
    QCOMPARE(p[1].top, 0.1f);
    QCOMPARE(p[2].left, 0.75f);
    QCOMPARE(p[2].height, 0.3f);
}

void TestLayoutScaler::resizeKeepsTheProportions_data()
{
    QTest::addColumn<QSize>("innerSize");
    QTest::newRow("twice the design") << QSize(400, 200);
    QTest::newRow("wider aspect ratio") << QSize(600, 100);
    QTest::newRow("taller aspect ratio") << QSize(200, 300);
    QTest::newRow("smaller than the design") << QSize(100, 50);
}

void TestLayoutScaler::resizeKeepsTheProportions()
{
    QFETCH(QSize, innerSize);
    SmallWindow w;
    w.showWithInnerSize(innerSize);
    const double sx = innerSize.width() / 200.0;
    const double sy = innerSize.height() / 100.0;

    QCOMPARE(w.frame->geometry(), scaled({ 20, 10, 100, 50 }, sx, sy));
    // Inside the frame, still in fractions of the window's inner size.
    QCOMPARE(w.inFrame->geometry(), scaled({ 10, 10, 40, 20 }, sx, sy));
    QCOMPARE(w.label->geometry(), scaled({ 150, 60, 40, 30 }, sx, sy));
    QCOMPARE(w.unnamed->geometry(), QRect(1, 2, 3, 4));
    QCOMPARE(w.line->geometry(), QRect(5, 5, 10, 10));
    QCOMPARE(w.list->geometry(), QRect(130, 10, 60, 24));
}

void TestLayoutScaler::maximisingGrowsEveryControlAndKeepsTheFonts()
{
    SmallWindow w;
    const QFont designFont = w.label->font();
    w.showWithInnerSize({ 200, 100 });
    w.window.showMaximized();
    QTRY_VERIFY(w.inner->width() > 200 && w.inner->height() > 100);
    QTRY_COMPARE(w.label->geometry(),
        scaled({ 150, 60, 40, 30 }, w.inner->width() / 200.0, w.inner->height() / 100.0));
    QCOMPARE(w.frame->geometry(),
        scaled({ 20, 10, 100, 50 }, w.inner->width() / 200.0, w.inner->height() / 100.0));
    QCOMPARE(w.label->font(), designFont);
}

void TestLayoutScaler::minimisingEmptiesTheLayoutAndRestoringBringsItBack()
{
    SmallWindow w;
    w.showWithInnerSize({ 400, 200 });
    w.window.showMinimized();
    QTRY_COMPARE(w.frame->geometry(), QRect(0, 0, 0, 0));
    QCOMPARE(w.inFrame->geometry(), QRect(0, 0, 0, 0));
    QCOMPARE(w.label->geometry(), QRect(0, 0, 0, 0));

    w.window.showNormal();
    QTRY_COMPARE(w.frame->geometry(), QRect(40, 20, 200, 100));
    QCOMPARE(w.inFrame->geometry(), QRect(20, 20, 80, 40));
    QCOMPARE(w.label->geometry(), QRect(300, 120, 80, 60));
}

void TestLayoutScaler::everyRescaleIsAnnounced()
{
    SmallWindow w;
    QSignalSpy rescaled(w.scaler, &LayoutScaler::rescaled);
    w.showWithInnerSize({ 300, 150 });
    QVERIFY(!rescaled.isEmpty());
    w.frame->move(0, 0);
    const qsizetype before = rescaled.size();
    w.window.resize(w.window.width() + 10, w.window.height());
    QTRY_VERIFY(rescaled.size() > before);
    // A place the program gave a control is overwritten by the next rescale.
    QCOMPARE(w.frame->geometry().topLeft(),
        QPoint(qRound(20 * w.inner->width() / 200.0), qRound(10 * w.inner->height() / 100.0)));
}

const QRegularExpression kNoNameWarning(u"has no object name"_s);

void TestLayoutScaler::unnamedPartsOfAControlAreNoMistake()
{
    QTest::failOnWarning(kNoNameWarning);
    SmallWindow w;
    QCOMPARE(w.scaler->proportions().size(), 4);
}

void TestLayoutScaler::unnamedWidgetOfTheInnerAreaIsReported()
{
    SmallWindow w;
    w.window.setObjectName(u"frmProva"_s);
    auto* stray = new QWidget(w.inner);
    stray->setGeometry(60, 70, 20, 10);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"a QWidget in frmProva has no object name"_s));
    w.scaler->capture();
    // It is still left where it stands.
    QCOMPARE(w.scaler->proportions().size(), 4);
    w.showWithInnerSize({ 400, 200 });
    QCOMPARE(stray->geometry(), QRect(60, 70, 20, 10));
    QCOMPARE(w.label->geometry(), QRect(300, 120, 80, 60));
}

void TestLayoutScaler::smallerThanTheDesignShrinksTheText_data()
{
    QTest::addColumn<QSize>("innerSize");
    QTest::addColumn<double>("scale");
    QTest::newRow("half the width") << QSize(100, 100) << 0.5;
    QTest::newRow("half the height, wider") << QSize(300, 50) << 0.5;
    QTest::newRow("three quarters both ways") << QSize(150, 75) << 0.75;
    QTest::newRow("larger") << QSize(400, 300) << 1.0;
}

// By the smaller of the two ratios, never above the design size; a control
// keeps two pixels of room for the rounding of its smaller box.
void TestLayoutScaler::smallerThanTheDesignShrinksTheText()
{
    QFETCH(QSize, innerSize);
    QFETCH(double, scale);
    SmallWindow w;
    const double designPoints = w.label->font().pointSizeF();
    const double designMenuPoints = w.window.menuBar()->font().pointSizeF();
    w.showWithInnerSize(innerSize);
    QCOMPARE(w.scaler->fontScale(), scale);
    const QSize box = w.label->size();
    const double room = scale < 1
        ? std::min(double(box.width() - 2) / box.width(), double(box.height() - 2) / box.height())
        : 1;
    QCOMPARE(w.label->font().pointSizeF(), designPoints * scale * room);
    QCOMPARE(w.window.menuBar()->font().pointSizeF(), designMenuPoints * scale);

    // Back at its design size, the window draws its text at the design size again.
    w.showWithInnerSize({ 200, 100 });
    QCOMPARE(w.scaler->fontScale(), 1.0);
    QCOMPARE(w.label->font().pointSizeF(), designPoints);
    QCOMPARE(w.window.menuBar()->font().pointSizeF(), designMenuPoints);

    // Minimised, nothing is drawn, and the sizes stay.
    w.showWithInnerSize(innerSize);
    const QFont shown = w.label->font();
    w.window.showMinimized();
    QTRY_COMPARE(w.label->geometry(), QRect(0, 0, 0, 0));
    QCOMPARE(w.label->font(), shown);
}

void TestLayoutScaler::fontGivenAfterTheCaptureIsScaledToo()
{
    SmallWindow w;
    w.showWithInnerSize({ 100, 50 });
    QFont bigger = w.label->font();
    bigger.setPointSizeF(20);
    setDesignFont(w.label, bigger);
    QVERIFY(w.label->font().pointSizeF() < 10);
    w.showWithInnerSize({ 200, 100 });
    QCOMPARE(w.label->font().pointSizeF(), 20.0);
}

COMPONI_GUI_TEST_MAIN(TestLayoutScaler)
#include "test_layout_scaler.moc"
