// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/keyboard_input.h"

#include "contrast_ratio.h"
#include "gui_test_main.h"
#include "open_window.h"
#include "peach_fills.h"

#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

bool differs(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 12;
}

const QStringList kPupilCopy { u"Option1(0)"_s, u"Option2(0)"_s, u"CmdVisualizzaSchedaAlunni"_s };
const QStringList kTeacherCopy { u"Option1(0)"_s, u"Option2(0)"_s, u"CmdVisualizzaSchedaDocenti"_s };
const QString kIntervention = u"12V\rN\r12V\rN\r12V\rN\r"_s;
const QString kEndNotice = QString(19, u'A') + u"3517V\r"_s;

QImage pictureOf(QWidget* window, const QRect& area)
{
    QApplication::processEvents();
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Every control the keyboard or a switch reaches shows where the highlight
// stands as strongly as the choice arrays do: a key's face takes the
// highlight fill, and where a fill would not show (the printer list, a menu
// entry) a dark ring at least 3 pixels wide, at 3:1 or more against the
// plain look of the same pixels. Pictures of each control with and without
// the highlight go to the build folder's screenshots/.
class TestFocusHighlight : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_folder.mkpath(u"."_s)); }
    void keyFaceTakesTheFill_data();
    void keyFaceTakesTheFill();
    void listShowsARing();
    void menuEntryShowsARing_data();
    void menuEntryShowsARing();

private:
    void save(const QImage& picture, const QString& name, const char* look);
    QDir m_folder { QStringLiteral(COMPONI_SCREENSHOT_DIR) };
};

void TestFocusHighlight::save(const QImage& picture, const QString& name, const char* look)
{
    QVERIFY(picture.save(m_folder.filePath(u"highlight_%1_%2.png"_s.arg(name, QLatin1String(look)))));
}

void TestFocusHighlight::keyFaceTakesTheFill_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("control");

    // The arrays' keys, the measure the other keys are held to.
    QTest::newRow("inizio_Option1(0)") << startWindow() << u"Option1(0)"_s;
    QTest::newRow("operativo_Option2(5)") << exerciseAfter(1, {}) << u"Option2(5)"_s;
    QTest::newRow("operativo_optOK") << exerciseAfter(1, kIntervention) << u"optOK"_s;
    QTest::newRow("operativo_optAvviso(0)") << exerciseAfter(1, kEndNotice) << u"optAvviso(0)"_s;
    QTest::newRow("operativo_optAvviso(1)") << exerciseAfter(1, kEndNotice) << u"optAvviso(1)"_s;
    QTest::newRow("stampa_esercizio_Command1(0)") << Opener(openReport) << u"Command1(0)"_s;
    QTest::newRow("stampa_esercizio_Command1(1)") << Opener(openReport) << u"Command1(1)"_s;
    for (const char* name : { "CmdVisualizzaSchedaAlunni", "CmdVisualizzaSchedaDocenti", "CmdRicomincia",
             "cmdEsci", "Opt1(0)", "Opt1(1)", "Opt1(2)" })
        QTest::addRow("schede_%s", name) << worksheetAfter(kPupilCopy) << QString::fromLatin1(name);
    QTest::newRow("schede_CmdStampaSchedaAlunni") << worksheetAfter(kPupilCopy) << u"CmdStampaSchedaAlunni"_s;
    QTest::newRow("schede_CmdStampaSchedaDocenti")
        << worksheetAfter(kTeacherCopy) << u"CmdStampaSchedaDocenti"_s;
    QTest::newRow("autore_Command1") << Opener(openAbout) << u"Command1"_s;
    QTest::newRow("istruzioni_Command1") << Opener(openInstructions) << u"Command1"_s;
    QTest::newRow("scelta_stampante_Command2") << Opener(openPrinterChoice) << u"Command2"_s;
}

// The share of the control's pixels that change when the highlight comes,
// and the highlight fill where the face shows.
void TestFocusHighlight::keyFaceTakesTheFill()
{
    QFETCH(Opener, open);
    QFETCH(QString, control);
    OpenWindow o;
    QVERIFY(open(o));
    auto* key = o.shown->findChild<QWidget*>(control);
    QVERIFY2(key && key->isVisible() && key->isEnabled(), qPrintable(control));
    const QRect area(key->mapTo(o.shown, QPoint(0, 0)), key->size());

    key->setFocus(Qt::OtherFocusReason);
    QVERIFY(key->hasFocus());
    const QImage focused = pictureOf(o.shown, area);
    key->clearFocus();
    QVERIFY(!key->hasFocus());
    const QImage plain = pictureOf(o.shown, area);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    save(focused, name, "focus");
    save(plain, name, "plain");

    // A key's face is what lies inside its raised edge; an option circle has
    // no edge.
    const int edge = qobject_cast<WrappingButton*>(key) ? WrappingButton::kEdge : 0;
    const QRect face = QRect(QPoint(0, 0), area.size()).marginsRemoved({ edge, edge, edge, edge });
    const auto share = [&](const QRect& r, const auto& counts) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                n += counts(focused.pixelColor(x, y), plain.pixelColor(x, y));
        }
        return double(n) / (r.width() * r.height());
    };
    const auto changes = [](const QColor& a, const QColor& b) { return differs(a, b); };
    const double ofKey = share(QRect(QPoint(0, 0), area.size()), changes);
    const double ofFace = share(face, changes);
    const double filled
        = share(face, [](const QColor& a, const QColor&) { return !differs(a, kHighlightFill); });
    qInfo("%s %dx%d: %.1f %% of the face's pixels change (%.1f %% of the whole key's), %.1f %% of the face"
          " show the highlight fill",
        qPrintable(name), area.width(), area.height(), 100 * ofFace, 100 * ofKey, 100 * filled);
    // The rest of the face is the caption, which keeps its colour.
    QVERIFY2(ofFace >= 0.85, qPrintable(QString::number(ofFace)));
    QMap<QRgb, int> colours;
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x)
            ++colours[focused.pixel(x, y)];
    }
    const auto most = std::max_element(colours.cbegin(), colours.cend());
    QVERIFY2(!differs(QColor(most.key()), kHighlightFill),
        qPrintable(u"the face is mostly %1"_s.arg(QColor(most.key()).name())));
}

namespace {

struct RingMeasure {
    int width = 0;
    double lowestContrast = 0;
};

// The ring that lies in `outer` and is `band` pixels wide: how many pixels,
// counted from the outer edge inwards in the middle of each side, reach 3:1
// against the plain look (the narrowest side), and the lowest contrast of
// any pixel of the band.
RingMeasure measureRing(const QImage& focused, const QImage& plain, const QRect& outer, int band)
{
    const auto ratio = [&](QPoint p) { return contrast(focused.pixelColor(p), plain.pixelColor(p)); };
    const QPoint middle = outer.center();
    const auto depth = [&](QPoint from, QPoint step) {
        int n = 0;
        for (QPoint p = from; outer.contains(p) && ratio(p) >= 3.0; p += step)
            ++n;
        return n;
    };
    RingMeasure m;
    m.width = std::min(
        { depth({ middle.x(), outer.top() }, { 0, 1 }), depth({ middle.x(), outer.bottom() }, { 0, -1 }),
            depth({ outer.left(), middle.y() }, { 1, 0 }), depth({ outer.right(), middle.y() }, { -1, 0 }) });
    const QRect inner = outer.marginsRemoved({ band, band, band, band });
    m.lowestContrast = 100;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (!inner.contains(x, y))
                m.lowestContrast = qMin(m.lowestContrast, ratio({ x, y }));
        }
    }
    return m;
}

} // namespace

// The printer list: a ring around it while it has the focus.
void TestFocusHighlight::listShowsARing()
{
    OpenWindow o;
    QVERIFY(openPrinterChoice(o));
    auto* list = o.shown->findChild<QComboBox*>(u"Combo1"_s);
    QVERIFY(list);
    const QRect ring = list->geometry().marginsAdded({ 3, 3, 3, 3 });
    const QRect area = ring.marginsAdded({ 6, 6, 6, 6 });

    list->setFocus(Qt::OtherFocusReason);
    QVERIFY(list->hasFocus());
    const QImage focused = pictureOf(o.shown, area);
    o.shown->findChild<QWidget*>(u"Command2"_s)->setFocus(Qt::OtherFocusReason);
    QVERIFY(!list->hasFocus());
    const QImage plain = pictureOf(o.shown, area);
    save(focused, u"scelta_stampante_Combo1"_s, "focus");
    save(plain, u"scelta_stampante_Combo1"_s, "plain");

    const RingMeasure m = measureRing(focused, plain, ring.translated(-area.topLeft()), 3);
    qInfo("scelta_stampante_Combo1: ring %d px wide, lowest contrast %.1f:1", m.width, m.lowestContrast);
    QVERIFY2(m.width >= 3, qPrintable(QString::number(m.width)));
    QVERIFY2(m.lowestContrast >= 3.0, qPrintable(QString::number(m.lowestContrast)));
}

void TestFocusHighlight::menuEntryShowsARing_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("entry");
    for (const char* entry : { "mnuSchede", "mnuIstruzioni", "mnuAutore" })
        QTest::addRow("inizio_%s", entry) << startWindow() << QString::fromLatin1(entry);
    QTest::newRow("operativo_mnuVisualizza") << exerciseAfter(1, {}) << u"mnuVisualizza"_s;
    QTest::newRow("stampa_esercizio_mnuScegli") << Opener(openReport) << u"mnuScegli"_s;
    QTest::newRow("schede_mnuStampante") << worksheetAfter({}) << u"mnuStampante"_s;
}

// A menu entry the highlight stands on, reached by Space.
void TestFocusHighlight::menuEntryShowsARing()
{
    QFETCH(Opener, open);
    QFETCH(QString, entry);
    OpenWindow o;
    QVERIFY(open(o));
    auto* window = qobject_cast<QMainWindow*>(o.shown);
    QVERIFY(window);
    auto* action = window->findChild<QAction*>(entry);
    QVERIFY(action);
    QMenuBar* bar = window->menuBar();
    const QRect place = bar->actionGeometry(action).translated(bar->mapTo(window, QPoint(0, 0)));
    const QRect area = place.marginsAdded({ 4, 0, 4, 0 }).intersected(window->rect());

    // Space, as a switch presses it, until the highlight stands on the
    // entry, then until it leaves it.
    KeyboardInput keyboard;
    MenuStops& stops = keyboard.menuStops();
    const auto spaceUntil = [&stops](const std::function<bool()>& reached) {
        for (int presses = 0; presses < 40 && !reached(); ++presses)
            stops.space();
        return reached();
    };
    QVERIFY(spaceUntil([&] { return stops.highlightedEntry() == action; }));
    const QImage focused = pictureOf(window, area);
    QVERIFY(spaceUntil([&] { return stops.highlightedEntry() != action; }));
    const QImage plain = pictureOf(window, area);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    save(focused, name, "focus");
    save(plain, name, "plain");

    const RingMeasure m = measureRing(focused, plain, place.translated(-area.topLeft()), 3);
    qInfo("%s: border %d px wide, lowest contrast %.1f:1", qPrintable(name), m.width, m.lowestContrast);
    QVERIFY2(m.width >= 3, qPrintable(QString::number(m.width)));
    QVERIFY2(m.lowestContrast >= 3.0, qPrintable(QString::number(m.lowestContrast)));
}

COMPONI_GUI_TEST_MAIN(TestFocusHighlight)
#include "test_focus_highlight.moc"
