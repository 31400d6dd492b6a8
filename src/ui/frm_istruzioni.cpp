// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_istruzioni.h"

#include "ui/controls.h"
#include "ui/frm_autore.h"
#include "ui/layout_scaler.h"
#include "ui/twips.h"
#include "ui/window_platform.h"

#include <QKeyEvent>

namespace {

// Builds a fixed help window from a table, with one bold heading and one body text per row,
// stacked from top to bottom. The constructor walks kParagraphs with a running top, so the place
// of the rows, the closing button and the window's height follow from the table and the constants
// below. Escape is handled apart, in keyPressEvent.
const QColor kHeading(0, 0, 192);

// Lengths are in twips. Headings end at 240 + 2520 = 2760, 60 short of the texts, and the texts
// end at 2820 + 7380 = 10200, which leaves the left margin of 240 on the right too.
constexpr int kWidth = 10440;
constexpr int kHeadingLeft = 240;
constexpr int kHeadingWidth = 2520;
constexpr int kTextLeft = 2820;
constexpr int kTextWidth = 7380;
constexpr int kTitleTop = 180;
constexpr int kFirstTop = 840;
constexpr int kGap = 120;

struct Paragraph {
    const char16_t* heading;
    const char16_t* text;
    // Set by hand in steps of 240, about one line at 10 points. Nothing here measures the text, so
    // a longer one needs a greater height.
    int height;
};

constexpr Paragraph kParagraphs[] = {
    { u"Una serie",
        u"Venti esercizi: si compone il numero, o si sceglie il simbolo, mettendo insieme i pezzi, "
        u"poi si preme \"Verifica\". Ogni risposta esatta suona; dopo un errore il programma offre "
        u"un aiuto. Alla fine un avviso dà i risultati, che si possono stampare.",
        720 },
    { u"Mouse", u"Un clic sceglie il tasto.", 240 },
    { u"Tastiera",
        u"Le cifre e la virgola scrivono la risposta, C cancella, V porta su \"Verifica\"; "
        u"Invio sceglie il tasto evidenziato.",
        480 },
    { u"Due sensori", u"Spazio porta al tasto seguente, Invio sceglie il tasto evidenziato.", 240 },
    { u"Scansione automatica",
        u"Si avvia dal menu con \"Componi con scansione automatica\", o con il comando "
        u"componi --scansione=SECONDI (da 0,5 a 5; senza numero 1,5). L'evidenziazione passa da "
        u"sola al tasto seguente; Spazio o Invio sceglie il tasto evidenziato.",
        720 },
    { u"Schede",
        u"\"Stampa schede\" prepara schede di 10, 20 o 30 operazioni in due copie: quella degli "
        u"alunni, da completare, e quella del docente, con le risposte.",
        480 },
    { u"Stampa",
        u"Su una stampante del sistema o su \"File PDF\", che scrive un nuovo file PDF nella "
        u"cartella da cui si è avviato il programma; un avviso dice quale.",
        480 },
    { u"componi.dat",
        u"Nella stessa cartella (avviando dal menu, di solito la cartella personale) il file "
        u"componi.dat ricorda il sistema di unità e le cifre scelte per ultime.",
        480 },
};

} // namespace

FrmIstruzioni::FrmIstruzioni(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmIstruzioni"));
    setWindowTitle(QStringLiteral("Istruzioni"));
    setFill(this, kAboutFill);

    const QColor text = palette().color(QPalette::WindowText);
    addLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("Come si usa Componi"),
        { kHeadingLeft, kTitleTop, kWidth - 2 * kHeadingLeft, 480 }, { FontFace::Arial, 18, true, kHeading },
        Qt::AlignHCenter);
    const TextLook heading { FontFace::Arial, 10, true, kHeading };
    const TextLook body { FontFace::Arial, 10, false, text };
    int top = kFirstTop;
    for (int i = 0; i < int(std::size(kParagraphs)); ++i) {
        const Paragraph& p = kParagraphs[i];
        addLabel(this, arrayName("lblTitoletto", i), QString::fromUtf16(p.heading),
            { kHeadingLeft, top, kHeadingWidth, p.height }, heading);
        addLabel(this, arrayName("lblTesto", i), QString::fromUtf16(p.text),
            { kTextLeft, top, kTextWidth, p.height }, body);
        // The eight heights add up to 3840, so top ends at 840 + 3840 + 8 * 120 = 5640.
        top += p.height + kGap;
    }

    constexpr int kButtonWidth = 2700;
    addAboutCloseButton(this, { (kWidth - kButtonWidth) / 2, top + 120, kButtonWidth, 345 });
    // Repeats the button's offset and height and adds 300 below it: 5640 + 120 + 345 + 300 = 6405.
    // Change it together with the button's rectangle.
    keepDesignSize(this, twipsSize(kWidth, top + 120 + 345 + 300));
}

// A plain QWidget does not close on Escape as a QDialog does, so the key is caught here.
void FrmIstruzioni::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
