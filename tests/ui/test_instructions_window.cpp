// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/instructions_window.h"

#include "close_key_check.h"
#include "gui_test_main.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Checks the help window as a reader meets it: what it says, whether the text fits, how it looks
// and how it closes. Each test makes a window of its own, so none depends on another having run.
// The wording is read from the labels without showing the window, while the layout and picture
// tests wait until it is exposed.
class TestInstructionsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toldInFewPlainLines();
    void everyLineIsShownWhole();
    void picture();
    void closes_data();
    void closes();
};

namespace {

// Joins the text of the labels at any depth, with a space between two labels. Button captions are
// not labels and so are left out.
QString shownText(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    return texts.join(u' ');
}

} // namespace

// What a teacher or a parent looks for, each named where they look.
void TestInstructionsWindow::toldInFewPlainLines()
{
    InstructionsWindow help;
    QCOMPARE(help.objectName(), u"frmIstruzioni"_s);
    QCOMPARE(help.windowTitle(), u"Istruzioni"_s);
    QCOMPARE(help.palette().color(QPalette::Window), QColor(192, 255, 255));
    QStringList headings;
    // Counts up from 0 until an index has no label. A gap in the numbering therefore ends the list
    // early, and the comparison below fails on the missing headings.
    for (int i = 0; const auto* label = help.findChild<QLabel*>(arrayName("lblTitoletto", i)); ++i)
        headings << label->text();
    QCOMPARE(headings,
        QStringList({ u"Una serie"_s, u"Fine della serie"_s, u"Unità e cifre"_s, u"Mouse"_s,
            u"Tastiera: numero"_s, u"Tastiera: simbolo"_s, u"Due sensori"_s, u"Scansione automatica"_s,
            u"Opzioni"_s, u"Schede"_s, u"Stampa"_s, u"File"_s }));
    const QString text = shownText(help);
    // Each phrase must occur letter for letter, capitals and quotation marks included, and within
    // a single line of a label's text. A change of wording in the window has to be made here too;
    // the failure message is the phrase that was not found.
    for (const QString& told :
        { u"Una serie ha 20 esercizi"_s, u"\"Esatto\" o \"Errato\""_s,
            u"con \"SI\" mostra la risposta, con \"NO\" si riprova"_s,
            // The end notice gives no results: it leads to the report or to a new series.
            u"un avviso offre \"Stampa\", che apre il resoconto"_s, u"\"Ricomincia\""_s,
            u"\"Visualizza esercizio\""_s,
            // The two ways to change the unit system and the digits.
            u"Un clic sui nomi delle unità"_s, u"Un clic su \"1 cifra\""_s,
            u"passa al sistema seguente dello stesso tipo"_s, u"il ritorno ai decimali, si scelgono in"_s,
            // Where Enter leads after a delete.
            u"o una cancellazione il tasto evidenziato è \"Verifica\" (\"0\" se la risposta è vuota)"_s,
            // Each keypad's keys, and where the highlight goes after a 0.
            u"C, Canc o Backspace cancella"_s, u"V porta su \"Verifica\""_s,
            u"A passa all'esercizio seguente"_s, u"E porta su \"Esci\""_s,
            u"dopo lo 0 resta \"0\", e Invio scrive un altro 0"_s, u"Le cifre da 0 a 3 scelgono il simbolo"_s,
            u"N su \"Avanti\""_s, u"S porta su \"SI\" e N su \"NO\", e Invio risponde"_s,
            u"Spazio porta l'evidenziazione al tasto seguente"_s, u"Invio sceglie il tasto evidenziato"_s,
            u"componi --scansione=SECONDI"_s, u"da 0,5 a 5"_s, u"\"Componi con scansione automatica\""_s,
            u"dodici sistemi di unità"_s, u"Ogni scelta vale subito e resta anche le volte seguenti"_s,
            u"10, 20 o 30 operazioni in due copie"_s, u"\"File PDF\""_s,
            u"nella cartella da cui è stato avviato"_s, u"componi.dat conserva"_s,
            u"componi.ini le altre scelte"_s })
        QVERIFY2(text.contains(told), qPrintable(told));
    // What it once said awkwardly, or wrongly.
    for (const QString& gone :
        { u"mettendo insieme i pezzi"_s, u"Ogni risposta esatta suona"_s, u"un avviso dice quale"_s,
            u"senza numero 1,5"_s, u"le cifre scelte per ultime"_s, u"dà i risultati"_s, u"S risponde"_s })
        QVERIFY2(!text.contains(gone), qPrintable(gone));
    // The length counts the joining spaces too, and 3199 characters is the most that passes.
    QVERIFY2(text.size() < 3200, "short: a window to read in a minute");
}

// No line is cut off: every label is tall enough for its text wrapped at its
// width, and the labels do not overlap the button.
void TestInstructionsWindow::everyLineIsShownWhole()
{
    InstructionsWindow help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // geometry() is relative to the parent, so these comparisons with the window's own rectangle
    // hold as long as the button and labels are its direct children.
    const QRect button = help.findChild<QPushButton*>(u"Command1"_s)->geometry();
    QVERIFY(help.rect().contains(button));
    for (const QLabel* label : help.findChildren<QLabel*>()) {
        // A text that needs 45 pixels at its label's width fails in a label 40 pixels tall.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
        // bottom() is the last row inside the label: one that starts at 10 and is 90 tall ends at
        // 99 and passes with the button at 100. Labels must thus stand above the button, not
        // beside it.
        QVERIFY2(label->geometry().bottom() < button.top(), qPrintable(label->objectName()));
        QVERIFY2(help.rect().contains(label->geometry()), qPrintable(label->objectName()));
    }
}

void TestInstructionsWindow::picture()
{
    InstructionsWindow help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QDir folder(QStringLiteral(COMPONI_SCREENSHOT_DIR));
    // Saving a picture does not create folders, so the folder is made first; mkpath also succeeds
    // when it already exists.
    QVERIFY(folder.mkpath(u"."_s));
    const QPixmap picture = help.grab();
    // The picture is measured in device pixels and the window in logical ones, so they agree only
    // at a scale of 1. At a scale of 2 the picture would be twice as wide and tall.
    QCOMPARE(picture.size(), help.size());
    QVERIFY(picture.save(folder.filePath(u"istruzioni.png"_s)));
}

void TestInstructionsWindow::closes_data()
{
    // The word in each row is handed unchanged to checkClosesBy, which picks the way of closing by
    // it.
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse on Chiudi") << u"mouse"_s;
    QTest::newRow("Space on Chiudi") << u"space"_s;
    QTest::newRow("Enter on Chiudi") << u"enter"_s;
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("close box") << u"close box"_s;
}

void TestInstructionsWindow::closes()
{
    QFETCH(QString, how);
    // Every row gets a fresh window, since the row before has closed its own.
    checkClosesBy(new InstructionsWindow, how);
}

COMPONI_GUI_TEST_MAIN(TestInstructionsWindow)
#include "test_instructions_window.moc"
