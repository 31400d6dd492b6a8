// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_inizio.h"

#include "exercise/exercise_choices.h"
#include "exercise/unit_systems.h"
#include "state/program_state.h"
#include "storage/levels_file.h"
#include "ui/choice_array.h"
#include "ui/controls.h"
#include "ui/frm_autore.h"
#include "ui/frm_istruzioni.h"
#include "ui/layout_scaler.h"
#include "ui/twips.h"
#include "ui/window_colours.h"
#include "ui/window_platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Lays out the start window, a title band above three columns of choices, and turns what is chosen
// into changes of the shared ProgramState. The columns are worked in order: a choice in the first
// enables the second, one there enables the third, whose first button emits vaiScelto. Labels in
// the band double as controls through an event filter, which steps the level or the digit count
// and has the state saved. Two curtains cover the window at first and are drawn aside by a timer.
// The constructor builds the widgets before it reads the levels, since showing these writes to
// labels and menu.
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kBrown(128, 64, 0);

constexpr int kDesignWidth = 11910;
constexpr int kDesignHeight = 8430;
// Taken off each curtain at every tick: one that starts at 6000 twips is gone after 80 ticks,
// about 0.4 seconds at 5 ms each.
constexpr int kPassoTendineTwips = 75;
constexpr int kTendinaChiusaTwips = 10;
constexpr int kIntervalloTendineMs = 5;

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
    // In twips, relative to the widget the button is made on, which is not the same for all three
    // of kOption3.
    std::array<QPoint, 3> places;
};

constexpr int kChoiceWidth = 3660;
constexpr int kChoiceHeight = 945;

const ColumnButtons kOption1 { "Option1", { u"numero", u"simbolo", u"numero o simbolo" },
    { QPoint(45, 870), QPoint(30, 1905), QPoint(30, 2985) } };
const ColumnButtons kOption2 { "Option2",
    { u"simboli ordinati", u"simboli non ordinati", u"simboli ordinati e non" },
    { QPoint(15, 870), QPoint(30, 1905), QPoint(30, 2985) } };
// "Esci" is placed on m_inner, not in Frame3: less the frame's corner (7845, 3405) its place is
// (75, 3000), close to the (30, 2985) of the third buttons in the other columns.
const ColumnButtons kOption3 { "Option3", { u"Vai", u"Reimposta", u"Esci" },
    { QPoint(30, 870), QPoint(30, 1905), QPoint(7920, 6405) } };

// The index picks the place and the caption and becomes part of the object name. It must be 0 to
// 2, as at() throws beyond that.
QPushButton* addChoice(QWidget* parent, const ColumnButtons& column, int index)
{
    const QPoint at = column.places.at(index);
    return addButton(parent, arrayName(column.name, index), QString::fromUtf16(column.captions.at(index)),
        { at.x(), at.y(), kChoiceWidth, kChoiceHeight }, kChoice);
}

void addBox(QWidget* parent, const QString& face, TwipsRect faceAt, const QString& shadow, TwipsRect shadowAt)
{
    new RoundedBox(parent, face, faceAt, kPeachFill);
    auto* shadowBox = new RoundedBox(parent, shadow, shadowAt, kPeachHighlight);
    // A widget made later stands above its earlier siblings, so the shadow would cover its own
    // face if it were not lowered.
    shadowBox->lower();
}

} // namespace

FrmInizio::FrmInizio(ProgramState& state, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("FrmInizio"));
    setWindowTitle(QStringLiteral("Componi"));
    // The choice arrays take the buttons made by buildLayout, and the resize below needs the menu
    // bar filled to know its height.
    buildLayout();
    buildMenu();
    buildChoiceArrays();
    // The design size is that of the area below the menu bar, so the bar's height is added on top.
    resize(twipsSize(kDesignWidth, kDesignHeight) + QSize(0, menuBar()->sizeHint().height()));
    centreOnScreen(this);

    // Comes after the resize, because the curtains take their width from the window's.
    ApriTendine();
    m_scaler = new LayoutScaler(m_inner);
    // The curtains are left out of the scaling: posizionaTendine sets their geometry itself, and
    // runs again after each rescale.
    m_scaler->skip(m_picture1);
    m_scaler->skip(m_picture2);
    m_scaler->capture();
    connect(m_scaler, &LayoutScaler::rescaled, this, &FrmInizio::posizionaTendine);

    m_label4[0]->setText(QStringLiteral("Ver.1 "));
    m_label4[1]->setText(QStringLiteral(" Mouse "));
    // Only the folder and the last suffix are dropped: "a.b.exe" gives "a.b". LeggiLivelli is
    // passed this name, so it has to be set first.
    m_state.strNomeEseguibile = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (!LeggiLivelli(m_state, m_state.strNomeEseguibile))
        m_label3->setText(QStringLiteral("%1 %2").arg(m_state.intLivello).arg(m_state.intCifre));
    // These calls bring titles, menu caption and labels in line with the levels the state now
    // holds.
    SceltaSimboli();
    ImpostaCifre();
    mostraLivello();
    setLabelText(m_label7, kArrowDown);
    setLabelText(m_label8, kArrowLeft);
}

FrmInizio::~FrmInizio() = default;

// Order of creation is order of stacking here: the boxes are made before the labels that stand on
// them, and raise() or lower() settles the exceptions.
void FrmInizio::buildLayout()
{
    m_inner = new QWidget(this);
    setCentralWidget(m_inner);
    m_inner->resize(twipsSize(kDesignWidth, kDesignHeight));
    setFill(this, kPeachFill);
    setFill(m_inner, kPeachFill);

    m_picture1 = new QWidget(m_inner);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    setFill(m_picture1, kPeachHighlight);
    m_picture2 = new QWidget(m_inner);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    setFill(m_picture2, kPeachHighlight);
    m_timerTendine = new QTimer(this);
    m_timerTendine->setObjectName(QStringLiteral("timerTendine"));
    m_timerTendine->setInterval(kIntervalloTendineMs);
    connect(m_timerTendine, &QTimer::timeout, this, &FrmInizio::chiudiTendine);

    QFrame* frame4 = addFrame(m_inner, QStringLiteral("Frame4"), { 75, 30, 11640, 2175 }, kPeachFill);
    addBox(frame4, QStringLiteral("Shape3"), { 180, 90, 8340, 1815 }, QStringLiteral("Shape4"),
        { 180, 150, 8460, 1875 });
    addBox(frame4, arrayName("Shape1", 0), { 8670, 105, 1245, 1815 }, arrayName("Shape2", 0),
        { 8700, 150, 1320, 1875 });
    addBox(frame4, arrayName("Shape1", 1), { 10095, 75, 1245, 1815 }, arrayName("Shape2", 1),
        { 10110, 135, 1320, 1875 });
    m_label6[0] = addLabel(frame4, arrayName("Label6", 0), QStringLiteral("SISTEMA DECIMALE"),
        { 300, 150, 7695, 1095 }, kTitle, Qt::AlignHCenter);
    m_label6[1]
        = addLabel(frame4, arrayName("Label6", 1), QStringLiteral("COMPOSIZIONE DEI VALORI DI POSIZIONE"),
            { 300, 945, 7695, 495 }, kSubtitle, Qt::AlignHCenter);
    m_label6[2] = addLabel(frame4, arrayName("Label6", 2), QStringLiteral(" u   d c m"),
        { 300, 1380, 7695, 420 }, kUnitNames, Qt::AlignHCenter);
    m_label8 = addLabel(
        frame4, QStringLiteral("Label8"), QString(), { 7725, 1365, 780, 525 }, kArrow, Qt::AlignHCenter);
    // The names are centred in Label6(2), whose right end lies under the
    // arrow: they fit the width that keeps both ends clear of it.
    const QRect names = m_label6[2]->geometry();
    // In twips, the names are centred at 300 + 7695 / 2 = 4147.5 and the arrow starts at 7725, so
    // the clear width is 2 x 3577.5 = 7155, less than the label's 7695.
    const int clearOfArrow = 2 * (m_label8->geometry().left() - names.center().x());
    m_unitNames = FittedText(m_label6[2], qMin(names.width(), clearOfArrow), names.height());
    m_unitNames.show(m_label6[2]->text());
    m_label7 = addLabel(
        frame4, QStringLiteral("Label7"), QString(), { 8745, 765, 1005, 690 }, kArrow, Qt::AlignHCenter);
    // A single big glyph is centred both ways, so that the arrow, not the top
    // of its line, is what the small label shows.
    m_label8->setAlignment(Qt::AlignCenter);
    m_label7->setAlignment(Qt::AlignCenter);
    m_lblCifre = addLabel(frame4, QStringLiteral("lblCifre"), QStringLiteral("1 cifra"),
        { 8745, 1365, 1005, 405 }, kDigits, Qt::AlignHCenter);
    m_label4[0] = addLabel(frame4, arrayName("Label4", 0), QString(), { 10350, 300, 660, 300 }, kEdition);
    m_label4[1] = addLabel(frame4, arrayName("Label4", 1), QString(), { 10350, 705, 720, 300 }, kEdition);

    m_label1 = addLabel(m_inner, QStringLiteral("Label1"), QString(), { 345, 2445, 3720, 915 }, kChoiceShown);
    m_label2
        = addLabel(m_inner, QStringLiteral("Label2"), QString(), { 4170, 2430, 7260, 915 }, kChoiceShown);

    m_frame1 = addFrame(m_inner, QStringLiteral("Frame1"), { 165, 3405, 3750, 4050 }, kPeachFill);
    m_label4[2] = addLabel(m_frame1, arrayName("Label4", 2), QStringLiteral("Trova il ..."),
        { 90, 150, 3465, 525 }, kColumnTitle, Qt::AlignHCenter);
    for (int i = 0; i < 3; ++i)
        m_option1.at(i) = addChoice(m_frame1, kOption1, i);

    m_frame2 = addFrame(m_inner, QStringLiteral("Frame2"), { 4050, 3405, 3750, 4050 }, kPeachFill);
    m_label4[3] = addLabel(m_frame2, arrayName("Label4", 3), QStringLiteral("Usa i ..."),
        { 0, 150, 3705, 525 }, kColumnTitle, Qt::AlignHCenter);
    for (int i = 0; i < 3; ++i)
        m_option2.at(i) = addChoice(m_frame2, kOption2, i);
    // Disabling a frame disables the buttons in it, which holds the user to the first column until
    // something there is chosen or passed over.
    m_frame2->setEnabled(false);

    m_frame3 = addFrame(m_inner, QStringLiteral("Frame3"), { 7845, 3405, 3750, 4050 }, kPeachFill);
    m_option3[0] = addChoice(m_frame3, kOption3, 0);
    m_option3[1] = addChoice(m_frame3, kOption3, 1);
    m_frame3->setEnabled(false);
    // "Esci" stands on the window in front of the frame's third place, so it
    // stays usable while the frame is disabled.
    m_option3[2] = addChoice(m_inner, kOption3, 2);

    m_label3 = addLabel(m_inner, QStringLiteral("Label3"), QString(), { 180, 7485, 1245, 285 }, kWindowFont);
    addLabel(m_inner, QStringLiteral("Label5"), kTaglineText, { 180, 7575, 11385, 705 }, kTagline,
        Qt::AlignHCenter);
    // Label5 is made later and starts at 7575 twips, while Label3 reaches down to 7485 + 285 =
    // 7770: without this the tagline would lie over it.
    m_label3->raise();

    // The filter singles out m_label7 and m_lblCifre; the others in this list, the two titles
    // included, change the level when clicked.
    for (QLabel* label : { m_label6[0], m_label6[1], m_label6[2], m_label8, m_label7, m_lblCifre })
        label->installEventFilter(this);
}

void FrmInizio::buildMenu()
{
    const auto addEntry = [this](const char* name, const QString& caption) {
        QAction* entry = menuBar()->addAction(caption);
        entry->setObjectName(QLatin1String(name));
        return entry;
    };
    // Kept in a member because SceltaSimboli rewrites its caption to match the unit names.
    m_mnuSchede = addEntry("mnuSchede", QStringLiteral("Stampa schede"));
    connect(m_mnuSchede, &QAction::triggered, this, &FrmInizio::schedeScelte);
    QAction* istruzioni = addEntry("mnuIstruzioni", QStringLiteral("Istruzioni"));
    connect(istruzioni, &QAction::triggered, this, [this] { showModal(new FrmIstruzioni(this)); });
    QAction* autore = addEntry("mnuAutore", QStringLiteral("Autore"));
    connect(autore, &QAction::triggered, this, [this] { showModal(new FrmAutore(this)); });
    addEntry("mnuOpzioni", QStringLiteral("Opzioni"))->setEnabled(false);
}

// The callbacks use m_ordine and m_azioni, which are still null while the earlier arrays are
// built, so none of them may run before this method ends.
void FrmInizio::buildChoiceArrays()
{
    const ChoiceArray::Fills fills { kPeachHighlight, kPeachFill };

    ChoiceArray::Behaviour trova;
    trova.fills = fills;
    trova.choose = [this](int k) {
        ScegliTrova(k);
        m_label1->setText(m_state.strTrova);
    };
    // A digit moves on to the next column without choosing; Label1 keeps the last choice.
    trova.followUp = [this](int) {
        m_frame2->setEnabled(true);
        m_ordine->focusButton(0);
        m_label1->setText(m_state.strTrova);
    };
    trova.mousePressBlocksKeyDown = true;
    m_trova = std::make_unique<ChoiceArray>(QList<QPushButton*>(m_option1.begin(), m_option1.end()), trova);

    ChoiceArray::Behaviour ordine;
    ordine.fills = fills;
    ordine.choose = [this](int k) { ScegliOrdine(k); };
    ordine.followUp = [this](int) {
        // Moving on applies no new choice. The label is filled again from the state because
        // "Reimposta" may have cleared it.
        m_label2->setText(m_state.strUsaSimboli);
        m_frame3->setEnabled(true);
        m_azioni->focusButton(0);
    };
    m_ordine = std::make_unique<ChoiceArray>(QList<QPushButton*>(m_option2.begin(), m_option2.end()), ordine);

    ChoiceArray::Behaviour azioni;
    azioni.fills = fills;
    azioni.choose = [this](int k) { scegliAzione(k); };
    m_azioni = std::make_unique<ChoiceArray>(QList<QPushButton*>(m_option3.begin(), m_option3.end()), azioni);

    m_trova->setHighlighted(0, true);
}

// Read back from the label, so the names are those last shown.
QString FrmInizio::nomiUnita() const { return m_label6[2]->text(); }

void FrmInizio::ApriTendine()
{
    // Half the frame's width each, so that the two together cover the window.
    m_tendinaSinistraTwips = pixelsToTwips(frameGeometry().width()) / 2;
    m_tendinaDestraTwips = m_tendinaSinistraTwips;
    posizionaTendine();
    // Both curtains were made before the rest of the layout and would otherwise lie beneath it.
    m_picture1->raise();
    m_picture2->raise();
    m_timerTendine->start();
}

// Runs at each timer tick and narrows both curtains towards their sides, never below 0.
void FrmInizio::chiudiTendine()
{
    m_tendinaSinistraTwips = qMax(0, m_tendinaSinistraTwips - kPassoTendineTwips);
    m_tendinaDestraTwips = qMax(0, m_tendinaDestraTwips - kPassoTendineTwips);
    posizionaTendine();
    // Both widths start equal and lose the same step, so testing one is enough. A remainder of up
    // to 10 twips also ends the run: 5935 reaches 10 after 79 ticks and stays there.
    if (m_tendinaSinistraTwips <= kTendinaChiusaTwips)
        m_timerTendine->stop();
}

// The curtains are docked to the two sides at full height: they keep their
// own widths when the window is resized, so they never come back once open.
void FrmInizio::posizionaTendine()
{
    const int height = m_inner->height();
    const int left = twipsToPixels(m_tendinaSinistraTwips);
    const int right = twipsToPixels(m_tendinaDestraTwips);
    m_picture1->setGeometry(0, 0, left, height);
    // The right curtain's left edge moves as it narrows, keeping it against the window's side: in
    // a width of 800 pixels, one of 50 starts at 750.
    m_picture2->setGeometry(m_inner->width() - right, 0, right, height);
}

// Without titles from applyUnitSystem the window keeps the ones it has, but the menu caption is
// still made again from the names on show.
void FrmInizio::SceltaSimboli()
{
    if (const std::optional<UnitSystemTitles> titles = applyUnitSystem(m_state)) {
        setWindowTitle(titles->titoloFinestra);
        m_label6[0]->setText(titles->titolo);
        m_label6[1]->setText(titles->sottotitolo);
        // Goes through the FittedText, not setText, so that longer names get a smaller font and
        // stay clear of the arrow.
        m_unitNames.show(titles->nomiUnita);
    }
    m_mnuSchede->setText(schedeMenuCaption(m_label6[2]->text()));
}

// With no caption returned, the label keeps its text.
void FrmInizio::ImpostaCifre()
{
    if (const std::optional<QString> caption = applyDigitCount(m_state))
        m_lblCifre->setText(*caption);
}

void FrmInizio::mostraLivello() { m_label3->setText(QString::number(m_state.intLivello)); }

// The state is stepped first, since the label, the saving and SceltaSimboli all work from it.
void FrmInizio::CambiaLivello()
{
    m_state.intLivello = nextLevel(m_state.intLivello);
    mostraLivello();
    SalvaLivelli(m_state);
    SceltaSimboli();
}

void FrmInizio::cambiaCifre()
{
    m_state.intCifre = nextDigitCount(m_state.intCifre);
    SalvaLivelli(m_state);
    ImpostaCifre();
}

// The frame is enabled before its button gets the focus, because Qt gives no focus to a disabled
// widget. The caller fills m_label1 afterwards.
void FrmInizio::ScegliTrova(int k)
{
    applyFindChoice(m_state, k);
    m_frame2->setEnabled(true);
    m_ordine->focusButton(0);
}

void FrmInizio::ScegliOrdine(int k)
{
    applyOrderChoice(m_state, k);
    m_label2->setText(m_state.strUsaSimboli);
    m_frame3->setEnabled(true);
    m_azioni->focusButton(0);
}

void FrmInizio::scegliAzione(int k)
{
    switch (k) {
    case 0:
        Q_EMIT vaiScelto();
        break;
    case 1:
        // "Reimposta": back to the first column; the choices made stay in force.
        m_frame1->setEnabled(true);
        // The focus moves to the first column before the other two are disabled; otherwise Qt
        // would pass it on by itself from a button being disabled.
        m_trova->focusButton(0);
        m_frame2->setEnabled(false);
        m_frame3->setEnabled(false);
        // Only the labels are emptied: the strings in the state remain, and moving on without
        // choosing shows them again.
        m_label1->clear();
        m_label2->clear();
        break;
    default:
        ChiudiTutto();
        break;
    }
}

// close() leads to closeEvent, so "Esci" and the close box end the program by the same path.
void FrmInizio::ChiudiTutto() { close(); }

// Activation also happens on the return from another window, such as a modal one, so the focus
// goes back to the first choice then too. The event is still passed on to QMainWindow.
bool FrmInizio::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_trova->focusButton(0);
        m_state.intNumeroEsercizio = 0;
    }
    return QMainWindow::event(event);
}

// The program ends with this window: every other window is closed first
// (the printer window, which is only ever hidden, too).
void FrmInizio::closeEvent(QCloseEvent* event)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // This window is already closing and is passed over. The type test leaves out popups, tool
        // tips and other helper windows.
        if (window != this && (type == Qt::Window || type == Qt::Dialog))
            window->close();
    }
    // Accepted whatever the other windows answered: the result of their close() is not looked at.
    event->accept();
}

// The unit names and the left arrow change the unit system on a click; the
// down arrow and the digits label change the digits as soon as they are pressed.
bool FrmInizio::eventFilter(QObject* watched, QEvent* event)
{
    const bool cifre = watched == m_label7 || watched == m_lblCifre;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends this in place of the second press of a quick pair, so two fast clicks count as two.
    case QEvent::MouseButtonDblClick:
        // The button is not checked here, so any mouse button steps the digits; the level wants
        // the left one.
        if (cifre)
            cambiaCifre();
        else
            m_labelPremuta = watched;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        // A click counts only when pressed and released on the same label. Dragging off before
        // letting go cancels it: on a label 100 pixels wide, x = 99 is inside and x = 100 is not.
        if (!cifre && m_labelPremuta == watched && mouse->button() == Qt::LeftButton
            && label->rect().contains(mouse->position().toPoint()))
            CambiaLivello();
        // Forgotten at every release, so that a later release cannot pair with an old press.
        m_labelPremuta = nullptr;
        return true;
    }
    default:
        // Painting, resizing and the rest must still reach the labels, so they are not swallowed.
        return QMainWindow::eventFilter(watched, event);
    }
}
