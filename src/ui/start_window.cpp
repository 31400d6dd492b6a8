// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start_window.h"

#include "componi_version.h"

#include "exercise/exercise_choices.h"
#include "exercise/unit_systems.h"
#include "state/program_state.h"
#include "storage/levels_file.h"
#include "ui/accessible_roles.h"
#include "ui/choice_array.h"
#include "ui/controls.h"
#include "ui/layout_scaler.h"
#include "ui/menu_stops.h"
#include "ui/twips.h"
#include "ui/window_colours.h"
#include "ui/window_platform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs the opening window: two curtains draw aside from a box with the unit system and digit
// count, and from three columns of choices worked from left to right. The constructor makes the
// curtains and the menu and reads the levels into the shared ProgramState; the controls behind the
// curtains are built there too, or later through buildCoveredControls. A choice in the first two
// columns is written to ProgramState, shown from there, and opens the next column. The third
// column asks for the exercise, goes back to the first column or closes the window.
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kBrown(128, 64, 0);

// The inner area alone, in twips; the constructor adds the menu bar's height to get the window's
// size.
constexpr int kDesignWidth = 11910;
constexpr int kDesignHeight = 8430;
constexpr int kCurtainStepTwips = 75;
// A curtain this narrow counts as open.
constexpr int kCurtainOpenTwips = 10;
constexpr int kCurtainTickMs = 5;

const TextLook kTitle { FontFace::Arial, 36, true, kNavy };
const TextLook kSubtitle { FontFace::Arial, 18, true, kNavy };
const TextLook kUnitNames { FontFace::Arial, 20.25, true, kNavy };
// The arrows' characters come from the fallback face that has them (see fonts.h).
const TextLook kArrow { FontFace::Arial, 36, true, kRed };
const TextLook kDigits { FontFace::Arial, 15.75, true, kNavy };
const TextLook kEdition { FontFace::MsSansSerif, 9.75, true, kRed };
const TextLook kChoiceShown { FontFace::Arial, 18, true, kRed };
const TextLook kColumnTitle { FontFace::MsSansSerif, 18, true, kNavy };
const TextLook kChoice { FontFace::Arial, 18, true, kNavy };
const TextLook kWindowFont { FontFace::MsSansSerif, 8.25, false, kRed };
const TextLook kTagline { FontFace::Arial, 26.25, true, kBrown };

const QString kTaglineText = QStringLiteral("Metti insieme i pezzi: nasce il numero!");

// A column of three choice buttons inside its frame.
struct ColumnButtons {
    const char* name;
    std::array<const char16_t*, 3> captions;
    std::array<QPoint, 3> places;
};

constexpr int kChoiceWidth = 3660;
constexpr int kChoiceHeight = 945;

const ColumnButtons kFindButtons { "Option1", { u"numero", u"simbolo", u"numero o simbolo" },
    { QPoint(45, 870), QPoint(30, 1905), QPoint(30, 2985) } };
const ColumnButtons kOrderButtons { "Option2",
    { u"simboli ordinati", u"simboli non ordinati", u"simboli ordinati e non" },
    { QPoint(15, 870), QPoint(30, 1905), QPoint(30, 2985) } };
// The third place is measured on the inner area, not in the frame: with Frame3 at (7845, 3405), it
// falls at (75, 3000) inside it, in line with the third buttons of the other columns.
const ColumnButtons kActionButtons { "Option3", { u"Vai", u"Reimposta", u"Esci" },
    { QPoint(30, 870), QPoint(30, 1905), QPoint(7920, 6405) } };

QPushButton* addChoice(QWidget* parent, const ColumnButtons& column, int index)
{
    // The place is relative to the parent, so the parent must be the widget that the column's
    // places were measured in.
    const QPoint at = column.places.at(index);
    return addButton(parent, arrayName(column.name, index), QString::fromUtf16(column.captions.at(index)),
        { at.x(), at.y(), kChoiceWidth, kChoiceHeight }, kChoice);
}

// A column's frame with its title above its three choices.
struct TitledColumn {
    const char* frameName;
    TwipsRect frameAt;
    int titleIndex;
    const char16_t* title;
    TwipsRect titleAt;
    const ColumnButtons* buttons;
};

// The titles take indexes 2 and 3 of Label4 because buildLevelBox gives 0 and 1 to the version and
// input labels.
const TitledColumn kFindColumn { "Frame1", { 165, 3405, 3750, 4050 }, 2, u"Trova il ...",
    { 90, 150, 3465, 525 }, &kFindButtons };
const TitledColumn kOrderColumn { "Frame2", { 4050, 3405, 3750, 4050 }, 3, u"Usa i ...",
    { 0, 150, 3705, 525 }, &kOrderButtons };

QFrame* addTitledColumn(QWidget* parent, const TitledColumn& column, std::array<QPushButton*, 3>& buttons)
{
    QFrame* frame = addFrame(parent, QString::fromLatin1(column.frameName), column.frameAt, kPeachFill);
    addLabel(frame, arrayName("Label4", column.titleIndex), QString::fromUtf16(column.title), column.titleAt,
        kColumnTitle, Qt::AlignHCenter);
    // The position in the array is the index that ChoiceArray later hands to the choose callbacks,
    // so the order of the buttons decides what each one does.
    for (int i = 0; i < 3; ++i)
        buttons.at(i) = addChoice(frame, *column.buttons, i);
    return frame;
}

void addBox(QWidget* parent, const QString& face, TwipsRect faceAt, const QString& shadow, TwipsRect shadowAt)
{
    new RoundedBox(parent, face, faceAt, kPeachFill);
    auto* shadowBox = new RoundedBox(parent, shadow, shadowAt, kPeachHighlight);
    // The shadow is made after the face and would cover it, so it goes to the bottom of the
    // panel's stack.
    shadowBox->lower();
}

} // namespace

StartWindow::StartWindow(ProgramState& state, CoveredControls covered, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("FrmInizio"));
    // The exercise window opens over this one, which stays behind it.
    reportCoveredBy(this, QStringLiteral("frmOperativo"));
    setWindowTitle(QStringLiteral("Componi"));
    m_innerArea = new QWidget(this);
    setCentralWidget(m_innerArea);
    m_innerArea->resize(twipsSize(kDesignWidth, kDesignHeight));
    setFill(this, kPeachFill);
    setFill(m_innerArea, kPeachFill);
    buildCurtains();
    buildMenu();
    resize(twipsSize(kDesignWidth, kDesignHeight) + QSize(0, menuBar()->sizeHint().height()));

    // Needs the resize above, because each curtain takes half of the window's width at this
    // moment.
    ApriTendine();
    m_scaler = new LayoutScaler(m_innerArea);
    // The scaler must leave the curtains alone: their widths belong to the opening movement, and
    // placeCurtains fits them to the new size after each rescaling.
    m_scaler->skip(m_curtains.left);
    m_scaler->skip(m_curtains.right);
    connect(m_scaler, &LayoutScaler::rescaled, this, &StartWindow::placeCurtains);

    // Only the last suffix is cut, so a program file named "a.b.exe" gives "a.b".
    m_state.strNomeEseguibile = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The levels are read before any title is shown, since the titles follow the state. The result
    // is kept because the label that depends on it may be built much later.
    m_levelsRead = LeggiLivelli(m_state, m_state.strNomeEseguibile);
    m_scaler->capture();
    // The window title and the menu entry exist already, so they can follow the unit system even
    // while the covered controls are still to be built.
    showUnitSystemTitles();
    if (covered == CoveredControls::Built)
        buildCoveredControls();
}

StartWindow::~StartWindow() = default;

// The curtains get no size here and the timer stands still; ApriTendine places them and starts it.
void StartWindow::buildCurtains()
{
    m_curtains.left = new QWidget(m_innerArea);
    m_curtains.left->setObjectName(QStringLiteral("Picture1"));
    setFill(m_curtains.left, kPeachHighlight);
    m_curtains.right = new QWidget(m_innerArea);
    m_curtains.right->setObjectName(QStringLiteral("Picture2"));
    setFill(m_curtains.right, kPeachHighlight);
    m_curtains.timer = new QTimer(this);
    m_curtains.timer->setObjectName(QStringLiteral("timerTendine"));
    m_curtains.timer->setInterval(kCurtainTickMs);
    connect(m_curtains.timer, &QTimer::timeout, this, &StartWindow::narrowCurtains);
}

// Needs the curtains, the scaler and the levels from the constructor. The layout comes before the
// choice arrays, which take its buttons, and the texts are filled in last, from the state.
void StartWindow::buildCoveredControls()
{
    buildLayout();
    buildChoiceArrays();
    // New widgets are stacked above older ones, so the curtains are raised again or the controls
    // would show in front of them.
    m_curtains.left->raise();
    m_curtains.right->raise();
    // The scaler took its proportions before these controls existed, so they have to be added to
    // it now.
    m_scaler->captureAdded();

    m_levelBox.version->setText(QStringLiteral("Ver." COMPONI_EDITION " "));
    m_levelBox.input->setText(QStringLiteral(" Mouse "));
    if (!m_levelsRead)
        m_level->setText(QStringLiteral("%1 %2").arg(m_state.intLivello).arg(m_state.intCifre));
    SceltaSimboli();
    ImpostaCifre();
    showLevel();
    setLabelText(m_levelBox.digitsArrow, kArrowDown);
    setLabelText(m_levelBox.unitsArrow, kArrowLeft);
    // Controls made in a window already shown stay hidden until shown.
    for (QObject* child : m_innerArea->children()) {
        if (auto* control = qobject_cast<QWidget*>(child))
            control->setVisible(true);
    }
    // A window that is not active yet gets the same focus from event() when it is activated.
    if (isActiveWindow())
        m_columns.find.choices->focusButton(0);
}

void StartWindow::buildLayout()
{
    buildLevelBox(addFrame(m_innerArea, QStringLiteral("Frame4"), { 75, 30, 11640, 2175 }, kPeachFill));

    m_columns.find.shownChoice
        = addLabel(m_innerArea, QStringLiteral("Label1"), QString(), { 345, 2445, 3720, 915 }, kChoiceShown);
    m_columns.order.shownChoice
        = addLabel(m_innerArea, QStringLiteral("Label2"), QString(), { 4170, 2430, 7260, 915 }, kChoiceShown);

    m_columns.find.frame = addTitledColumn(m_innerArea, kFindColumn, m_columns.find.buttons);
    m_columns.order.frame = addTitledColumn(m_innerArea, kOrderColumn, m_columns.order.buttons);
    // The second and third columns start disabled; moveToOrderColumn and moveToActionColumn enable
    // them as the pupil goes on.
    m_columns.order.frame->setEnabled(false);

    ChoiceColumn& action = m_columns.action;
    action.frame = addFrame(m_innerArea, QStringLiteral("Frame3"), { 7845, 3405, 3750, 4050 }, kPeachFill);
    action.buttons[0] = addChoice(action.frame, kActionButtons, 0);
    action.buttons[1] = addChoice(action.frame, kActionButtons, 1);
    action.frame->setEnabled(false);
    // "Esci" stands on the window in front of the frame's third place, so it
    // stays usable while the frame is disabled.
    action.buttons[2] = addChoice(m_innerArea, kActionButtons, 2);

    m_level
        = addLabel(m_innerArea, QStringLiteral("Label3"), QString(), { 180, 7485, 1245, 285 }, kWindowFont);
    addLabel(m_innerArea, QStringLiteral("Label5"), kTaglineText, { 180, 7575, 11385, 705 }, kTagline,
        Qt::AlignHCenter);
    // The tagline is made later and overlaps this label, from 7575 to 7770 twips down, so the
    // label is raised to stay readable.
    m_level->raise();

    // These six labels act as buttons through eventFilter, which tells the two for the digits from
    // the four for the unit system.
    for (QLabel* label : { m_levelBox.title, m_levelBox.subtitle, m_levelBox.unitNames, m_levelBox.unitsArrow,
             m_levelBox.digitsArrow, m_levelBox.digits })
        label->installEventFilter(this);
}

void StartWindow::buildLevelBox(QWidget* panel)
{
    // The boxes are made before the labels, which therefore lie in front of them.
    addBox(panel, QStringLiteral("Shape3"), { 180, 90, 8340, 1815 }, QStringLiteral("Shape4"),
        { 180, 150, 8460, 1875 });
    addBox(panel, arrayName("Shape1", 0), { 8670, 105, 1245, 1815 }, arrayName("Shape2", 0),
        { 8700, 150, 1320, 1875 });
    addBox(panel, arrayName("Shape1", 1), { 10095, 75, 1245, 1815 }, arrayName("Shape2", 1),
        { 10110, 135, 1320, 1875 });
    m_levelBox.title = addLabel(panel, arrayName("Label6", 0), QStringLiteral("SISTEMA DECIMALE"),
        { 300, 150, 7695, 1095 }, kTitle, Qt::AlignHCenter);
    m_levelBox.subtitle
        = addLabel(panel, arrayName("Label6", 1), QStringLiteral("COMPOSIZIONE DEI VALORI DI POSIZIONE"),
            { 300, 945, 7695, 495 }, kSubtitle, Qt::AlignHCenter);
    m_levelBox.unitNames = addLabel(panel, arrayName("Label6", 2), QStringLiteral(" u   d c m"),
        { 300, 1380, 7695, 420 }, kUnitNames, Qt::AlignHCenter);
    m_levelBox.unitsArrow = addLabel(
        panel, QStringLiteral("Label8"), QString(), { 7725, 1365, 780, 525 }, kArrow, Qt::AlignHCenter);
    // The names are centred in Label6(2), whose right end lies under the
    // arrow: they fit the width that keeps both ends clear of it.
    const QRect names = m_levelBox.unitNames->geometry();
    // Twice the distance from the centre of the names to the arrow. In design twips the centre is
    // near 4147 and the arrow starts at 7725, which leaves about 7155 of the label's 7695.
    const int clearOfArrow = 2 * (m_levelBox.unitsArrow->geometry().left() - names.center().x());
    m_levelBox.fittedUnitNames
        = FittedText(m_levelBox.unitNames, qMin(names.width(), clearOfArrow), names.height());
    m_levelBox.fittedUnitNames.show(m_levelBox.unitNames->text());
    m_levelBox.digitsArrow = addLabel(
        panel, QStringLiteral("Label7"), QString(), { 8745, 765, 1005, 690 }, kArrow, Qt::AlignHCenter);
    // A single big glyph is centred both ways, so that the arrow, not the top
    // of its line, is what the small label shows.
    m_levelBox.unitsArrow->setAlignment(Qt::AlignCenter);
    m_levelBox.digitsArrow->setAlignment(Qt::AlignCenter);
    // A first text only: ImpostaCifre replaces it when applyDigitCount returns a caption.
    m_levelBox.digits = addLabel(panel, QStringLiteral("lblCifre"), QStringLiteral("1 cifra"),
        { 8745, 1365, 1005, 405 }, kDigits, Qt::AlignHCenter);
    m_levelBox.version
        = addLabel(panel, arrayName("Label4", 0), QString(), { 10350, 300, 660, 300 }, kEdition);
    m_levelBox.input = addLabel(panel, arrayName("Label4", 1), QString(), { 10350, 705, 720, 300 }, kEdition);
}

// The entries only emit signals, so opening the other windows is left to whoever is connected to
// them.
void StartWindow::buildMenu()
{
    const auto addEntry = [this](const char* name, const QString& caption) {
        QAction* entry = menuBar()->addAction(caption);
        entry->setObjectName(QLatin1String(name));
        return entry;
    };
    // Kept as a member because showUnitSystemTitles changes its caption with the unit system.
    m_worksheetsEntry = addEntry("mnuSchede", QStringLiteral("Stampa schede"));
    connect(m_worksheetsEntry, &QAction::triggered, this, &StartWindow::worksheetsRequested);
    QAction* instructions = addEntry("mnuIstruzioni", QStringLiteral("Istruzioni"));
    connect(instructions, &QAction::triggered, this, &StartWindow::instructionsRequested);
    QAction* about = addEntry("mnuAutore", QStringLiteral("Autore"));
    connect(about, &QAction::triggered, this, &StartWindow::aboutRequested);
    QAction* options = addEntry("mnuOpzioni", QStringLiteral("Opzioni"));
    connect(options, &QAction::triggered, this, &StartWindow::optionsRequested);
    leaveOutOfScanning(options);
    frameHighlightedEntry(menuBar());
}

void StartWindow::buildChoiceArrays()
{
    const ChoiceArray::Fills fills { kPeachHighlight, kPeachFill };
    // The behaviour is taken by value, so the shared fills go into a copy and the caller's object
    // is left as it was.
    const auto makeArray = [&fills](ChoiceColumn& column, ChoiceArray::Behaviour behaviour) {
        behaviour.fills = fills;
        column.choices = std::make_unique<ChoiceArray>(
            QList<QPushButton*>(column.buttons.begin(), column.buttons.end()), behaviour);
    };

    ChoiceArray::Behaviour find;
    find.choose = [this](int k) { ScegliTrova(k); };
    // A digit moves on to the next column without choosing; Label1 keeps the last choice.
    find.followUp = [this](int) { moveToOrderColumn(); };
    find.mousePressBlocksKeyDown = true;
    makeArray(m_columns.find, find);

    ChoiceArray::Behaviour order;
    order.choose = [this](int k) { ScegliOrdine(k); };
    order.followUp = [this](int) { moveToActionColumn(); };
    makeArray(m_columns.order, order);

    // This is the last column, so it has no follow-up to move on to.
    ChoiceArray::Behaviour action;
    action.choose = [this](int k) { chooseAction(k); };
    makeArray(m_columns.action, action);

    m_columns.find.choices->setHighlighted(0, true);
}

QString StartWindow::unitNames() const { return m_unitNames; }

void StartWindow::ApriTendine()
{
    // Half the window's width each, so that together the curtains cover the inner area. Both start
    // equal, which narrowCurtains relies on.
    m_curtains.leftTwips = pixelsToTwips(frameGeometry().width()) / 2;
    m_curtains.rightTwips = m_curtains.leftTwips;
    placeCurtains();
    m_curtains.left->raise();
    m_curtains.right->raise();
    m_curtains.timer->start();
}

void StartWindow::narrowCurtains()
{
    // Stopping at zero keeps the last step from giving a negative width: 30 twips less 75 becomes
    // 0.
    m_curtains.leftTwips = qMax(0, m_curtains.leftTwips - kCurtainStepTwips);
    m_curtains.rightTwips = qMax(0, m_curtains.rightTwips - kCurtainStepTwips);
    placeCurtains();
    // The left curtain speaks for both, since they start equal and lose the same step at each
    // tick.
    if (m_curtains.leftTwips <= kCurtainOpenTwips)
        m_curtains.timer->stop();
}

void StartWindow::finishCurtains()
{
    // Takes the remaining steps at once. The loop ends because narrowCurtains stops the timer when
    // the curtains are open, and it does nothing if the timer is not running.
    while (m_curtains.timer->isActive())
        narrowCurtains();
}

// The curtains are docked to the two sides at full height: they keep their
// own widths when the window is resized, so they never come back once open.
void StartWindow::placeCurtains()
{
    const int height = m_innerArea->height();
    const int left = twipsToPixels(m_curtains.leftTwips);
    const int right = twipsToPixels(m_curtains.rightTwips);
    m_curtains.left->setGeometry(0, 0, left, height);
    // The right curtain is measured back from the right edge, so it shrinks towards its own side.
    m_curtains.right->setGeometry(m_innerArea->width() - right, 0, right, height);
}

// The window's title and the worksheets' menu entry follow the unit system.
std::optional<UnitSystemTitles> StartWindow::showUnitSystemTitles()
{
    // Without titles for the current level, the window title and the unit names stay as they were,
    // and the menu caption is made from those earlier names.
    std::optional<UnitSystemTitles> titles = applyUnitSystem(m_state);
    if (titles) {
        setWindowTitle(titles->windowTitle);
        m_unitNames = titles->unitNames;
    }
    m_worksheetsEntry->setText(worksheetsMenuCaption(m_unitNames));
    return titles;
}

void StartWindow::SceltaSimboli()
{
    // Writes to labels of the level box, so it may run only once they are built;
    // showUnitSystemTitles is the part that can run before.
    if (const std::optional<UnitSystemTitles> titles = showUnitSystemTitles()) {
        m_levelBox.title->setText(titles->title);
        m_levelBox.subtitle->setText(titles->subtitle);
        m_levelBox.fittedUnitNames.show(m_unitNames);
    }
}

void StartWindow::ImpostaCifre()
{
    if (const std::optional<QString> caption = applyDigitCount(m_state))
        m_levelBox.digits->setText(*caption);
}

void StartWindow::showLevels()
{
    // Before the covered controls exist, only the title and the menu entry can follow the state.
    // Nothing is lost, as buildCoveredControls reads the state again when it fills its labels.
    if (!coveredControlsBuilt()) {
        showUnitSystemTitles();
        return;
    }
    showLevel();
    SceltaSimboli();
    ImpostaCifre();
}

void StartWindow::showLevel() { m_level->setText(QString::number(m_state.intLivello)); }

void StartWindow::CambiaLivello()
{
    // The state changes first, because the label, the saved levels and the titles are all taken
    // from it.
    m_state.intLivello = nextLevel(m_state.intLivello);
    showLevel();
    SalvaLivelli(m_state, LevelsChoice::UnitSystem);
    SceltaSimboli();
}

void StartWindow::advanceDigits()
{
    // As with the level, the new count must be in the state before it is saved and shown.
    m_state.intCifre = nextDigitCount(m_state.intCifre);
    SalvaLivelli(m_state, LevelsChoice::Digits);
    ImpostaCifre();
}

// A choice (Enter or a mouse press) and every other accepted key of a
// column end the same way: the next column opens with the choice in force
// shown above it.
void StartWindow::ScegliTrova(int k)
{
    // The choice goes into the state first, since moveToOrderColumn shows strTrova and would
    // otherwise show the choice before this one.
    applyFindChoice(m_state, k);
    moveToOrderColumn();
}

void StartWindow::moveToOrderColumn()
{
    // The frame is enabled before the focus moves, because Qt gives no focus to a button inside a
    // disabled frame.
    m_columns.order.frame->setEnabled(true);
    m_columns.order.choices->focusButton(0);
    m_columns.find.shownChoice->setText(m_state.strTrova);
}

void StartWindow::ScegliOrdine(int k)
{
    applyOrderChoice(m_state, k);
    moveToActionColumn();
}

void StartWindow::moveToActionColumn()
{
    // The text comes from the state, so a key that moves on without choosing shows the choice
    // already in force.
    m_columns.order.shownChoice->setText(m_state.strUsaSimboli);
    m_columns.action.frame->setEnabled(true);
    m_columns.action.choices->focusButton(0);
}

void StartWindow::chooseAction(int k)
{
    // The index is the button's place in kActionButtons: 0 is "Vai", 1 "Reimposta" and 2 "Esci",
    // which takes the default branch.
    switch (k) {
    case 0:
        Q_EMIT exerciseRequested();
        break;
    case 1:
        // "Reimposta": back to the first column; the choices made stay in force.
        m_columns.find.frame->setEnabled(true);
        // The focus leaves the third column before its frame is disabled; otherwise Qt would pick
        // another place for it by itself.
        m_columns.find.choices->focusButton(0);
        m_columns.order.frame->setEnabled(false);
        m_columns.action.frame->setEnabled(false);
        m_columns.find.shownChoice->clear();
        m_columns.order.shownChoice->clear();
        break;
    default:
        close();
        break;
    }
}

bool StartWindow::event(QEvent* event)
{
    // This happens at every activation, so coming back from another window also puts the focus on
    // the first choice and sets the exercise number back to 0.
    if (event->type() == QEvent::WindowActivate) {
        // Controls still to be built take the focus as they are built.
        if (m_columns.find.choices)
            m_columns.find.choices->focusButton(0);
        m_state.intNumeroEsercizio = 0;
    }
    return QMainWindow::event(event);
}

// The program ends with this window: every other window is closed first.
void StartWindow::closeEvent(QCloseEvent* event)
{
    // Emitted before the event is accepted, so directly connected slots run while this window is
    // still open.
    Q_EMIT closing();
    event->accept();
}

// The unit names and the left arrow change the unit system on a click; the
// down arrow and the digits label change the digits as soon as they are pressed.
bool StartWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool digits = watched == m_levelBox.digitsArrow || watched == m_levelBox.digits;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press. Treating it as a press makes two quick
    // clicks count twice, on both kinds of label.
    case QEvent::MouseButtonDblClick:
        if (digits)
            advanceDigits();
        else
            m_pressedLabel = watched;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        // The release must be of the left button, on the label that was pressed and inside its
        // area, so dragging off the label before letting go cancels the click.
        if (!digits && m_pressedLabel == watched && mouse->button() == Qt::LeftButton
            && label->rect().contains(mouse->position().toPoint()))
            CambiaLivello();
        // Forgotten after any release, so one press can change the unit system once at most.
        m_pressedLabel = nullptr;
        return true;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}
