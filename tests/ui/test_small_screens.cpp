// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/fitted_text.h"
#include "ui/layout_scaler.h"
#include "ui/options_window.h"
#include "ui/program_look.h"

#include "gui_test_main.h"
#include "open_window.h"

#include <QDir>
#include <QGroupBox>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOption>

using namespace Qt::StringLiterals;

namespace {

QString describe(const QRect& r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the control lays out its text, how, and how far it draws it; an
// empty text for a control without one.
struct TextBox {
    QRect box;
    int flags = 0;
    QString text;
    QRect drawn = box;
};

TextBox textBoxOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        return { label->contentsRect(), int(label->alignment()) | wrap, label->text(), label->rect() };
    }
    if (const auto* key = qobject_cast<const WrappingButton*>(control)) {
        constexpr int edge = WrappingButton::kEdge;
        return { key->captionBox(), Qt::AlignCenter | Qt::TextWordWrap, key->text(),
            key->rect().marginsRemoved({ edge, edge, edge, edge }) };
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        const QRect contents
            = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        return { contents, Qt::AlignLeft | Qt::AlignVCenter, option->text(), option->rect() };
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        QStyleOptionGroupBox style;
        style.initFrom(frame);
        style.text = frame->title();
        style.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        style.textAlignment = frame->alignment();
        const QRect title
            = frame->style()->subControlRect(QStyle::CC_GroupBox, &style, QStyle::SC_GroupBoxLabel, frame);
        return { title.intersected(frame->rect()), Qt::AlignLeft | Qt::AlignVCenter, frame->title(),
            frame->rect() };
    }
    return {};
}

// The part of the control its parents leave to be seen, in its own
// coordinates (a control running past its frame's edge is cut there).
QRect unclipped(QWidget* control, QWidget* window)
{
    QRect r = control->rect();
    for (QWidget* w = control; w != window; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        r &= QRect(control->mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return r;
}

// Where the text's ink falls when drawn in the box as the control draws it,
// on the screen's pixels, with nothing cut: the ink's bounding box, in the
// box's coordinates.
QRect inkOf(const TextBox& t, const QFont& font, qreal pixelRatio)
{
    const QMargins room(t.box.width() + 100, t.box.height() + 100, t.box.width() + 100, t.box.height() + 100);
    const QRect canvas = t.box.marginsAdded(room);
    QImage image(canvas.size() * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(t.box.translated(-canvas.topLeft()), t.flags | Qt::TextDontClip, t.text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Anti-aliased fringes lighter than this are not seen as part of a letter.
            if (qGray(line[x]) < 160)
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isNull())
        return {};
    const QRectF logical(ink.topLeft() / pixelRatio, ink.size() / pixelRatio);
    return logical.toAlignedRect().translated(canvas.topLeft());
}

// Every text of the window drawn whole inside its control (wrapped where
// the control wraps it) and inside the part of the control that shows, and
// every menu entry on the menu bar; the faults found, one a line.
QStringList textFaults(QWidget* window)
{
    QStringList faults;
    const qreal ratio = window->devicePixelRatioF();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || control->objectName().isEmpty())
            continue;
        TextBox t = textBoxOf(control);
        if (t.text.trimmed().isEmpty())
            continue;
        const QRect shown = t.drawn & unclipped(control, window);
        const QRect ink = inkOf(t, control->font(), ratio);
        if (!shown.contains(ink))
            faults.append(u"%1 \"%2\" in %3 pt: ink %4 outside %5"_s.arg(control->objectName(), t.text)
                              .arg(control->font().pointSizeF())
                              .arg(describe(ink), describe(shown)));
    }
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QMenuBar* bar = main->menuBar();
        for (QAction* entry : bar->actions()) {
            const QRect place = bar->actionGeometry(entry);
            if (place.isEmpty() || !bar->rect().contains(place))
                faults.append(
                    u"menu entry \"%1\" at %2 not on the bar"_s.arg(entry->text(), describe(place)));
        }
    }
    return faults;
}

// Every control the window shows standing inside the control or the
// window that holds it: a panel cut at the window's edge is a fault.
QStringList placeFaults(QWidget* window)
{
    QStringList faults;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!control->isVisibleTo(window) || name.isEmpty() || name.startsWith(u"qt_"))
            continue;
        const QWidget* holder = control->parentWidget();
        if (!holder->rect().contains(control->geometry()))
            faults.append(u"%1 at %2 outside %3 %4"_s.arg(
                name, describe(control->geometry()), holder->objectName(), describe(holder->rect())));
    }
    return faults;
}

// Whether the control's text, laid out in its box as the control lays it
// out, stands inside the box at that font by its metrics, and clear of the
// controls that stand over it (the arrow beside the start window's unit
// names).
bool fitsByMetrics(QWidget* control, const TextBox& t, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int wrap = t.flags & Qt::TextWordWrap;
    const QRect needed = metrics.boundingRect(t.box, t.flags, t.text);
    const bool inside = wrap
        ? needed.width() <= t.box.width() && needed.height() <= t.box.height()
        : metrics.horizontalAdvance(t.text) <= t.box.width() && metrics.height() <= t.box.height();
    if (!inside)
        return false;
    const QWidget* parent = control->parentWidget();
    const QObjectList& siblings = parent->children();
    const QRect drawn = needed.translated(control->pos());
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
        if (above && above->isVisible() && !textBoxOf(above).text.trimmed().isEmpty()
            && above->geometry().intersects(drawn))
            return false;
    }
    return true;
}

// Each named control of the window with a text: its font now.
QMap<QString, QFont> fontsOf(QWidget* window)
{
    QMap<QString, QFont> fonts;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->isVisibleTo(window) && !control->objectName().isEmpty()
            && !textBoxOf(control).text.trimmed().isEmpty())
            fonts.insert(control->objectName(), control->font());
    }
    return fonts;
}

// The screen as the environment names it: the size of the configured
// screen (screen_1280x1024.json) in pixels, and the scale.
QString screenTag()
{
    const QScreen* screen = QApplication::primaryScreen();
    const QRegularExpression configured(u"screen_(\\d+x\\d+)\\.json"_s);
    const QRegularExpressionMatch match = configured.match(qEnvironmentVariable("QT_QPA_PLATFORM"));
    const QSize logical = screen->geometry().size();
    const QString size
        = match.hasMatch() ? match.captured(1) : u"%1x%2"_s.arg(logical.width()).arg(logical.height());
    return u"%1_x%2"_s.arg(size).arg(screen->devicePixelRatio());
}

} // namespace

// Every window of the program on a screen too small for its design size,
// as the test's environment sets it: 1920x1080 at twice the pixel size,
// 1280x1024 at three times, 640x480; and on 1366x768. Each window opens
// whole on the screen, every control stands inside what holds it, and
// every text it shows stands whole inside its control, also in
// capitals, whose wider words the controls fit by a smaller font, and in
// high contrast. Pictures go to the build folder's screenshots/, named
// after the screen.
class TestSmallScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void onlyTheTextsThatNeedItShrink_data();
    void onlyTheTextsThatNeedItShrink();
};

void TestSmallScreens::initTestCase()
{
    QVERIFY(QDir(QStringLiteral(COMPONI_SCREENSHOT_DIR)).mkpath(u"."_s));
    qInfo("screen %s, %s in the program's units", qPrintable(screenTag()),
        qPrintable(describe(QApplication::primaryScreen()->availableGeometry())));
}

// The program's looks: as designed, in capitals, and in capitals with the
// high-contrast colours; the pictures of the last two are named with
// "_maiuscole" and "_maiuscole_contrasto".
struct LookRow {
    const char* suffix;
    Settings::Letters letters;
    Settings::Colours colours;
};
constexpr LookRow kLooks[] = {
    { "", Settings::Letters::AsWritten, Settings::Colours::Peach },
    { "_maiuscole", Settings::Letters::Capitals, Settings::Colours::Peach },
    { "_maiuscole_contrasto", Settings::Letters::Capitals, Settings::Colours::HighContrast },
};

void TestSmallScreens::cleanup()
{
    showLetters(Settings::Letters::AsWritten);
    showColours(Settings::Colours::Peach);
}

void TestSmallScreens::everyTextFitsItsControl_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<Settings::Letters>("letters");
    QTest::addColumn<Settings::Colours>("colours");
    QList<std::pair<QString, Opener>> windows;
    for (int level = 1; level <= 12; ++level)
        windows.append(
            { u"inizio_livello_%1"_s.arg(level, 2, 10, QChar(u'0')), startWindow(level, 1 + level % 3) });
    windows.append({ u"inizio_scelte"_s, startWindow(1, 1, { u"Option1(2)"_s, u"Option2(2)"_s }) });
    windows.append({ u"operativo_tastierino"_s, exerciseAfter(1, u"0,"_s) });
    windows.append({ u"operativo_simboli"_s, exerciseAfter(2, QString()) });
    windows.append({ u"operativo_aiuto"_s, exerciseAfter(1, u"12V\r"_s) });
    windows.append({ u"operativo_intervento"_s, exerciseAfter(1, u"12V\rN\r12V\rN\r12V\rN\r"_s) });
    windows.append({ u"operativo_avviso"_s, exerciseAfter(1, QString(19, u'A') + u"3517V\r"_s) });
    windows.append({ u"operativo_esatto"_s, exerciseAfter(1, u"3517V\r"_s) });
    windows.append({ u"operativo_tonnellate"_s, twoDigitExercise(10) });
    windows.append({ u"operativo_litri"_s, twoDigitExercise(11) });
    windows.append({ u"stampa_esercizio"_s, Opener(openReport) });
    windows.append({ u"schede"_s, worksheetAfter({}) });
    windows.append({ u"schede_alunni"_s,
        worksheetAfter({ u"Option1(2)"_s, u"Option2(2)"_s, u"CmdVisualizzaSchedaAlunni"_s }) });
    windows.append({ u"schede_docenti"_s,
        worksheetAfter({ u"Option1(2)"_s, u"Option2(2)"_s, u"CmdVisualizzaSchedaDocenti"_s }) });
    windows.append({ u"autore"_s, Opener(openAbout) });
    windows.append({ u"istruzioni"_s, Opener(openInstructions) });
    windows.append({ u"scelta_stampante"_s, Opener(openPrinterChoice) });
    windows.append({ u"scelta_stampante_senza_risposta"_s, Opener(openPrinterChoiceOnSilence) });
    windows.append({ u"opzioni"_s, optionsWindow(1, 1) });
    windows.append({ u"opzioni_testi_lunghi"_s, optionsWindow(9, 2, true) });
    for (const LookRow& look : kLooks) {
        for (const auto& [tag, open] : std::as_const(windows))
            QTest::addRow("%s%s", qPrintable(tag), look.suffix) << open << look.letters << look.colours;
    }
}

void TestSmallScreens::everyTextFitsItsControl()
{
    QFETCH(Opener, open);
    QFETCH(Settings::Letters, letters);
    QFETCH(Settings::Colours, colours);
    showLetters(letters);
    showColours(colours);
    OpenWindow w;
    QVERIFY(open(w));
    QWidget* window = w.shown;
    const QRect available = window->screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(window->frameGeometry()),
        qPrintable(u"frame %1 on %2"_s.arg(describe(window->frameGeometry()), describe(available))));
    QApplication::processEvents();

    const QString name
        = u"schermo_%1_%2.png"_s.arg(screenTag(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(window->grab().save(QDir(QStringLiteral(COMPONI_SCREENSHOT_DIR)).filePath(name)));
    const QStringList faults = textFaults(window) + placeFaults(window);
    QVERIFY2(faults.isEmpty(),
        qPrintable(
            u"%1 at %2x%3:\n"_s.arg(name).arg(window->width()).arg(window->height()) + faults.join(u'\n')));
}

void TestSmallScreens::onlyTheTextsThatNeedItShrink_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("inizio") << startWindow(9, 2);
    QTest::newRow("operativo") << exerciseAfter(1, u"12V\rN\r12V\rN\r12V\rN\r"_s);
    QTest::newRow("stampa_esercizio") << Opener(openReport);
    QTest::newRow("schede") << worksheetAfter({ u"Option1(2)"_s, u"Option2(2)"_s });
    QTest::newRow("autore") << Opener(openAbout);
    QTest::newRow("scelta_stampante") << Opener(openPrinterChoice);
    QTest::newRow("opzioni") << optionsWindow(9, 2, true);
}

// A window open while the letters change to capitals: a control draws its
// text smaller only where its text in capitals would not stand whole at the
// size it had; back to the letters as written, every control has its
// text and its size again.
void TestSmallScreens::onlyTheTextsThatNeedItShrink()
{
    QFETCH(Opener, open);
    OpenWindow w;
    QVERIFY(open(w));
    QWidget* window = w.shown;
    QApplication::processEvents();
    // A window shown smaller fits the texts of its fitted lines at their
    // design size, which is what this compares.
    for (const LayoutScaler* scaler : window->findChildren<LayoutScaler*>()) {
        if (scaler->fontScale() < 1.0)
            QSKIP("the window is shown smaller than its design size");
    }
    const QMap<QString, QFont> written = fontsOf(window);
    QMap<QString, QString> texts;
    for (const QString& name : written.keys())
        texts.insert(name, textBoxOf(window->findChild<QWidget*>(name)).text);

    showLetters(Settings::Letters::Capitals);
    QApplication::processEvents();
    QStringList needless;
    int shrunk = 0;
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        QWidget* control = window->findChild<QWidget*>(it.key());
        if (control->font().pointSizeF() >= it.value().pointSizeF())
            continue;
        ++shrunk;
        const TextBox t = textBoxOf(control);
        // Controls fitted as one shrink together, where one of them needs it.
        const QList<QWidget*> together = fitGroup(control);
        if (std::all_of(together.begin(), together.end(), [&](QWidget* member) {
                return fitsByMetrics(member, textBoxOf(member), written.value(member->objectName()));
            }))
            needless << u"%1 \"%2\" at %3 pt, fits at %4 pt"_s.arg(it.key(), t.text)
                            .arg(control->font().pointSizeF())
                            .arg(it.value().pointSizeF());
    }
    qInfo("%d of %d texts drawn smaller in capitals", shrunk, int(written.size()));
    QVERIFY2(needless.isEmpty(), qPrintable(needless.join(u'\n')));

    showLetters(Settings::Letters::AsWritten);
    QApplication::processEvents();
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        QWidget* control = window->findChild<QWidget*>(it.key());
        QCOMPARE(textBoxOf(control).text, texts.value(it.key()));
        QCOMPARE(control->font(), it.value());
    }
}

COMPONI_GUI_TEST_MAIN(TestSmallScreens)
#include "test_small_screens.moc"
