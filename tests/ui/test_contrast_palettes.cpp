// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_look.h"

#include "contrast_ratio.h"
#include "gui_test_main.h"
#include "open_window.h"

#include <QMainWindow>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// The fills and the texts drawn over each in a palette.
struct TextOnFill {
    const char* what;
    QPalette::ColorRole text;
    QPalette::ColorRole fill;
};
constexpr TextOnFill kTextsOnFills[] = {
    { "window text", QPalette::WindowText, QPalette::Window },
    { "button text", QPalette::ButtonText, QPalette::Button },
    { "text", QPalette::Text, QPalette::Base },
    { "highlighted text", QPalette::HighlightedText, QPalette::Highlight },
};

// Every palette the window shows (on a control that is seen, not a
// curtain drawn open) that differs from its parent's: the
// window's own, those its controls were given, and the menu bar's, which
// the style gives it.
QList<QWidget*> paletteOwners(QWidget* window)
{
    QList<QWidget*> owners { window };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() == window && widget->isVisibleTo(window) && !widget->size().isEmpty()
            && (widget->testAttribute(Qt::WA_SetPalette) || qobject_cast<QMenuBar*>(widget)))
            owners << widget;
    }
    return owners;
}

// The darkest pixel of a place of the picture: the colour of its text.
QColor darkestIn(const QImage& picture, const QRect& place)
{
    QColor darkest = Qt::white;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (picture.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = picture.pixelColor(x, y);
        }
    }
    return darkest;
}

// A menu entry as the window's picture shows it: its text colour (the
// darkest pixel of its place) over its fill (its place's corner).
struct EntryLook {
    bool enabled = false;
    QColor text;
    QColor fill;
};

EntryLook entryLook(QMainWindow* window, const QImage& picture, const QString& name)
{
    QMenuBar* bar = window->menuBar();
    for (QAction* entry : bar->actions()) {
        if (entry->objectName() != name)
            continue;
        const QRect place = bar->actionGeometry(entry).translated(bar->mapTo(window, QPoint(0, 0)));
        return { entry->isEnabled(), darkestIn(picture, place), picture.pixelColor(place.topLeft()) };
    }
    return {};
}

} // namespace

// The high-contrast colours as every window's palettes hold them: an
// enabled text at least 7:1 against its fill, the highlight at least 3:1
// against a plain fill; a greyed text (disabled) still read, at least 4.5:1,
// and told from the enabled one, at least 3:1 from it, unless it keeps the
// enabled colour (a label in a disabled frame). The exercise window's
// disabled menu entry is drawn so.
class TestContrastPalettes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void palettesHoldTheRatios_data();
    void palettesHoldTheRatios();
    void disabledMenuEntryIsGreyedInTheScheme();
    void keysHaveAnOutline_data();
    void keysHaveAnOutline();
};

void TestContrastPalettes::init() { showColours(Settings::Colours::HighContrast); }

void TestContrastPalettes::cleanup() { showColours(Settings::Colours::Peach); }

void TestContrastPalettes::palettesHoldTheRatios_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("inizio") << startWindow();
    QTest::newRow("operativo") << exerciseAfter(1, QString());
    QTest::newRow("stampa_esercizio") << Opener(openReport);
    QTest::newRow("schede") << worksheetAfter({});
    QTest::newRow("scelta_stampante") << Opener(openPrinterChoice);
    QTest::newRow("autore") << Opener(openAbout);
    QTest::newRow("istruzioni") << Opener(openInstructions);
    QTest::newRow("opzioni") << optionsWindow(1, 1);
}

void TestContrastPalettes::palettesHoldTheRatios()
{
    QFETCH(Opener, open);
    OpenWindow w;
    QVERIFY(open(w));
    QApplication::processEvents();
    QStringList faults;
    const auto below = [&faults](const QWidget* owner, const QString& what, double ratio, double least) {
        if (ratio < least)
            faults << u"%1: %2 %3:1, under %4:1"_s.arg(owner->objectName(), what)
                          .arg(ratio, 0, 'f', 2)
                          .arg(least);
    };
    for (const QWidget* owner : paletteOwners(w.shown)) {
        const QPalette palette = owner->palette();
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            for (const TextOnFill& pair : kTextsOnFills)
                below(owner, QLatin1String(pair.what),
                    contrast(palette.color(group, pair.text), palette.color(group, pair.fill)), 7.0);
            below(owner, u"highlight against the base"_s,
                contrast(palette.color(group, QPalette::Highlight), palette.color(group, QPalette::Base)),
                3.0);
        }
        for (const TextOnFill& pair : kTextsOnFills) {
            const QColor greyed = palette.color(QPalette::Disabled, pair.text);
            const QColor fill = palette.color(QPalette::Disabled, pair.fill);
            const QColor enabled = palette.color(QPalette::Active, pair.text);
            if (greyed == enabled) {
                below(owner, u"kept %1"_s.arg(QLatin1String(pair.what)), contrast(greyed, fill), 7.0);
                continue;
            }
            below(owner, u"greyed %1"_s.arg(QLatin1String(pair.what)), contrast(greyed, fill), 4.5);
            below(owner, u"greyed %1 from the enabled one"_s.arg(QLatin1String(pair.what)),
                contrast(greyed, enabled), 3.0);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// "Il quadro" is disabled, "Visualizza esercizio" beside it is not: on the
// window's picture the first is mid grey on white, the second black.
void TestContrastPalettes::disabledMenuEntryIsGreyedInTheScheme()
{
    OpenWindow w;
    QVERIFY(exerciseAfter(1, QString())(w));
    QApplication::processEvents();
    auto* window = qobject_cast<QMainWindow*>(w.shown);
    QVERIFY(window);
    const QImage picture = window->grab().toImage();
    const EntryLook quadro = entryLook(window, picture, u"mnuQuadro"_s);
    const EntryLook report = entryLook(window, picture, u"mnuVisualizza"_s);
    QVERIFY(!quadro.enabled);
    QVERIFY(report.enabled);
    qInfo("disabled entry %s on %s: %.2f:1; enabled entry %s on %s: %.2f:1; between the two %.2f:1",
        qPrintable(quadro.text.name()), qPrintable(quadro.fill.name()), contrast(quadro.text, quadro.fill),
        qPrintable(report.text.name()), qPrintable(report.fill.name()), contrast(report.text, report.fill),
        contrast(quadro.text, report.text));
    QCOMPARE(quadro.fill, kContrastFill);
    QVERIFY(contrast(report.text, report.fill) >= 7.0);
    QVERIFY(contrast(quadro.text, quadro.fill) >= 4.5);
    QVERIFY(contrast(quadro.text, report.text) >= 3.0);
}

void TestContrastPalettes::keysHaveAnOutline_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("key");
    QTest::newRow("start window, a choice") << startWindow() << u"Option1(1)"_s;
    QTest::newRow("start window, the highlighted choice") << startWindow() << u"Option1(0)"_s;
    QTest::newRow("exercise window, a digit") << exerciseAfter(1, QString()) << u"Option2(5)"_s;
    QTest::newRow("exercise window, a disabled key") << exerciseAfter(1, QString()) << u"Option2(14)"_s;
    QTest::newRow("worksheets, ESCI") << worksheetAfter({}) << u"cmdEsci"_s;
}

// Every side of a key, two pixels deep, stands out from what lies beside
// it by 3:1 at least, measured on the window's picture.
void TestContrastPalettes::keysHaveAnOutline()
{
    QFETCH(Opener, open);
    QFETCH(QString, key);
    OpenWindow w;
    QVERIFY(open(w));
    QApplication::processEvents();
    const QWidget* button = w.shown->findChild<QWidget*>(key);
    QVERIFY(button);
    const QImage picture = w.shown->grab().toImage();
    const QRect at(button->mapTo(w.shown, QPoint(0, 0)), button->size());
    // Beside the key: the gap above it, a pixel or two between the rows of
    // a keypad.
    const QColor behind = picture.pixelColor(at.center().x(), at.top() - 1);
    QCOMPARE(behind, kContrastFill);
    QStringList faults;
    for (int depth = 0; depth < 2; ++depth) {
        const QList<QPoint> sides { { at.center().x(), at.top() + depth },
            { at.center().x(), at.bottom() - depth }, { at.left() + depth, at.center().y() },
            { at.right() - depth, at.center().y() } };
        for (const QPoint& side : sides) {
            const QColor edge = picture.pixelColor(side);
            if (contrast(edge, behind) < 3.0)
                faults << u"%1,%2 %3 %4:1"_s.arg(side.x())
                              .arg(side.y())
                              .arg(edge.name())
                              .arg(contrast(edge, behind), 0, 'f', 2);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

COMPONI_GUI_TEST_MAIN(TestContrastPalettes)
#include "test_contrast_palettes.moc"
