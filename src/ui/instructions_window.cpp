// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/instructions_window.h"

#include "ui/about_window.h"
#include "ui/accessible_roles.h"
#include "ui/controls.h"
#include "ui/layout_scaler.h"
#include "ui/twips.h"
#include "ui/window_platform.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// Builds a help page in one pass: a table of heading and text pairs is laid out in two columns,
// each row placed below the measured height of the one before. The close button and the window's
// height follow from where the last row ends. Only then is the finished page handed to the layout
// scaler, which resizes its controls with the window.
const QColor kHeading(0, 0, 192);

// Positions and sizes here are in twips, not pixels. The text column takes the width that is left,
// 11910 - 2820 - 240 = 8850, so the right margin equals the left one.
constexpr int kWidth = 11910;
constexpr int kHeadingLeft = 240;
constexpr int kHeadingWidth = 2520;
constexpr int kTextLeft = 2820;
constexpr int kTextWidth = kWidth - kTextLeft - kHeadingLeft;
constexpr int kTitleTop = 180;
constexpr int kFirstTop = 840;
constexpr int kGap = 120;

// Both pointers refer to string literals, which last for the whole run. The text must end in a
// null, since QString::fromUtf16 is given no length.
struct Paragraph {
    const char16_t* heading;
    const char16_t* text;
};

// Rows appear in this order, and a row's index goes into its labels' object names. The wording is
// fixed, so a change to a key or an option it describes has to be carried over here by hand.
constexpr Paragraph kParagraphs[] = {
    { u"Una serie",
        u"Nella finestra iniziale si sceglie che cosa trovare e quali simboli usare, poi si preme \"Vai\". "
        u"Una serie ha 20 esercizi: si scrive il numero che le parti compongono, o si sceglie il simbolo "
        u"giusto, e si preme \"Verifica\". Il programma scrive \"Esatto\" o \"Errato\" e conta le risposte; "
        u"a ogni risposta esatta si sente un suono. Dopo un errore chiede \"Ti aiuto ?\": con \"SI\" mostra "
        u"la risposta, con \"NO\" si riprova; al terzo \"NO\" la mostra lui." },
    { u"Fine della serie",
        u"Dopo il ventesimo esercizio un avviso offre \"Stampa\", che apre il resoconto della serie da "
        u"guardare o stampare, e \"Ricomincia\", che comincia una serie nuova e cancella quella fatta. Il "
        u"resoconto si apre anche, in ogni momento, dal menu \"Visualizza esercizio\"." },
    { u"Unità e cifre",
        u"Un clic sui nomi delle unità nella finestra iniziale, o sulla freccia accanto, passa al sistema "
        u"seguente dello stesso tipo (decimali, lunghezze, masse o capacità). Un clic su \"1 cifra\" o "
        u"sulla freccia in giù passa a 2 cifre per ogni coefficiente, e viceversa. Le misure, e il ritorno "
        u"ai decimali, si scelgono in \"Opzioni\"." },
    { u"Mouse", u"Un clic sceglie il tasto." },
    { u"Tastiera: numero",
        u"Le cifre e la virgola scrivono la risposta, C, Canc o Backspace cancella l'ultimo carattere, V "
        u"porta su \"Verifica\", A passa all'esercizio seguente, E porta su \"Esci\"; Invio sceglie il "
        u"tasto evidenziato. Dopo una cifra da 1 a 9 o una cancellazione il tasto evidenziato è "
        u"\"Verifica\" (\"0\" se la risposta è vuota); dopo lo 0 resta \"0\", e Invio scrive un altro 0: "
        u"per verificare si preme V, poi Invio." },
    { u"Tastiera: simbolo",
        u"Le cifre da 0 a 3 scelgono il simbolo, V porta su \"Verifica\", N su \"Avanti\", E su \"Esci\". "
        u"Alla domanda \"Ti aiuto ?\" S porta su \"SI\" e N su \"NO\", e Invio risponde." },
    { u"Due sensori",
        u"Spazio porta l'evidenziazione al tasto seguente, Invio sceglie il tasto evidenziato. Finiti i "
        u"tasti, lo Spazio passa alle voci del menu e poi torna ai tasti." },
    { u"Scansione automatica",
        u"Per chi usa un solo sensore: l'evidenziazione passa da sola al tasto seguente e il sensore "
        u"sceglie il tasto evidenziato. Si accende in \"Opzioni\", dal menu del desktop con \"Componi con "
        u"scansione automatica\" o dal terminale con componi --scansione=SECONDI, un passo ogni SECONDI "
        u"secondi, da 0,5 a 5; con --scansione da solo, un passo ogni secondo e mezzo. La scansione salta "
        u"la voce \"Opzioni\", che si apre col mouse." },
    { u"Opzioni",
        u"Qui si sceglie uno dei dodici sistemi di unità e le cifre, si accende o si spegne il suono, si "
        u"aprono le finestre a schermo intero, si mostrano le parole in maiuscolo (i simboli delle "
        u"unità restano come sono), si passa ai colori ad alto contrasto e si regola la scansione "
        u"automatica. Ogni scelta vale subito e resta anche le volte seguenti." },
    { u"Schede",
        u"\"Stampa schede\" prepara schede di 10, 20 o 30 operazioni in due copie: quella degli "
        u"alunni, da completare, e quella dell'insegnante, con le risposte." },
    { u"Stampa",
        u"Si stampa su una stampante del sistema o su \"File PDF\": il programma scrive allora un file "
        u"PDF nuovo nella cartella da cui è stato avviato, e un avviso dice come si chiama." },
    { u"File",
        u"Nella stessa cartella (avviando dal menu, di solito la cartella personale) componi.dat "
        u"conserva il sistema di unità e le cifre, componi.ini le altre scelte di \"Opzioni\"." },
};

} // namespace

// Qt::Dialog makes this a window of its own even with a parent; without the flag it would be drawn
// inside that parent.
InstructionsWindow::InstructionsWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmIstruzioni"));
    setWindowTitle(QStringLiteral("Istruzioni"));
    setAccessibleRole(this, QAccessible::Dialog);
    setFill(this, kAboutFill);

    const QColor text = palette().color(QPalette::WindowText);
    addLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("Come si usa Componi"),
        { kHeadingLeft, kTitleTop, kWidth - 2 * kHeadingLeft, 480 }, { FontFace::Arial, 18, true, kHeading },
        Qt::AlignHCenter);
    const TextLook heading { FontFace::Arial, 10, true, kHeading };
    const TextLook body { FontFace::Arial, 10, false, text };
    // Each paragraph as tall as its text wrapped at its width, and a little
    // more, so that the text still fits when a small screen shrinks it.
    constexpr int kSlack = 60;
    int top = kFirstTop;
    for (int i = 0; i < int(std::size(kParagraphs)); ++i) {
        const Paragraph& p = kParagraphs[i];
        // Both labels start with height 0, because their height depends on how the text wraps at
        // this width. They need a name: the scaler passes over unnamed children, which would then
        // keep their size when the window shrinks.
        QLabel* title = addLabel(this, arrayName("lblTitoletto", i), QString::fromUtf16(p.heading),
            { kHeadingLeft, top, kHeadingWidth, 0 }, heading);
        QLabel* text = addLabel(this, arrayName("lblTesto", i), QString::fromUtf16(p.text),
            { kTextLeft, top, kTextWidth, 0 }, body);
        // The taller label decides the row, as a heading can wrap to more lines than a short text.
        // Label heights are in pixels, so they become twips before the slack is added.
        const int height = kSlack
            + pixelsToTwips(
                std::max(text->heightForWidth(text->width()), title->heightForWidth(title->width())));
        text->resize(text->width(), twipsToPixels(height));
        title->resize(title->width(), twipsToPixels(height));
        // A first row 900 high puts the next one at 840 + 900 + 120 = 1860.
        top += height + kGap;
    }

    constexpr int kButtonWidth = 2700;
    // The gap after the last row is already in top, so the button sits 240 below that row; its
    // left edge is (11910 - 2700) / 2 = 4605.
    addAboutCloseButton(this, { (kWidth - kButtonWidth) / 2, top + 120, kButtonWidth, 345 });
    // This comes last: the scaler records each child's place as a share of the window's size at
    // this call, so a control added afterwards would not be scaled. The design size is also the
    // largest the window can take.
    keepDesignSize(this, twipsSize(kWidth, top + 120 + 345 + 300));
}

void InstructionsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
