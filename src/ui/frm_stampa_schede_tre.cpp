// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_stampa_schede_tre.h"

#include "platform/printer_service.h"
#include "printing/worksheet_lines.h"
#include "printing/worksheet_print.h"
#include "state/program_state.h"
#include "ui/choice_array.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/layout_scaler.h"
#include "ui/shared_printer_choice.h"
#include "ui/switch_keys.h"
#include "ui/twips.h"
#include "ui/window_colours.h"
#include "ui/window_platform.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

struct Scelta {
    const char16_t* caption;
    TwipsRect option;
    TwipsRect marker;
};

constexpr Scelta kOption1[] = {
    { u"CALCOLA IL NUMERO", { 45, 120, 1890, 435 }, { 45, 525, 1890, 180 } },
    { u"CALCOLA IL SIMBOLO", { 1980, 120, 1890, 435 }, { 1965, 525, 1890, 180 } },
    { u" NUMERO O  SIMBOLO ", { 3900, 120, 1890, 435 }, { 3885, 525, 1890, 180 } },
};

// The first two captions are replaced by the symbols of the unit system
// when the window loads.
constexpr Scelta kOption2[] = {
    { u"SIMBOLI ORDINATI", { 15, 120, 1860, 435 }, { 45, 525, 1800, 180 } },
    { u"SIMBOLI NON ORDINATI", { 1875, 120, 1935, 435 }, { 1860, 525, 1950, 180 } },
    { u"SIMBOLI  ORDINATI  E  NO", { 3810, 120, 2040, 435 }, { 3810, 525, 2040, 180 } },
};

constexpr const char16_t* kTitoliTrova[]
    = { u"Trova il numero", u"Trova il simbolo", u"Trova il numero o il simbolo" };
constexpr const char16_t* kTitoliOrdine[]
    = { u"Simboli ordinati", u"Simboli non ordinati", u"Simboli ordinati e non ordinati" };

struct NumeroOperazioni {
    const char16_t* caption;
    TwipsRect place;
    qint16 operazioni;
};

constexpr NumeroOperazioni kOpt1[] = {
    { u"10 operazioni", { 105, 510, 2325, 240 }, 10 },
    { u"20 operazioni", { 150, 1005, 2265, 240 }, 20 },
    { u"30 operazioni", { 150, 1530, 2265, 240 }, 30 },
};

// Three groups of ten lines, a wider gap between the groups.
constexpr int kLblOpTops[] = { 1320, 1545, 1755, 1965, 2175, 2385, 2595, 2805, 3015, 3225, //
    3600, 3810, 4020, 4230, 4440, 4650, 4860, 5070, 5280, 5490, //
    5865, 6090, 6315, 6525, 6735, 6960, 7185, 7410, 7635, 7890 };
// The lines reach up to Frame1, so that a whole line of either copy shows:
// a pupil line has up to 52 characters, a teacher line 69, which the
// teacher view therefore shows in a smaller size, as the teacher print does.
constexpr int kLblOpWidth = 8850;
constexpr int kLblOpHeight = 240;
constexpr int kRighe = 30;

// The frame, view button and print button of each copy. The pupil buttons'
// captions end with a space, the teacher buttons' do not.
struct CopiaControlli {
    const char16_t* frameName;
    const char16_t* frameTitle;
    TwipsRect frame;
    const char16_t* viewName;
    const char16_t* viewCaption;
    TwipsRect view;
    const char16_t* printName;
    const char16_t* printCaption;
    TwipsRect print;
    const char16_t* documentName;
    double viewPoints;
};

constexpr CopiaControlli kCopie[] = {
    { u"Frame3", u"ALUNNI", { 60, 2580, 1410, 1485 }, u"CmdVisualizzaSchedaAlunni", u"VISUALIZZA SCHEDA ",
        { 15, 195, 1305, 540 }, u"CmdStampaSchedaAlunni", u"STAMPA SCHEDA ", { 45, 810, 1305, 540 },
        u"Scheda alunni", 11.25 },
    { u"Frame4", u"DOCENTI", { 1515, 2580, 1410, 1485 }, u"CmdVisualizzaSchedaDocenti", u"VISUALIZZA SCHEDA",
        { 45, 180, 1305, 540 }, u"CmdStampaSchedaDocenti", u"STAMPA SCHEDA", { 45, 840, 1305, 540 },
        u"Scheda docenti", 10 },
};

const QColor kMarcatoreRosso(255, 0, 0);
const QColor kTestoScelte(128, 0, 0);

QString text(const char16_t* literal) { return QString::fromUtf16(literal); }

QPushButton* makeButton(
    QWidget* parent, const QString& name, const QString& caption, TwipsRect at, double points)
{
    QPushButton* button = addButton(parent, name, caption, at, { FontFace::Arial, points, false, Qt::black });
    setButtonFill(button, kPeachFill);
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
void makeChoices(QWidget* frame, const char* optionName, const char* markerName, const Scelta (&table)[3],
    std::array<QPushButton*, 3>& options, std::array<QLabel*, 3>& markers)
{
    const TextLook look { FontFace::Arial, 8.25, false, kTestoScelte };
    for (int k = 0; k < 3; ++k) {
        options[size_t(k)]
            = addButton(frame, arrayName(optionName, k), text(table[k].caption), table[k].option, look);
        markers[size_t(k)] = addLabel(frame, arrayName(markerName, k), QString(), table[k].marker, look);
        setFill(markers[size_t(k)], kPeachFill);
    }
}

} // namespace

FrmStampaSchedeTre::FrmStampaSchedeTre(ProgramState& state, RandomSource& random, const Clock& clock,
    MessageBox& messages, PrinterService& printer, SharedPrinterChoice& printerChoice, QWidget* parent)
    : QMainWindow(parent)
    , m_s(state)
    , m_random(random)
    , m_clock(clock)
    , m_messages(messages)
    , m_printer(printer)
    , m_printerChoice(printerChoice)
{
    setObjectName(QStringLiteral("FrmStampaSchedeTre"));
    setWindowTitle(QStringLiteral("STAMPA SCHEDE:  composizioni"));
    setAttribute(Qt::WA_DeleteOnClose);
    creaControlli();
    creaSceltePerTasti();
    Form_Load();
    installSwitchKeys(this);
}

FrmStampaSchedeTre::~FrmStampaSchedeTre() = default;

void FrmStampaSchedeTre::creaControlli()
{
    m_inner = new QWidget(this);
    setFill(m_inner, kPeachFill);
    setCentralWidget(m_inner);

    m_frame6 = addFrame(m_inner, QStringLiteral("Frame6"), { 0, 0, 5850, 735 }, kPeachFill);
    makeChoices(m_frame6, "Option1", "Label3", kOption1, m_option1, m_label3);
    m_frame7 = addFrame(m_inner, QStringLiteral("Frame7"), { 5910, 0, 5910, 735 }, kPeachFill);
    makeChoices(m_frame7, "Option2", "Label4", kOption2, m_option2, m_label4);

    const TextLook titolo { FontFace::Arial, 14.25, true, kMarcatoreRosso };
    m_label1 = addLabel(m_inner, QStringLiteral("Label1"), QString(), { 135, 720, 5445, 315 }, titolo);
    m_label2 = addLabel(m_inner, QStringLiteral("Label2"), QString(), { 6195, 720, 5640, 435 }, titolo);

    const TextLook riga { FontFace::CourierNew, 11.25, false, kTestoScelte };
    for (int i = 1; i <= kRighe; ++i) {
        m_lblOp[size_t(i)] = addLabel(m_inner, arrayName("LblOp", i), QString(),
            { 0, kLblOpTops[i - 1], kLblOpWidth, kLblOpHeight }, riga);
        m_lblOp[size_t(i)]->setWordWrap(false);
    }

    m_frame1 = addFrame(m_inner, QStringLiteral("Frame1"), { 8940, 1260, 3015, 6615 }, kPeachFill);
    QFrame* frame2 = addFrame(m_frame1, QStringLiteral("Frame2"), { 60, 330, 2850, 2115 }, kPeachFill);
    for (int k = 0; k < 3; ++k) {
        auto* opt = new QRadioButton(frame2);
        setCaption(opt, text(kOpt1[k].caption));
        opt->setObjectName(arrayName("Opt1", k));
        opt->setGeometry(pixels(kOpt1[k].place));
        opt->setFont(programFont(FontFace::Arial, 9.75));
        connect(opt, &QRadioButton::clicked, this, [this, k] { Opt1_Click(k); });
        m_opt1[size_t(k)] = opt;
    }
    m_opt1[2]->setChecked(true);

    for (int c = 0; c < 2; ++c) {
        const CopiaControlli& controlli = kCopie[c];
        const Copia copia = c == 0 ? Alunni : Docenti;
        QGroupBox* frame = addCaptionedFrame(
            m_frame1, text(controlli.frameName), text(controlli.frameTitle), controlli.frame);
        m_cmdVisualizza[size_t(c)]
            = makeButton(frame, text(controlli.viewName), text(controlli.viewCaption), controlli.view, 8.25);
        m_cmdVisualizza[size_t(c)]->installEventFilter(this);
        connect(m_cmdVisualizza[size_t(c)], &QPushButton::clicked, this,
            [this, copia] { CmdVisualizza_Click(copia); });
        m_cmdStampa[size_t(c)] = makeButton(
            frame, text(controlli.printName), text(controlli.printCaption), controlli.print, 8.25);
        connect(
            m_cmdStampa[size_t(c)], &QPushButton::clicked, this, [this, copia] { CmdStampa_Click(copia); });
    }

    m_cmdRicomincia = makeButton(m_frame1, QStringLiteral("CmdRicomincia"), QStringLiteral("CANCELLA SCHEDA"),
        { 30, 5190, 2835, 540 }, 9.75);
    connect(m_cmdRicomincia, &QPushButton::clicked, this, &FrmStampaSchedeTre::CmdRicomincia_Click);

    // On the window, not in Frame1, and in front of it: "ESCI" stays usable
    // while Frame1 is disabled.
    m_cmdEsci = makeButton(
        m_inner, QStringLiteral("cmdEsci"), QStringLiteral("ESCI"), { 8985, 7245, 2835, 540 }, 12);
    m_cmdEsci->raise();
    connect(m_cmdEsci, &QPushButton::clicked, this, &QWidget::close);

    m_mnuStampante = menuBar()->addAction(QStringLiteral("Impostazione stampante"));
    m_mnuStampante->setObjectName(QStringLiteral("mnuStampante"));
    connect(m_mnuStampante, &QAction::triggered, this, &FrmStampaSchedeTre::mnuStampante_Click);

    const QSize inner = twipsSize(11910, 8340);
    m_inner->resize(inner);
    resize(inner + QSize(0, menuBar()->sizeHint().height()));
    centreOnScreen(this);
}

// Both arrays go to the next option with Space whatever its state, and move
// the red marker with the focus. A key or mouse button that chooses on
// Option1 moves the focus to Option2, where its repeats and its release
// must not act again.
void FrmStampaSchedeTre::creaSceltePerTasti()
{
    const ChoiceArray::Fills fills { kPeachHighlight, kPeachFill };

    ChoiceArray::Behaviour trova;
    trova.fills = fills;
    trova.choose = [this](int k) { Option1_MouseDown(k); };
    trova.keyDown = [this](int k, const QKeyEvent& event) { return Option1_KeyDown(k, event); };
    trova.followUp = [this](int) { m_ordine->blnBloccoKeyDown = true; };
    trova.space = ChoiceArray::SpaceRule::NextButton;
    trova.afterSpace = [this](int k) { SegnaMarcatore(m_label3, k); };
    trova.afterMouseRelease = [this](int) {
        m_ordine->blnBloccoKeyDown = false;
        m_ordine->blnBloccoKeyPress = false;
    };
    m_trova = std::make_unique<ChoiceArray>(QList<QPushButton*>(m_option1.begin(), m_option1.end()), trova);

    ChoiceArray::Behaviour ordine;
    ordine.fills = fills;
    ordine.choose = [this](int k) { Option2_MouseDown(k); };
    ordine.keyDown = [this](int k, const QKeyEvent& event) { return Option2_KeyDown(k, event); };
    ordine.space = ChoiceArray::SpaceRule::NextButton;
    ordine.afterSpace = [this](int k) { SegnaMarcatore(m_label4, k); };
    ordine.afterMouseRelease = [this](int k) { m_ordine->setHighlighted(k, false); };
    m_ordine = std::make_unique<ChoiceArray>(QList<QPushButton*>(m_option2.begin(), m_option2.end()), ordine);
}

void FrmStampaSchedeTre::Form_Load()
{
    m_scaler = new LayoutScaler(m_inner);
    m_scaler->capture();
    m_label1->clear();
    m_label2->clear();
    m_s.intNumeroOperazioni = 30;
    setCaption(m_option2[0],
        m_s.strSimbolo1 + QStringLiteral("   ") + m_s.strSimbolo2 + QStringLiteral(" ") + m_s.strSimbolo3
            + QStringLiteral(" ") + m_s.strSimbolo4);
    setCaption(m_option2[1],
        m_s.strSimbolo4 + QStringLiteral(" ") + m_s.strSimbolo3 + QStringLiteral(" ") + m_s.strSimbolo2
            + QStringLiteral("   ") + m_s.strSimbolo1);
    NascondiPulsantiStampa();
    m_frame7->setEnabled(false);
    m_frame1->setEnabled(false);
    m_option1[0]->setFocus();
}

bool FrmStampaSchedeTre::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_cmdVisualizza[0])
            CmdVisualizza_GotFocus(Alunni);
        else if (watched == m_cmdVisualizza[1])
            CmdVisualizza_GotFocus(Docenti);
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmStampaSchedeTre::ScegliTrova(int k)
{
    m_s.intTrova = qint16(k + 1);
    m_label1->setText(text(kTitoliTrova[k]));
}

void FrmStampaSchedeTre::ScegliOrdine(int k)
{
    m_s.intOrdine = qint16(k + 1);
    m_s.strTrova = text(kTitoliOrdine[k]);
}

void FrmStampaSchedeTre::Option1_MouseDown(int k)
{
    SegnaMarcatore(m_label4, -1);
    SegnaMarcatore(m_label3, k);
    ScegliTrova(k);
    ScriviRighe(kRighe, QString());
    NascondiPulsantiStampa();
    m_frame7->setEnabled(true);
    m_ordine->focusButton(0);
}

namespace {

// Only the digits of the main keyboard count on this window's arrays.
int mainKeyboardDigit(const QKeyEvent& event)
{
    return event.modifiers() & Qt::KeypadModifier ? -1 : ChoiceArray::digitOf(event);
}

} // namespace

bool FrmStampaSchedeTre::Option1_KeyDown(int k, const QKeyEvent& event)
{
    const int digit = mainKeyboardDigit(event);
    if (digit == 1 || digit == 2) {
        m_trova->focusButton(digit - 1);
        return true;
    }
    if (!ChoiceArray::isEnter(event))
        return false;
    // Enter leaves the lines, the print buttons and the order markers as
    // they are; the order title shows the option's own caption until an
    // order is chosen.
    SegnaMarcatore(m_label3, k);
    ScegliTrova(k);
    m_label2->setText(m_option1[size_t(k)]->text());
    m_frame7->setEnabled(true);
    m_ordine->focusButton(0);
    return true;
}

void FrmStampaSchedeTre::Option2_MouseDown(int k)
{
    ScegliOrdine(k);
    ScriviRighe(kRighe, QString());
    NascondiPulsantiStampa();
    RiempiRighe(kRighe);
    SegnaMarcatore(m_label4, k);
    m_label2->setText(m_s.strTrova);
    m_frame1->setEnabled(true);
}

// A digit key makes a new worksheet with the order chosen before; 1 to 3
// first move to their option, Enter first chooses the option it is on.
bool FrmStampaSchedeTre::Option2_KeyDown(int k, const QKeyEvent& event)
{
    const int digit = mainKeyboardDigit(event);
    if (digit >= 1 && digit <= 3) {
        m_ordine->focusButton(digit - 1);
    } else if (ChoiceArray::isEnter(event)) {
        ScegliOrdine(k);
        SegnaMarcatore(m_label4, k);
    } else if (digit < 0 || digit > 6) {
        return false;
    }
    ScriviRighe(m_s.intNumeroOperazioni, QString());
    NascondiPulsantiStampa();
    RiempiRighe(m_s.intNumeroOperazioni);
    m_label2->setText(m_s.strTrova);
    m_frame1->setEnabled(true);
    // Space stays on the order choices; with Enter a switch user goes on to
    // what follows a worksheet: its number of operations, views and prints.
    if (ChoiceArray::isEnter(event))
        m_opt1[0]->setFocus(Qt::OtherFocusReason);
    return true;
}

// The lines already filled stay as they are: a view shows the first lines
// of the worksheet made last, or whatever the arrays held beyond them.
void FrmStampaSchedeTre::Opt1_Click(int k)
{
    ScriviRighe(kRighe, QStringLiteral(" "));
    NascondiPulsantiStampa();
    m_s.intNumeroOperazioni = kOpt1[k].operazioni;
}

void FrmStampaSchedeTre::CmdVisualizza_GotFocus(Copia copia) { MostraPulsanteStampa(copia); }

void FrmStampaSchedeTre::CmdVisualizza_Click(Copia copia)
{
    MostraPulsanteStampa(copia);
    m_s.intCopiaScheda = qint16(copia);
    ScriviRighe(kRighe, QStringLiteral(" "));
    const QFont font = programFont(FontFace::CourierNew, kCopie[copia - 1].viewPoints);
    for (int i = 1; i <= kRighe; ++i)
        m_lblOp[size_t(i)]->setFont(font);
    const LineArray& righe = copia == Alunni ? m_s.strEserciziEseguiti : m_s.strRigheDocenti;
    const int fino = qBound(0, int(m_s.intNumeroOperazioni), kRighe);
    for (int i = 1; i <= fino; ++i) {
        m_lblOp[size_t(i)]->setText(righe[size_t(i)]);
        m_s.strRigheStampa[size_t(i)] = righe[size_t(i)];
    }
}

// The print sends strRigheStampa: the copy shown last, whichever it is.
void FrmStampaSchedeTre::CmdStampa_Click(Copia copia)
{
    m_s.intCopiaScheda = qint16(copia);
    m_printer.setDocumentName(text(kCopie[copia - 1].documentName));
    StampaScheda(m_s, m_printer, m_messages, m_label1->text(), m_label2->text());
}

// The new worksheet is not shown: the teacher chooses again to go on.
void FrmStampaSchedeTre::CmdRicomincia_Click()
{
    SegnaMarcatore(m_label3, -1);
    SegnaMarcatore(m_label4, -1);
    m_label1->clear();
    m_label2->clear();
    m_frame1->setEnabled(false);
    NascondiPulsantiStampa();
    ScriviRighe(kRighe, QString());
    RiempiRighe(m_s.intNumeroOperazioni);
    // Frame1 held the focus: the next step is a find choice.
    m_trova->focusButton(0);
}

void FrmStampaSchedeTre::mnuStampante_Click() { m_printerChoice.show(); }

void FrmStampaSchedeTre::RiempiRighe(int righe) { RiempiScheda(m_s, righe, m_random, m_clock, m_messages); }

void FrmStampaSchedeTre::ScriviRighe(int fino, const QString& testo)
{
    for (int i = 1; i <= qMin(fino, kRighe); ++i)
        m_lblOp[size_t(i)]->setText(testo);
}

void FrmStampaSchedeTre::MostraPulsanteStampa(Copia copia)
{
    m_cmdStampa[0]->setVisible(copia == Alunni);
    m_cmdStampa[1]->setVisible(copia == Docenti);
}

void FrmStampaSchedeTre::NascondiPulsantiStampa()
{
    for (QPushButton* button : m_cmdStampa)
        button->hide();
}

void FrmStampaSchedeTre::SegnaMarcatore(const std::array<QLabel*, 3>& marcatori, int rosso)
{
    for (int k = 0; k < 3; ++k)
        setFill(marcatori[size_t(k)], k == rosso ? kMarcatoreRosso : kPeachFill);
}
