// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/worksheet_window.h"

#include "ui/choice_array.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/layout_scaler.h"
#include "ui/shared_printer_choice.h"
#include "ui/switch_keys.h"
#include "ui/twips.h"
#include "ui/window_colours.h"
#include "ui/window_platform.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds the window where a sheet of operations is set up, viewed and printed, and leaves the
// decisions to m_rules. The tables below hold names, captions and places in twips; buildLayout()
// turns them into widgets and buildChoiceKeys() joins the option buttons into two choice arrays.
// Clicks, keys and focus changes go to m_rules, which was given this window and answers through
// its setters, such as setLine() and setMarkers(). The widgets and the arrays must therefore exist
// before m_rules.load() runs.
struct OptionPlace {
    TwipsRect option;
    TwipsRect marker;
};

// Option1 and Label3; the captions are the rules' find captions.
constexpr OptionPlace kFindOptions[] = {
    { { 45, 120, 1890, 435 }, { 45, 525, 1890, 180 } },
    { { 1980, 120, 1890, 435 }, { 1965, 525, 1890, 180 } },
    { { 3900, 120, 1890, 435 }, { 3885, 525, 1890, 180 } },
};

// Option2 and Label4. The rules replace the first two captions by the
// symbols of the unit system when the window loads.
constexpr const char16_t* kOrderCaptions[]
    = { u"SIMBOLI ORDINATI", u"SIMBOLI NON ORDINATI", u"SIMBOLI  ORDINATI  E  NO" };
constexpr OptionPlace kOrderOptions[] = {
    { { 15, 120, 1860, 435 }, { 45, 525, 1800, 180 } },
    { { 1875, 120, 1935, 435 }, { 1860, 525, 1950, 180 } },
    { { 3810, 120, 2040, 435 }, { 3810, 525, 2040, 180 } },
};

struct OperationCount {
    const char16_t* caption;
    TwipsRect place;
};

// Opt1(0) to Opt1(2).
constexpr OperationCount kOperationCounts[] = {
    { u"10 operazioni", { 105, 510, 2325, 240 } },
    { u"20 operazioni", { 150, 1005, 2265, 240 } },
    { u"30 operazioni", { 150, 1530, 2265, 240 } },
};

// Three groups of ten lines, a wider gap between the groups.
constexpr int kLineTops[] = { 1320, 1545, 1755, 1965, 2175, 2385, 2595, 2805, 3015, 3225, //
    3600, 3810, 4020, 4230, 4440, 4650, 4860, 5070, 5280, 5490, //
    5865, 6090, 6315, 6525, 6735, 6960, 7185, 7410, 7635, 7890 };
// The lines reach up to Frame1, so that a whole line of either copy shows:
// a pupil line has up to 52 characters, a teacher line 69, which the
// teacher view therefore shows in a smaller size, as the teacher print does.
constexpr int kLineWidth = 8850;
// 16 logical pixels, a little more than the distance between most neighbouring lines (210 or 225
// twips), so those labels overlap slightly.
constexpr int kLineHeight = 240;

// The frame, view button and print button of each copy, by intCopiaScheda
// - 1. The pupil buttons' captions end with a space, the teacher buttons'
// do not.
struct CopyControls {
    const char16_t* frameName;
    const char16_t* frameTitle;
    // Relative to Frame1, while the view and print places are relative to this frame, as each
    // widget is a child of the one around it.
    TwipsRect frame;
    const char16_t* viewName;
    const char16_t* viewCaption;
    TwipsRect view;
    const char16_t* printName;
    const char16_t* printCaption;
    TwipsRect print;
    // The lines' font size while this copy is shown. At 96 dpi a Courier New character of 11.25
    // points is about 9 pixels wide, so a teacher line of 69 would need 621 pixels of the label's
    // 590; at 10 points it needs about 552.
    double viewPoints;
};

// The order is fixed: the table is indexed by the WorksheetCopy value less one, so the enum's
// values must stay 1 and 2 in this order.
constexpr CopyControls kCopies[] = {
    { u"Frame3", u"ALUNNI", { 60, 2580, 1410, 1485 }, u"CmdVisualizzaSchedaAlunni", u"VISUALIZZA SCHEDA ",
        { 15, 195, 1305, 540 }, u"CmdStampaSchedaAlunni", u"STAMPA SCHEDA ", { 45, 810, 1305, 540 }, 11.25 },
    { u"Frame4", u"DOCENTI", { 1515, 2580, 1410, 1485 }, u"CmdVisualizzaSchedaDocenti", u"VISUALIZZA SCHEDA",
        { 45, 180, 1305, 540 }, u"CmdStampaSchedaDocenti", u"STAMPA SCHEDA", { 45, 840, 1305, 540 }, 10 },
};

// Also the text colour of the two titles, so a change here shows in both.
const QColor kRedMarker(255, 0, 0);
const QColor kChoiceText(128, 0, 0);

QString text(const char16_t* literal) { return QString::fromUtf16(literal); }

// For the buttons outside the choice arrays: they get their focus highlight here, while the option
// buttons have their fills set through ChoiceArray.
QPushButton* makeButton(
    QWidget* parent, const QString& name, const QString& caption, TwipsRect at, double points)
{
    QPushButton* button = addButton(parent, name, caption, at, { FontFace::Arial, points, false, Qt::black });
    setButtonFill(button, kPeachFill);
    highlightOnFocus(button);
    return button;
}

// A frame with a caption; the frames without one are drawn by addFrame.
QGroupBox* addCaptionedFrame(QWidget* parent, const QString& name, const QString& caption, TwipsRect at)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(pixels(at));
    frame->setFont(programFont(FontFace::MsSansSerif, 8.25));
    return frame;
}

// One choice array of push-style options with a marker under each.
template <typename Caption>
void makeChoices(QWidget* frame, const char* optionName, const char* markerName,
    const OptionPlace (&places)[3], Caption caption, std::array<QPushButton*, 3>& options,
    std::array<QLabel*, 3>& markers)
{
    const TextLook look { FontFace::Arial, 8.25, false, kChoiceText };
    for (int k = 0; k < 3; ++k) {
        options[size_t(k)] = addButton(frame, arrayName(optionName, k), caption(k), places[k].option, look);
        markers[size_t(k)] = addLabel(frame, arrayName(markerName, k), QString(), places[k].marker, look);
        // The same fill as the frame behind, so a marker cannot be seen until setMarkers() turns
        // it red.
        setFill(markers[size_t(k)], kPeachFill);
    }
}

// The key as the rules read it.
OptionKey optionKey(KeyPress press) { return { digitOf(press.key), press.keypad, isEnter(press.key) }; }

} // namespace

// m_rules receives *this while no widget exists yet, so nothing may make it call the setters
// before the body has built them. The objects passed by reference are kept in use and must outlive
// the window.
WorksheetWindow::WorksheetWindow(ProgramState& state, WorksheetState& sheet, RandomSource& random,
    const Clock& clock, MessageBox& messages, PrinterService& printer, SharedPrinterChoice& printerChoice,
    QWidget* parent)
    : QMainWindow(parent)
    , m_rules(state, sheet, random, clock, messages, printer, *this)
    , m_printerChoice(printerChoice)
{
    setObjectName(QStringLiteral("FrmStampaSchedeTre"));
    setWindowTitle(QStringLiteral("STAMPA SCHEDE:  composizioni"));
    // The window destroys itself when closed, so it must be created with new, and a pointer kept
    // elsewhere has to notice its end, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    // Needs the option buttons buildLayout() has just made, and must precede load(), since
    // focusOption() goes through the arrays.
    buildChoiceKeys();
    (new LayoutScaler(m_inner))->capture();
    // Replaces the first two order captions, among other things, so the buttons must be there.
    m_rules.load();
    // Comes last because it gathers the window's controls only once. No entry function is passed,
    // as this window builds no list box.
    installSwitchKeys(this);
}

// Defined here because deleting the choice arrays held by unique_ptr needs the complete
// ChoiceArray type.
WorksheetWindow::~WorksheetWindow() = default;

// The order of creation matters beyond drawing: the switch keys walk the controls in it, from the
// find options through the order options and Frame1 to "ESCI".
void WorksheetWindow::buildLayout()
{
    m_inner = new QWidget(this);
    setFill(m_inner, kPeachFill);
    setCentralWidget(m_inner);

    QFrame* findFrame = addFrame(m_inner, QStringLiteral("Frame6"), { 0, 0, 5850, 735 }, kPeachFill);
    makeChoices(findFrame, "Option1", "Label3", kFindOptions, &WorksheetRules::findCaption,
        m_choices.find.options, m_choices.find.markers);
    // Kept as a member so that setOrderChoiceEnabled() can switch the whole column at once.
    m_orderFrame = addFrame(m_inner, QStringLiteral("Frame7"), { 5910, 0, 5910, 735 }, kPeachFill);
    makeChoices(
        m_orderFrame, "Option2", "Label4", kOrderOptions, [](int k) { return text(kOrderCaptions[k]); },
        m_choices.order.options, m_choices.order.markers);

    const TextLook titleLook { FontFace::Arial, 14.25, true, kRedMarker };
    m_choices.find.title
        = addLabel(m_inner, QStringLiteral("Label1"), QString(), { 135, 720, 5445, 315 }, titleLook);
    m_choices.order.title
        = addLabel(m_inner, QStringLiteral("Label2"), QString(), { 6195, 720, 5640, 435 }, titleLook);

    const TextLook lineLook { FontFace::CourierNew, 11.25, false, kChoiceText };
    for (int i = 1; i <= kWorksheetLines; ++i) {
        m_lines[size_t(i)] = addLabel(m_inner, arrayName("LblOp", i), QString(),
            { 0, kLineTops[i - 1], kLineWidth, kLineHeight }, lineLook);
        // Keeps an operation on one row; the label has no height for a second.
        m_lines[size_t(i)]->setWordWrap(false);
    }

    // The panel ends a little inside the window's right edge, past which
    // its design place (8940, width 3015) would run.
    m_sheetFrame = addFrame(m_inner, QStringLiteral("Frame1"), { 8895, 1260, 2970, 6615 }, kPeachFill);
    // A child of Frame1, so the counts are disabled together with the rest of the panel.
    QFrame* countFrame
        = addFrame(m_sheetFrame, QStringLiteral("Frame2"), { 60, 330, 2850, 2115 }, kPeachFill);
    for (int k = 0; k < 3; ++k) {
        // Radio buttons with the same parent exclude each other by themselves, so no button group
        // is needed; a second set must not be put in this frame.
        auto* count = new QRadioButton(countFrame);
        setCaption(count, text(kOperationCounts[k].caption));
        count->setObjectName(arrayName("Opt1", k));
        count->setGeometry(pixels(kOperationCounts[k].place));
        count->setFont(programFont(FontFace::Arial, 9.75));
        highlightOnFocus(count);
        connect(count, &QRadioButton::clicked, this, [this, k] { m_rules.operationCountChosen(k); });
        m_operationCounts[size_t(k)] = count;
    }
    // Checks "30 operazioni" at the start. setChecked() does not emit clicked, so this line does
    // not tell the rules of a choice.
    m_operationCounts[2]->setChecked(true);

    for (const WorksheetCopy copy : { WorksheetCopy::Pupil, WorksheetCopy::Teacher }) {
        const CopyControls& controls = kCopies[int(copy) - 1];
        CopyButtons& copyButtons = buttons(copy);
        QGroupBox* frame = addCaptionedFrame(
            m_sheetFrame, text(controls.frameName), text(controls.frameTitle), controls.frame);
        copyButtons.view
            = makeButton(frame, text(controls.viewName), text(controls.viewCaption), controls.view, 8.25);
        // Lets eventFilter() see the focus arrive, for which a button has no signal.
        copyButtons.view->installEventFilter(this);
        // The copy is captured by value, as the loop variable is gone by the time of a click.
        connect(copyButtons.view, &QPushButton::clicked, this, [this, copy] { m_rules.viewChosen(copy); });
        copyButtons.print
            = makeButton(frame, text(controls.printName), text(controls.printCaption), controls.print, 8.25);
        connect(copyButtons.print, &QPushButton::clicked, this, [this, copy] { m_rules.printChosen(copy); });
    }

    QPushButton* clear = makeButton(m_sheetFrame, QStringLiteral("CmdRicomincia"),
        QStringLiteral("CANCELLA SCHEDA"), { 30, 5190, 2835, 540 }, 9.75);
    connect(clear, &QPushButton::clicked, this, [this] { m_rules.clearSheet(); });

    // On the window, not in Frame1, and in front of it: "ESCI" stays usable
    // while Frame1 is disabled.
    QPushButton* exit = makeButton(
        m_inner, QStringLiteral("cmdEsci"), QStringLiteral("ESCI"), { 8925, 7245, 2835, 540 }, 12);
    exit->raise();
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    QAction* printerSetup = menuBar()->addAction(QStringLiteral("Impostazione stampante"));
    printerSetup->setObjectName(QStringLiteral("mnuStampante"));
    frameHighlightedEntry(menuBar());
    connect(printerSetup, &QAction::triggered, this, [this] { m_printerChoice.show(); });

    // 794 by 556 logical pixels. The menu bar's height is added to the window below, so that the
    // inner area keeps its full design size.
    const QSize inner = twipsSize(11910, 8340);
    // Gives the area its design size at once, before the constructor has the scaler capture the
    // layout.
    m_inner->resize(inner);
    resize(inner + QSize(0, menuBar()->sizeHint().height()));
}

// Both arrays go to the next option with Space whatever its state, and move
// the red marker with the focus. A key or mouse button that chooses a find
// option moves the focus to the order choice, where its repeats and its
// release must not act again.
void WorksheetWindow::buildChoiceKeys()
{
    const ChoiceArray::Fills fills { kPeachHighlight, kPeachFill };
    ChoiceControls& find = m_choices.find;
    ChoiceControls& order = m_choices.order;

    // The order array is built first because the find array takes a pointer to it.
    ChoiceArray::Behaviour orderKeys;
    orderKeys.fills = fills;
    orderKeys.choose = [this](int k) { m_rules.orderPressed(k); };
    // The rules' answer is passed back to the array as its own handler's result.
    orderKeys.keyDown = [this](int k, KeyPress press) { return m_rules.orderKey(k, optionKey(press)); };
    orderKeys.space = ChoiceArray::SpaceRule::NextButton;
    orderKeys.afterSpace = [this](int k) { m_rules.reachedBySpace(WorksheetChoice::Order, k); };
    orderKeys.afterMouseRelease = [this](int k) { m_choices.order.keys->setHighlighted(k, false); };
    order.keys = std::make_unique<ChoiceArray>(
        QList<QPushButton*>(order.options.begin(), order.options.end()), orderKeys);

    ChoiceArray::Behaviour findKeys;
    findKeys.fills = fills;
    findKeys.choose = [this](int k) { m_rules.findPressed(k); };
    findKeys.keyDown = [this](int k, KeyPress press) { return m_rules.findKey(k, optionKey(press)); };
    // A plain pointer without ownership: order.keys must not be replaced while the find array is
    // in use.
    findKeys.alsoHolds = order.keys.get();
    findKeys.space = ChoiceArray::SpaceRule::NextButton;
    findKeys.afterSpace = [this](int k) { m_rules.reachedBySpace(WorksheetChoice::Find, k); };
    // The release ends the press that moved the focus, so the order array's guards are cleared and
    // the next key there can act.
    findKeys.afterMouseRelease = [this](int) { m_choices.order.keys->clearGuards(); };
    find.keys = std::make_unique<ChoiceArray>(
        QList<QPushButton*>(find.options.begin(), find.options.end()), findKeys);
}

// Installed on the two view buttons. It tells the rules when one gets the focus, by keyboard,
// mouse or program, without waiting for a click.
bool WorksheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_copies.pupil.view)
            m_rules.viewFocused(WorksheetCopy::Pupil);
        else if (watched == m_copies.teacher.view)
            m_rules.viewFocused(WorksheetCopy::Teacher);
    }
    // The event is only observed: the button still receives it and shows its focus.
    return QMainWindow::eventFilter(watched, event);
}

WorksheetWindow::ChoiceControls& WorksheetWindow::controls(WorksheetChoice choice)
{
    return choice == WorksheetChoice::Find ? m_choices.find : m_choices.order;
}

WorksheetWindow::CopyButtons& WorksheetWindow::buttons(WorksheetCopy copy)
{
    return copy == WorksheetCopy::Pupil ? m_copies.pupil : m_copies.teacher;
}

// Paints all three markers each time, so the earlier red one needs no record: red = 1 leaves 0 and
// 2 peach. A value outside 0 to 2 clears them all.
void WorksheetWindow::setMarkers(WorksheetChoice choice, int red)
{
    const std::array<QLabel*, 3>& markers = controls(choice).markers;
    for (int k = 0; k < 3; ++k)
        setFill(markers[size_t(k)], k == red ? kRedMarker : kPeachFill);
}

void WorksheetWindow::setTitle(WorksheetChoice choice, const QString& text)
{
    controls(choice).title->setText(text);
}

void WorksheetWindow::setOrderCaption(int option, const QString& caption)
{
    setCaption(m_choices.order.options[size_t(option)], caption);
}

// The line runs from 1 to kWorksheetLines; the index is not checked, so the caller must keep to
// that range.
void WorksheetWindow::setLine(int line, const QString& text) { m_lines[size_t(line)]->setText(text); }

// Only the size changes, from the copy's viewPoints: 11.25 for the pupils, 10 for the teachers.
// The text of the lines stays until setLine() replaces it.
void WorksheetWindow::setLinesLook(WorksheetCopy copy)
{
    const QFont font = programFont(FontFace::CourierNew, kCopies[int(copy) - 1].viewPoints);
    for (int i = 1; i <= kWorksheetLines; ++i)
        setDesignFont(m_lines[size_t(i)], font);
}

// At most one print button is visible. An empty optional equals neither copy, so it hides both.
void WorksheetWindow::showPrintButton(std::optional<WorksheetCopy> copy)
{
    m_copies.pupil.print->setVisible(copy == WorksheetCopy::Pupil);
    m_copies.teacher.print->setVisible(copy == WorksheetCopy::Teacher);
}

void WorksheetWindow::setOrderChoiceEnabled(bool enabled) { m_orderFrame->setEnabled(enabled); }

// Disabling a frame disables the controls inside it, which the switch keys then pass over; "ESCI"
// lies outside and can still be reached.
void WorksheetWindow::setSheetControlsEnabled(bool enabled) { m_sheetFrame->setEnabled(enabled); }

// Valid only once buildChoiceKeys() has made the arrays, as keys is used without a check.
void WorksheetWindow::focusOption(WorksheetChoice choice, int option)
{
    controls(choice).keys->focusButton(option);
}

// Focuses the first count whichever one is checked; the focus alone does not change the chosen
// count.
void WorksheetWindow::focusOperationCounts() { m_operationCounts[0]->setFocus(Qt::OtherFocusReason); }
