// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise_window.h"

#include "series/attempt.h"
#include "series/keypad.h"
#include "state/program_state.h"
#include "ui/accessible_roles.h"
#include "ui/choice_array.h"
#include "ui/controls.h"
#include "ui/cross_line.h"
#include "ui/fonts.h"
#include "ui/held_keys.h"
#include "ui/layout_scaler.h"
#include "ui/question_text.h"
#include "ui/spoken_form.h"
#include "ui/spoken_news.h"
#include "ui/twips.h"
#include "ui/window_colours.h"
#include "ui/window_platform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The design size of the inner area, below the menu bar.
constexpr int kInnerWidth = 11910;
constexpr int kInnerHeight = 8340;
// The room a band's text leaves before the window's right edge.
constexpr int kBandTextMargin = 120;

struct LabelLayout {
    const char* name;
    TwipsRect box;
    double points;
    QRgb colour;
    bool centred;
    const char* text = "";
};

struct KeyLayout {
    const char* caption;
    TwipsRect box;
};

constexpr QRgb kBlue = qRgb(0, 0, 192);
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kDarkRed = qRgb(192, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// The question frames, number kind first; each row of a frame: composition,
// "=", the given part, the answer field and the correction.
constexpr LabelLayout kNumberQuestion[] = {
    { "lblNumero1", { 15, 300, 6600, 945 }, 38.25, kBlue, true },
    { "lblUguale", { 6645, 300, 630, 900 }, 36, kBlue, false, "=" },
    { "Label11", { 9645, 300, 2055, 1125 }, 38.25, kBlue, true },
    { "LblRisultato", { 7290, 300, 3240, 945 }, 38.25, kDarkRed, true },
    { "lblCorrezione", { 7290, 1740, 3240, 945 }, 48, kRed, true },
};
constexpr LabelLayout kSymbolQuestion[] = {
    { "lblNumero1S", { 15, 300, 6600, 900 }, 32.25, kNavy, true },
    { "lblUgualeS", { 6645, 300, 495, 900 }, 32.25, kBlue, false, "=" },
    { "Label11S", { 7155, 315, 3330, 900 }, 32.25, kNavy, true },
    { "lblRisultatoS", { 10530, 300, 1185, 900 }, 32.25, kRed, true },
    { "lblCorrezioneS", { 10530, 1530, 1185, 795 }, 32.25, kRed, true },
};
enum QuestionRow { Composition, Equals, Given, Answer, Correction };

// The results frame: headings over values, in the order of Counter.
struct ResultColumn {
    int headingIndex;
    const char* heading;
    int headingLeft;
    int headingWidth;
    const char* valueName;
    int valueLeft;
    const char* toolTip;
};
constexpr ResultColumn kResultColumns[] = {
    { 1, "Operazioni", 570, 1020, "LblOperazione", 720, "" },
    { 0, "Risposte esatte ", 1695, 945, "lblRisEsatte", 1815, "" },
    { 3, "Risposte errate", 2790, 810, "lblRisErrate", 2820, "" },
    { 4, "Tempo parziale", 3765, 810, "LblTempoParziale", 3810, "Secondi impiegati per ogni risposta" },
    { 5, "Tempo totale", 4920, 810, "LblTempoTotale", 4965, "Secondi impiegati per ogni esercizio" },
};

// The keys stand in rows and columns, each row at one top and each column
// at one left ("1", "2" and "Avanti" were designed a pixel out of line).
constexpr KeyLayout kNumberKeys[NumberKey::Count] = {
    { "0", { 45, 120, 1110, 555 } },
    { "1", { 1170, 120, 1110, 555 } },
    { "2", { 2310, 120, 1110, 555 } },
    { "3", { 3435, 120, 1110, 555 } },
    { "4", { 45, 705, 1110, 555 } },
    { "5", { 1170, 705, 1110, 555 } },
    { "6", { 2310, 705, 1110, 555 } },
    { "7", { 3435, 705, 1110, 555 } },
    { "8", { 45, 1275, 1110, 555 } },
    { "9", { 1170, 1275, 1110, 555 } },
    { ",", { 2310, 1275, 2235, 555 } },
    { "Cancella", { 45, 1845, 2235, 555 } },
    { "Verifica", { 2310, 1845, 2235, 555 } },
    { "Avanti", { 45, 2430, 2235, 555 } },
    { "Esci", { 2310, 2430, 2235, 555 } },
};

// Keys 0 to 3 take the symbols of the unit system when the series starts.
constexpr KeyLayout kSymbolKeys[SymbolKey::Count] = {
    { "", { 30, 150, 2235, 585 } },
    { "", { 2310, 150, 2235, 585 } },
    { "", { 30, 765, 2235, 585 } },
    { "", { 2310, 765, 2235, 585 } },
    { "Verifica", { 30, 1395, 4515, 585 } },
    { "Avanti", { 30, 2055, 2235, 585 } },
    { "Esci", { 2310, 2055, 2235, 585 } },
};

static_assert(std::size(kNumberKeys) == kNumberKeypad.keyCount());
static_assert(std::size(kSymbolKeys) == kSymbolKeypad.keyCount());

// The keys of each keypad on its panel: the control array, the layouts
// (one per key of the keypad), the size and colour of the captions.
struct KeypadKeys {
    ExerciseKind kind;
    const char* array;
    const KeyLayout* layouts;
    double points;
    QRgb colour;
};
constexpr KeypadKeys kKeypadKeys[] = {
    { ExerciseKind::Number, "Option2", kNumberKeys, 24, kBlue },
    { ExerciseKind::Symbol, "Option1", kSymbolKeys, 21.75, kNavy },
};

constexpr KeyLayout kHelpKeys[] = {
    { "SI", { 525, 1935, 1830, 1095 } },
    { "NO", { 2475, 1935, 1830, 1095 } },
};
constexpr KeyLayout kNoticeKeys[] = {
    { "Stampa", { 615, 1215, 3444, 840 } },
    { "Ricomincia", { 615, 2070, 3444, 840 } },
};

// The panels in the order of Panel; all share one rectangle.
constexpr const char* kPanelNames[]
    = { "FraTastierino", "FraSimboli", "fraAiuto", "fraIntervento", "fraAvviso" };
constexpr TwipsRect kPanelBox { 6870, 4800, 4710, 3075 };

TextLook arialBold(double points, QRgb colour) { return { FontFace::Arial, points, true, QColor(colour) }; }

QLabel* makeLabel(QWidget* parent, const LabelLayout& layout)
{
    return addLabel(parent, QLatin1String(layout.name), QString::fromUtf8(layout.text), layout.box,
        arialBold(layout.points, layout.colour), layout.centred ? Qt::AlignHCenter : Qt::AlignLeft);
}

// A graphical option button: a push button that never stays pressed and
// takes the focus from the keyboard and the mouse.
QPushButton* makeKey(
    QWidget* parent, const QString& name, const KeyLayout& layout, double points, QRgb colour)
{
    QPushButton* key
        = addButton(parent, name, QString::fromUtf8(layout.caption), layout.box, arialBold(points, colour));
    key->setFocusPolicy(Qt::StrongFocus);
    key->setAutoDefault(false);
    return key;
}

} // namespace

ExerciseWindow::ExerciseWindow(ProgramState& state, RandomSource& random, const Clock& clock,
    MessageBox& messages, SoundPlayer& sound, const QString& unitNames, QWidget* parent)
    : QMainWindow(parent)
    , m_s(state)
    , m_engine(state, random, clock, messages, sound, *this,
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("positivo.wav")))
    , m_entry(m_engine)
    , m_inner(new QWidget(this))
    , m_scaler(new LayoutScaler(m_inner))
{
    setObjectName(QStringLiteral("frmOperativo"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    m_inner->setObjectName(QStringLiteral("innerArea"));
    setCentralWidget(m_inner);

    buildBands();
    buildQuestionFrames();
    buildResults();
    buildPanels();
    buildMenu();
    m_inner->resize(twipsSize(kInnerWidth, kInnerHeight));
    resize(m_inner->size() + QSize(0, menuBar()->sizeHint().height()));

    // The crosses follow their answer fields instead of keeping proportions.
    for (CrossLine* line : m_crosses)
        m_scaler->skip(line);
    m_scaler->capture();
    connect(m_scaler, &LayoutScaler::rescaled, this, [this] {
        PosizionaPannelli();
        AdattaCroce();
    });

    ImpostaColori();
    colourControls();
    buildKeyArrays();

    m_bands.findChoice.show(m_s.strTrova);
    m_bands.unitNames.show(m_s.strUsaSimboli + QString(10, QLatin1Char(' ')) + unitNames);
    // The window shows no title; a screen reader names it by what the pupil
    // does in it and by the two bands.
    QStringList name { u"Componi i seguenti valori"_s };
    for (const QString& band : { m_s.strTrova, m_s.strUsaSimboli, unitNames }) {
        if (!band.trimmed().isEmpty())
            name << spokenForm(band);
    }
    setAccessibleName(name.join(u", "_s));
    m_spoken = new SpokenNews(this);
    connect(m_spoken, &SpokenNews::delivered, this, [this] { m_news = {}; });

    m_engine.startSeries();
}

void ExerciseWindow::buildBands()
{
    const auto band = [this](const char* name, int top, QColor fill) {
        // As wide as the window (its design place, 11955 twips wide, ran
        // past the right edge), its text ending a little inside the edge.
        QLabel* label
            = makeLabel(m_inner, { name, { 0, top, kInnerWidth, 555 }, 21.75, qRgb(128, 0, 0), false });
        setFill(label, fill);
        return FittedText(label, twipsToPixels(kInnerWidth - kBandTextMargin), label->height());
    };
    m_bands.findChoice = band("Label2", 30, QColor(250, 200, 110));
    m_bands.unitNames = band("Label1", 555, QColor(255, 240, 150));
}

void ExerciseWindow::buildQuestionFrames()
{
    const TwipsRect frameBox { 60, 1125, 11775, 2820 };
    const auto build = [&](ExerciseKind kind, const char* frameName, const auto& rows, int firstLine) {
        const int k = int(kind);
        QFrame* frame = addFrame(m_inner, QLatin1String(frameName), frameBox, QColor());
        // The question's line: the composition, "=", the given part and the
        // answer field; the correction stands below.
        std::array<QuestionText*, Correction> line {};
        for (int row = 0; row < Correction; ++row) {
            const LabelLayout& layout = rows[row];
            line[row] = addQuestionText(frame,
                row == Composition ? QuestionText::Shape::Parts : QuestionText::Shape::Whole,
                QLatin1String(layout.name), QString::fromUtf8(layout.text), layout.box,
                arialBold(layout.points, layout.colour), layout.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        QuestionText::shareBaseline({ line.begin(), line.end() });
        QLabel* correction = makeLabel(frame, rows[Correction]);
        growWithWindow(correction);
        m_questionFrames[k] = frame;
        m_compositions[k] = line[Composition];
        m_givens[k] = FittedText(line[Given]);
        m_answers[k] = FittedText(line[Answer]);
        m_corrections[k] = FittedText(correction);
        static constexpr const char* lineNames[] = { "Line1", "Line2", "LineA1", "LineA2" };
        for (int line = firstLine; line < firstLine + 2; ++line) {
            m_crosses[line] = new CrossLine(frame);
            m_crosses[line]->setObjectName(QLatin1String(lineNames[line]));
            m_crosses[line]->hide();
        }
    };
    build(ExerciseKind::Number, "fraNumero", kNumberQuestion, 0);
    build(ExerciseKind::Symbol, "fraSimbolo", kSymbolQuestion, 2);
    AdattaCroce();

    m_resultWord = makeLabel(m_inner, { "LblEsito", { 480, 4050, 4305, 960 }, 48, kBlue, true });
}

void ExerciseWindow::buildResults()
{
    m_results = addFrame(m_inner, QStringLiteral("frmElaborazione"), { 120, 6210, 6525, 1620 }, QColor());
    // Read out, headings and values, when the pupil asks the screen reader
    // for the window's status bar.
    setAccessibleRole(m_results, QAccessible::StatusBar);
    QList<QWidget*> headings;
    for (std::size_t i = 0; i < std::size(kResultColumns); ++i) {
        const ResultColumn& c = kResultColumns[i];
        headings << addLabel(m_results, arrayName("Label5", c.headingIndex), QString::fromUtf8(c.heading),
            { c.headingLeft, 240, c.headingWidth, 570 }, { FontFace::MsSansSerif, 8.25, true, QColor(kNavy) },
            Qt::AlignHCenter);

        QLabel* value = makeLabel(
            m_results, { c.valueName, { c.valueLeft, 735, 690, 480 }, 14.25, qRgb(0, 0, 255), true });
        value->setToolTip(QString::fromUtf8(c.toolTip));
        m_counters[i] = value;
    }
    // A heading that capitals make too wide for its place takes a smaller
    // size, and the others that same size: one row of headings.
    fitAsOne(headings);

    m_patternNumber = addLabel(m_inner, QStringLiteral("Label7"), QString(), { 120, 7890, 465, 225 },
        { FontFace::MsSansSerif, 8.25, false, Qt::black });
}

void ExerciseWindow::buildPanels()
{
    m_panelMark = addLabel(m_inner, QStringLiteral("lblriferimento"), QString(), { 6795, 4755, 180, 150 },
        { FontFace::MsSansSerif, 8.25, false, Qt::black });

    for (int p = 0; p < 5; ++p)
        m_panels[p] = addFrame(m_inner, QLatin1String(kPanelNames[p]), kPanelBox, QColor());

    for (const KeypadKeys& keys : kKeypadKeys) {
        const Keypad& keypad = keypadOf(keys.kind);
        QFrame* panel = m_panels[int(keypad.panel)];
        for (int k = 0; k < keypad.keyCount(); ++k) {
            m_keys.keypads[size_t(keys.kind)].append(
                makeKey(panel, arrayName(keys.array, k), keys.layouts[k], keys.points, keys.colour));
        }
    }

    QFrame* help = m_panels[int(Panel::HelpOffer)];
    makeLabel(help, { "Label6", { 390, 795, 3825, 585 }, 21.75, kBlack, true, "Ti aiuto ?" });
    for (int k = 0; k < 2; ++k)
        m_keys.help[k] = makeKey(help, arrayName("Option3", k), kHelpKeys[k], 20.25, kBlack);

    QFrame* intervention = m_panels[int(Panel::InterventionNotice)];
    makeLabel(
        intervention, { "lblIntervento", { 255, 315, 4095, 720 }, 27.75, kNavy, true, "Intervengo io" });
    m_keys.ok
        = makeKey(intervention, QStringLiteral("optOK"), { "OK", { 630, 1590, 3330, 1395 } }, 20.25, kBlack);

    QFrame* notice = m_panels[int(Panel::EndNotice)];
    makeLabel(notice,
        { "Label4", { 120, 195, 4500, 1140 }, 18, kBlack, true, "Se ricominci gli esercizi andranno persi" });
    for (int k = 0; k < 2; ++k)
        m_keys.notice[k] = makeKey(notice, arrayName("optAvviso", k), kNoticeKeys[k], 20.25, kBlack);

    // The window opens with only the symbol keypad usable; the first
    // exercise then shows the panel of its kind.
    for (Panel p : { Panel::NumberKeypad, Panel::InterventionNotice, Panel::HelpOffer, Panel::EndNotice })
        panelFrame(p)->setEnabled(false);

    highlightOnFocus(m_keys.ok);
    m_keys.ok->installEventFilter(this);
    // Keys and mouse presses never reach "OK" itself; its click is an
    // assistive technology's "press" action, or Enter on it as a call (the
    // switch's, see switch_keys.h).
    connect(m_keys.ok, &QPushButton::clicked, this, [this] { m_engine.Intervieni(); });
}

void ExerciseWindow::buildMenu()
{
    m_menu.report = menuBar()->addAction(QStringLiteral("Visualizza esercizio"));
    m_menu.report->setObjectName(QStringLiteral("mnuVisualizza"));
    connect(m_menu.report, &QAction::triggered, this, &ExerciseWindow::reportRequested);
    // "Il quadro" is there but can never be chosen.
    m_menu.picture = menuBar()->addAction(QStringLiteral("Il quadro"));
    m_menu.picture->setObjectName(QStringLiteral("mnuQuadro"));
    m_menu.picture->setEnabled(false);
    frameHighlightedEntry(menuBar());
}

void ExerciseWindow::ImpostaColori() { m_colours = { kPeachFill, kPeachHighlight }; }

void ExerciseWindow::colourControls()
{
    const QColor& normal = m_colours.normal;
    QPalette fill = m_inner->palette();
    fill.setColor(QPalette::Window, normal);
    fill.setColor(QPalette::Button, normal);
    m_inner->setPalette(fill);
    m_inner->setAutoFillBackground(true);
    for (QFrame* frame : m_questionFrames)
        setFill(frame, normal);
    for (QFrame* frame : m_panels)
        setFill(frame, normal);
    setFill(m_results, normal);
    setButtonFill(m_keys.ok, normal);
}

void ExerciseWindow::buildKeyArrays()
{
    ChoiceArray::Behaviour help;
    help.fills = { kPeachHighlight, kPeachFill };
    // "SI" lets the program give the answer, "NO" is a new attempt.
    help.choose = [this](int key) { key == 0 ? m_engine.Intervieni() : m_engine.Riprova(); };
    help.keyDown = [this](int key, KeyPress press) {
        const int digit = digitOf(press.key);
        if (press.key == Qt::Key_S || digit == 1)
            m_keyArrays.help->focusButton(0);
        else if (press.key == Qt::Key_N || digit == 2)
            m_keyArrays.help->focusButton(1);
        else if (isEnter(press.key))
            m_keyArrays.help->standardKey(key, press);
        else
            return false;
        return true;
    };
    help.space = ChoiceArray::SpaceRule::NextButton;
    m_keyArrays.help
        = new ChoiceArray(QList<QPushButton*>(m_keys.help.begin(), m_keys.help.end()), help, this);

    // Every key handled on a keypad also holds the help offer: "Verifica"
    // may bring it forward under a key that is still held, and that key
    // must not answer it.
    const auto keypad = [this](std::function<void(int)> choose, void (AnswerEntry::*keyDown)(int, KeyPress)) {
        ChoiceArray::Behaviour b;
        b.fills = { m_colours.highlight, m_colours.normal };
        b.choose = std::move(choose);
        b.keyDown = [this, keyDown](int key, KeyPress press) {
            (m_entry.*keyDown)(key, press);
            return true;
        };
        b.alsoHolds = m_keyArrays.help;
        return b;
    };

    ChoiceArray::Behaviour numbers
        = keypad([this](int key) { m_entry.TastoNumero(key); }, &AnswerEntry::numberKeypadKeyDown);
    numbers.afterSpace = [this](int) { m_engine.setResultWord(QString()); };
    numbers.mouseReleaseClearsGuards = true;
    m_keyArrays.numbers = new ChoiceArray(m_keys.keypads[size_t(ExerciseKind::Number)], numbers, this);

    const ChoiceArray::Behaviour symbols
        = keypad([this](int key) { m_entry.TastoSimbolo(key); }, &AnswerEntry::symbolKeypadKeyDown);
    m_keyArrays.symbols = new ChoiceArray(m_keys.keypads[size_t(ExerciseKind::Symbol)], symbols, this);

    // The highlight shows which of the end notice's keys Enter chooses, and
    // Space moves to the other, as on the help offer, so a pupil with a
    // single switch can start a new series.
    ChoiceArray::Behaviour notice;
    notice.fills = { m_colours.highlight, m_colours.normal };
    notice.choose = [this](int key) { key == 0 ? Q_EMIT reportRequested() : m_engine.NuovaSerie(); };
    notice.keyDown = [this](int key, KeyPress press) {
        return isEnter(press.key) && m_keyArrays.notice->standardKey(key, press);
    };
    notice.space = ChoiceArray::SpaceRule::NextButton;
    m_keyArrays.notice
        = new ChoiceArray(QList<QPushButton*>(m_keys.notice.begin(), m_keys.notice.end()), notice, this);
}

void ExerciseWindow::PosizionaPannelli()
{
    for (QFrame* panel : m_panels)
        panel->move(m_panelMark->pos());
}

void ExerciseWindow::AdattaCroce()
{
    for (int k = 0; k < 2; ++k) {
        const QRect field = m_answers[k].label()->geometry();
        const QPoint topLeft = field.topLeft();
        const QPoint topRight = topLeft + QPoint(field.width(), 0);
        const QPoint bottomLeft = topLeft + QPoint(0, field.height());
        const QPoint bottomRight = topLeft + QPoint(field.width(), field.height());
        m_crosses[2 * k]->setEnds(topLeft, bottomRight);
        m_crosses[2 * k + 1]->setEnds(bottomLeft, topRight);
    }
}

QFrame* ExerciseWindow::panelFrame(Panel panel) const { return m_panels[int(panel)]; }

QPushButton* ExerciseWindow::keyButton(ExerciseKind keypad, int key) const
{
    return m_keys.keypads[size_t(keypad)].at(key);
}

void ExerciseWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT closed();
    QMainWindow::closeEvent(event);
}

// Back in front (from the report, or a message), the window says the
// exercise again to a pupil who listens: what was said since, in the
// other window, has taken its place.
void ExerciseWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (m_activatedBefore) {
        m_news.question = true;
        updateNews();
    }
    m_activatedBefore = true;
}

bool ExerciseWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Any key or any press on "OK" shows the answer; the repeats of a key
    // held since an earlier panel are not presses of "OK".
    const bool keyOrPress = event->type() == QEvent::MouseButtonPress
        || (event->type() == QEvent::KeyPress && !HeldKeys::isRepeat(static_cast<const QKeyEvent&>(*event)));
    if (watched == m_keys.ok && keyOrPress && m_keys.ok->isEnabled()) {
        m_engine.Intervieni();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The frame behind is hidden as well, so that it is not reported as showing.
void ExerciseWindow::showQuestionFrame(ExerciseKind kind)
{
    m_shown.kind = kind;
    for (QFrame* frame : m_questionFrames)
        frame->setVisible(frame == m_questionFrames[int(kind)]);
    m_questionFrames[int(kind)]->raise();
}

void ExerciseWindow::setQuestion(ExerciseKind kind, const QString& composition, const QString& given)
{
    m_compositions[int(kind)]->show(composition);
    m_givens[int(kind)].show(given);
    // The parts and the unit are read in words.
    if (!composition.trimmed().isEmpty())
        m_compositions[int(kind)]->setAccessibleName(spokenParts(m_s.intLivello, composition));
    if (kind == ExerciseKind::Number && !given.trimmed().isEmpty())
        m_givens[int(kind)].label()->setAccessibleName(spokenUnit(m_s.intLivello, given));
    m_shown.compositions[int(kind)] = composition;
    m_shown.givens[int(kind)] = given;
    m_news.question = m_news.question || (kind == m_shown.kind && !composition.isEmpty());
    updateNews();
}

void ExerciseWindow::setAnswerField(ExerciseKind kind, const QString& text)
{
    m_answers[int(kind)].show(text);
    m_shown.answers[int(kind)] = text;
    if (kind == ExerciseKind::Symbol && text != kEmptyAnswer)
        m_answers[int(kind)].label()->setAccessibleName(
            spokenUnit(m_s.intLivello, text, m_shown.givens[int(kind)]));
    m_news.answer = m_news.answer || kind == m_shown.kind;
    updateNews();
}

// Said only: the field shows the same answer.
void ExerciseWindow::answerFull()
{
    m_news.answerFull = true;
    updateNews();
}

void ExerciseWindow::setCorrection(ExerciseKind kind, const QString& text)
{
    m_corrections[int(kind)].show(text);
    m_shown.corrections[int(kind)] = text;
    if (kind == ExerciseKind::Symbol && !text.isEmpty())
        m_corrections[int(kind)].label()->setAccessibleName(
            spokenUnit(m_s.intLivello, text, m_shown.givens[int(kind)]));
    m_news.correction = m_news.correction || (kind == m_shown.kind && !text.isEmpty());
    updateNews();
}

// One piece of news per action, the most telling first: the result word,
// then the correction or else the question or else the answer field, then a
// notice with its keys.
void ExerciseWindow::updateNews()
{
    const int k = int(m_shown.kind);
    const SpokenExercise exercise { m_s.intLivello, m_shown.kind, m_shown.compositions[k],
        m_shown.givens[k] };
    QStringList parts;
    if (!m_news.resultWord.isEmpty())
        parts << m_news.resultWord;
    if (m_news.correction)
        parts << spokenCorrection(exercise, m_shown.corrections[k]);
    else if (m_news.question && !m_shown.compositions[k].isEmpty())
        parts << spokenQuestion(exercise);
    else if (m_news.answerFull)
        parts << u"risposta completa"_s;
    else if (m_news.answer)
        parts << spokenAnswer(exercise, m_shown.answers[k]);
    if (!m_news.notice.isEmpty())
        parts << m_news.notice;
    if (!parts.isEmpty())
        m_spoken->say(parts.join(u". "_s));
}

void ExerciseWindow::setCrossesVisible(bool visible)
{
    for (CrossLine* line : m_crosses)
        line->setVisible(visible);
}

void ExerciseWindow::setResultWord(const QString& text)
{
    m_resultWord->setText(text);
    if (!text.isEmpty()) {
        m_news.resultWord = text;
        updateNews();
    }
}

void ExerciseWindow::setCounter(Counter counter, const QString& text)
{
    m_counters[int(counter)]->setText(text);
}

void ExerciseWindow::setPatternNumber(const QString& text) { m_patternNumber->setText(text); }

// The key shows the symbol and is read by its unit's name.
void ExerciseWindow::setSymbolCaption(int key, const QString& caption)
{
    QPushButton* button = keyButton(ExerciseKind::Symbol, key);
    setCaption(button, caption);
    if (!caption.trimmed().isEmpty())
        button->setAccessibleName(spokenUnit(m_s.intLivello, caption));
}

void ExerciseWindow::disablePanels()
{
    for (QFrame* panel : m_panels)
        panel->setEnabled(false);
}

void ExerciseWindow::showPanel(Panel panel)
{
    QFrame* frame = panelFrame(panel);
    frame->setEnabled(true);
    // The panels behind are hidden as well, so that their keys are not
    // reported as showing.
    for (QFrame* other : m_panels)
        other->setVisible(other == frame);
    frame->raise();
    // A keypad brought forward starts an exercise or an attempt; a notice
    // is read out with its keys.
    static const QString kNotices[] = {
        QString(),
        QString(),
        u"Ti aiuto ? SI, NO"_s,
        u"Intervengo io. OK"_s,
        u"Se ricominci gli esercizi andranno persi. Stampa, Ricomincia"_s,
    };
    m_news.question = m_news.question || panel == Panel::NumberKeypad || panel == Panel::SymbolKeypad;
    m_news.notice = kNotices[int(panel)];
    updateNews();
    const QList<QPushButton*> keys = frame->findChildren<QPushButton*>();
    for (QPushButton* key : keys)
        key->setDown(false);
    // Disabling the panel that held the focus left the window without one;
    // the pupil who has only a keyboard or a switch goes on from the first
    // key of the panel in front. The engine moves it on where it wants it.
    if (!frame->isAncestorOf(focusWidget())) {
        const auto first
            = std::find_if(keys.begin(), keys.end(), [](QPushButton* k) { return k->isEnabled(); });
        if (first != keys.end())
            (*first)->setFocus();
    }
}

void ExerciseWindow::setKeyEnabled(ExerciseKind keypad, int key, bool enabled)
{
    QPushButton* button = keyButton(keypad, key);
    button->setEnabled(enabled);
    // Closing a keypad disables the key under the focus before "Avanti" is
    // enabled, which leaves the window without a focus; the first key that
    // becomes usable takes it, so a pupil without a mouse can go on.
    if (enabled && !focusWidget() && button->isEnabledTo(this))
        button->setFocus();
}

void ExerciseWindow::focusKey(ExerciseKind keypad, int key) { keyButton(keypad, key)->setFocus(); }

void ExerciseWindow::closeWindow() { close(); }
