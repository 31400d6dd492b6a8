// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_state.h"
#include "ui/about_window.h"
#include "ui/controls.h"
#include "ui/report_window.h"
#include "ui/shared_printer_choice.h"
#include "ui/start_window.h"
#include "ui/window_platform.h"

#include "exercise_window_fixture.h"
#include "fake_printer.h"
#include "gui_test_main.h"
#include "peach_fills.h"
#include "recording_message_box.h"
#include "worksheet_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Brings the program's windows into chosen states, saves a picture of each as a PNG and, for some,
// measures the result. Most tests are driven by data rows whose tag also names the picture, so
// tags must stay unique and fit for a file name. Each test opens its window, applies the row's
// clicks or keys, and hands the window to save(). Two tests go further: one measures the unit
// names against their label and the arrow, the other reads pixels off the keys and compares them
// with the fill, caption and edge expected for a Look.
enum class Look { Highlighted, Normal, Disabled, Pressed };

// Each channel may differ by up to 4: a red of 251 still matches 255, a red of 250 does not.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 && qAbs(a.blue() - b.blue()) <= 4;
}

// Points of a key's face between its edge and its focus mark, and inside the
// mark, in the four corners, where no caption reaches.
QList<QPoint> facePoints(const QSize& size)
{
    // Coordinates run from 0 to w - 1, so the mirrored point is w - 1 minus the offset: on a key
    // 100 wide, an offset of 3 gives x = 3 and x = 96.
    const int w = size.width();
    const int h = size.height();
    constexpr int kBesideEdge = WrappingButton::kEdge + 1;
    constexpr int kInsideMark = WrappingButton::kFocusInset + 3;
    return { { kBesideEdge, kBesideEdge }, { w - 1 - kBesideEdge, kBesideEdge },
        { kBesideEdge, h - 1 - kBesideEdge }, { w - 1 - kBesideEdge, h - 1 - kBesideEdge },
        { kBesideEdge, kInsideMark }, { w - 1 - kBesideEdge, h - 1 - kInsideMark },
        { kInsideMark, kInsideMark }, { w - 1 - kInsideMark, h - 1 - kInsideMark } };
}

// Sum of the channel differences, from 0 for equal colours to 765 for black against white. It
// serves to tell which of two colours is the closer one, not to decide equality.
int distance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The caption's colour: the darkest pixel inside the focus mark.
QColor captionColour(const QImage& face)
{
    // Starts inside the focus mark, since a dark mark or edge would otherwise be taken for the
    // caption.
    const int inset = WrappingButton::kFocusInset + 2;
    // White is the answer when no pixel is darker, and also when the key is too small to have an
    // inside, as the loops then do not run.
    QColor darkest = Qt::white;
    for (int y = inset; y < face.height() - inset; ++y) {
        for (int x = inset; x < face.width() - inset; ++x) {
            if (face.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = face.pixelColor(x, y);
        }
    }
    return darkest;
}

} // namespace

// Lets Look travel through the QVariant behind addColumn and QFETCH. The macro has to stand at
// global scope, after the enum and outside the unnamed namespace.
Q_DECLARE_METATYPE(Look)

// Saves a picture of each window in its main states into the build folder
// (screenshots/), to be laid beside the windows' layout tables.
class TestScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startWindow_data();
    void startWindow();
    void unitNamesFitAtEveryLevel_data();
    void unitNamesFitAtEveryLevel();
    void aboutWindow();
    void exerciseWindow_data();
    void exerciseWindow();
    void twoDigitQuestions_data();
    void twoDigitQuestions();
    void reportWindow();
    void worksheetWindow_data();
    void worksheetWindow();
    void keyFaces_data();
    void keyFaces();

private:
    void save(QWidget* window, const QString& name);
    QDir m_folder { QStringLiteral(COMPONI_SCREENSHOT_DIR) };
};

// Making the path "." creates the folder itself with its missing parents, and succeeds if it is
// already there.
void TestScreenshots::initTestCase() { QVERIFY(m_folder.mkpath(u"."_s)); }

// A failed check here marks the test as failed but returns only from save(); the calling test goes
// on with its next line.
void TestScreenshots::save(QWidget* window, const QString& name)
{
    const QPixmap picture = window->grab();
    // A grabbed pixmap is measured in device pixels, so this holds only at a scale factor of 1.
    // keyFaces() relies on the same one-to-one scale when it cuts a key out of the picture.
    QCOMPARE(picture.size(), window->size());
    QVERIFY(picture.save(m_folder.filePath(name + u".png"_s)));
}

void TestScreenshots::startWindow_data()
{
    // An empty levelsFile means that no file is written at all, not that an empty one is.
    QTest::addColumn<QByteArray>("levelsFile");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("waitForCurtains");
    QTest::addColumn<bool>("maximised");

    // The only row that is pictured without finishing the curtains first.
    QTest::newRow("inizio_tendine") << QByteArray() << QStringList() << false << false;
    QTest::newRow("inizio") << QByteArray() << QStringList() << true << false;
    QTest::newRow("inizio_scelte") << QByteArray() << QStringList { u"Option1(2)"_s, u"Option2(2)"_s } << true
                                   << false;
    QTest::newRow("inizio_livello2_2cifre") << QByteArray(" 2  2 \r\n") << QStringList() << true << false;
    QTest::newRow("inizio_livello3") << QByteArray(" 3  1 \r\n") << QStringList { u"Option1(0)"_s } << true
                                     << false;
    QTest::newRow("inizio_livello9") << QByteArray(" 9  1 \r\n") << QStringList() << true << false;
    QTest::newRow("inizio_ingrandita") << QByteArray() << QStringList { u"Option1(1)"_s } << true << true;
}

void TestScreenshots::startWindow()
{
    QFETCH(QByteArray, levelsFile);
    QFETCH(QStringList, clicks);
    QFETCH(bool, waitForCurtains);
    QFETCH(bool, maximised);

    const QString fileName = QCoreApplication::applicationName() + u".dat"_s;
    // The previous row may have left its file in the current folder, and a row without a file must
    // start with none.
    QFile::remove(fileName);
    if (!levelsFile.isEmpty()) {
        // The file object ends with this block, which closes it, so its bytes are written out
        // before the window is built.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(levelsFile);
    }
    ProgramState state;
    QPointer<StartWindow> window = new StartWindow(state);
    // Closing the window then deletes it, and the end of the test waits for the QPointer to turn
    // null, so no window is carried into the next row.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    if (maximised)
        window->showMaximized();
    // The curtains are finished before the clicks, which are meant for the keys of the finished
    // window.
    if (waitForCurtains)
        window->finishCurtains();
    for (const QString& name : std::as_const(clicks))
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    save(window, QString::fromLatin1(QTest::currentDataTag()));
    window->close();
    QTRY_VERIFY(window.isNull());
}

void TestScreenshots::unitNamesFitAtEveryLevel_data()
{
    QTest::addColumn<int>("level");
    // The level is padded to two digits, inizio_livello_01 to inizio_livello_12, so the pictures
    // sort in order of level.
    for (int level = 1; level <= 12; ++level)
        QTest::addRow("inizio_livello_%02d", level) << level;
}

// The unit names stand on one line inside Label6(2), whole (descenders
// included), and clear of the red arrow beside them.
void TestScreenshots::unitNamesFitAtEveryLevel()
{
    QFETCH(int, level);
    QFile file(QCoreApplication::applicationName() + u".dat"_s);
    // Opening with WriteOnly empties an existing file, so the last level's text need not be
    // removed first. No test removes this file at the end either.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u" %1  1 \r\n"_s.arg(level).toLatin1());
    // Closed by hand because the object lives until the end of the test; otherwise the text could
    // still be in its buffer when the window is built.
    file.close();
    ProgramState state;
    StartWindow window(state);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Proves that the level came from the file; without this check every row could be measuring
    // the same level.
    QCOMPARE(state.intLivello, qint16(level));
    window.finishCurtains();
    save(&window, QString::fromLatin1(QTest::currentDataTag()));

    const auto* names = window.findChild<QLabel*>(u"Label6(2)"_s);
    const auto* arrow = window.findChild<QLabel*>(u"Label8"_s);
    QCOMPARE(names->text(), window.unitNames());
    // The width below is that of a single line, which would say nothing about a label that wraps.
    QVERIFY(!names->wordWrap());
    const QFontMetrics metrics(names->font());
    const int width = metrics.horizontalAdvance(names->text());
    QVERIFY2(width <= names->width(), qPrintable(names->text()));
    // The font's height is its ascent plus its descent, so descenders are counted whatever letters
    // the names have.
    QVERIFY2(metrics.height() <= names->height(), qPrintable(names->font().toString()));
    // Takes the text as centred in its label and rounds half its width up. For a label from x =
    // 100 to 299 the centre is 199, and a text 151 wide ends at 199 + 76 = 275, which must not
    // pass the arrow's left edge.
    const int right = names->geometry().center().x() + (width + 1) / 2;
    QVERIFY2(
        right <= arrow->geometry().left(), qPrintable(u"%1 > %2"_s.arg(right).arg(arrow->geometry().left())));
}

void TestScreenshots::aboutWindow()
{
    ProgramState state;
    QPointer<StartWindow> start = new StartWindow(state);
    start->setAttribute(Qt::WA_DeleteOnClose);
    start->show();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    // Modal over the start window, as the program opens it from "Autore".
    showModal(new AboutWindow(start));
    // showModal() comes back while the window is still open, so the window is fetched from the
    // application and its name checked before the picture is taken.
    QWidget* about = QApplication::activeModalWidget();
    QVERIFY(about);
    QCOMPARE(about->objectName(), u"frmAutore"_s);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    save(about, u"autore"_s);
    start->close();
    QTRY_VERIFY(start.isNull());
}

void TestScreenshots::exerciseWindow_data()
{
    QTest::addColumn<int>("trova");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("panel");
    QTest::newRow("operativo_tastierino") << 1 << u"0,"_s << false << u"FraTastierino"_s;
    QTest::newRow("operativo_simboli") << 2 << QString() << false << u"FraSimboli"_s;
    // 12 is a wrong answer to the queued 3 k 5 h 1 da 7 u, whose value is 3000 + 500 + 10 + 7 =
    // 3517. One wrong answer brings up the help panel; the next row gives three, with N and Enter
    // after each.
    QTest::newRow("operativo_aiuto") << 1 << u"12V\r"_s << false << u"fraAiuto"_s;
    QTest::newRow("operativo_intervento")
        << 1 << u"12V\rN\r12V\rN\r12V\rN\r"_s << false << u"fraIntervento"_s;
    QTest::newRow("operativo_avviso") << 1 << QString(19, u'A') + u"3517V\r"_s << false << u"fraAvviso"_s;
    QTest::newRow("operativo_esatto") << 1 << u"3517V\r"_s << false << u"FraTastierino"_s;
    QTest::newRow("operativo_ingrandita") << 1 << u"12V\rS\r"_s << true << u"FraTastierino"_s;
}

// The keys are typed on the keyboard: digits, ",", letters, "\r" for Enter.
void TestScreenshots::exerciseWindow()
{
    QFETCH(int, trova);
    QFETCH(QString, keys);
    QFETCH(bool, maximised);
    QFETCH(QString, panel);
    ExerciseWindowFixture f { qint16(trova) };
    // Set along with the queue before open(), so that the window finds the wording and the
    // exercises ready.
    f.state.strTrova = trova == 1 ? u" Trova il numero"_s : u" Trova il simbolo"_s;
    // Every exercise is "3 k 5 h 1 da 7 u" in u, or its symbol when the symbol is to be found.
    for (int n = 0; n < 21; ++n)
        f.queue({ 3, 5, 1, 7 }, trova == 1 ? 23 : 38);
    f.open();
    if (maximised) {
        f.window->showMaximized();
        // The window system may maximise later than the call, so the state is waited for before
        // typing.
        QTRY_VERIFY(f.window->isMaximized());
    }
    // Qt's key codes equal the character codes for digits, the comma and capital letters, so the
    // rows must use capitals: "v" is not the code of the V key. "\r" has no such match and is
    // turned into Key_Return.
    for (QChar c : keys)
        QTest::keyClick(f.window->windowHandle(), c == u'\r' ? Qt::Key_Return : Qt::Key(c.unicode()));
    // Checked before saving, so that a picture is not stored under the name of a panel that did
    // not appear.
    QCOMPARE(f.panelInFront(), panel);
    save(f.window, QString::fromLatin1(QTest::currentDataTag()));
}

void TestScreenshots::twoDigitQuestions_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("trova");
    QTest::addColumn<bool>("maximised");
    for (const bool maximised : { false, true }) {
        // The suffix keeps the tags of the two passes apart, as the four rows would otherwise
        // overwrite their own pictures: domanda_metri and domanda_metri_schermo_intero.
        const char* size = maximised ? "_schermo_intero" : "";
        QTest::addRow("domanda_tonnellate%s", size) << 10 << 1 << maximised;
        QTest::addRow("domanda_metri%s", size) << 4 << 1 << maximised;
        QTest::addRow("domanda_litri%s", size) << 11 << 1 << maximised;
        QTest::addRow("domanda_litri_simbolo%s", size) << 11 << 2 << maximised;
    }
}

// The question with four two-digit parts in the tonnes, metres and litres
// systems, at the design size and maximised.
void TestScreenshots::twoDigitQuestions()
{
    QFETCH(int, level);
    QFETCH(int, trova);
    QFETCH(bool, maximised);
    ExerciseWindowFixture f { qint16(trova) };
    // The system is set before the question is queued and the window opened.
    f.useSystem(qint16(level), 2);
    f.state.strUsaSimboli = u" Usa i simboli ordinati e non ordinati"_s;
    f.queue({ 10, 12, 11, 19 }, trova == 1 ? 23 : 38);
    f.open();
    if (maximised) {
        // Full screen, unlike maximised, has a known final size, the screen's own, so the wait can
        // compare against it.
        f.window->showFullScreen();
        QTRY_COMPARE(f.window->size(), f.window->screen()->size());
    }
    save(f.window, QString::fromLatin1(QTest::currentDataTag()));
}

void TestScreenshots::reportWindow()
{
    // A series of twenty as its log lays it out, with two wrong answers.
    ProgramState state;
    state.intNumeroEsercizio = 20;
    // For i = 7 the parts are h = 8, da = 1 and u = 9, giving 819 u, "Errato" and 10 seconds. As h
    // runs from 1 to 9, the total has three digits on every line.
    for (int i = 1; i <= 20; ++i) {
        const int h = i % 9 + 1;
        const int da = (i * 3) % 10;
        const int u = (i * 7) % 10;
        state.strEserciziEseguiti[size_t(i)] = u"%1)  %2 h  %3 da  %4 u  = %5 u   %6   %7 sec."_s.arg(i, 2)
                                                   .arg(h)
                                                   .arg(da)
                                                   .arg(u)
                                                   .arg(h * 100 + da * 10 + u, 5)
                                                   .arg(i % 7 == 0 ? u"Errato"_s : u"Esatto"_s)
                                                   .arg(i + 3, 3);
    }
    // The window is built on these local objects, so it must be gone before they are. close() is
    // followed by a wait for the QPointer to turn null, which also shows that this window deletes
    // itself when closed.
    FakePrinter printer;
    RecordingMessageBox messages;
    SharedPrinterChoice printerChoice(printer);
    QPointer<ReportWindow> report = new ReportWindow(state, printer, messages, printerChoice);
    report->show();
    QVERIFY(QTest::qWaitForWindowExposed(report));
    QVERIFY(messages.messages.isEmpty());
    save(report, u"stampa_esercizio"_s);
    report->close();
    QTRY_VERIFY(report.isNull());
}

void TestScreenshots::worksheetWindow_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("schede") << QStringList();
    // The clicks are made in the order listed: both options first, then the key that shows the
    // sheet.
    QTest::newRow("schede_alunni") << QStringList { u"Option1(2)"_s, u"Option2(2)"_s,
        u"CmdVisualizzaSchedaAlunni"_s };
    QTest::newRow("schede_docenti") << QStringList { u"Option1(2)"_s, u"Option2(2)"_s,
        u"CmdVisualizzaSchedaDocenti"_s };
}

void TestScreenshots::worksheetWindow()
{
    QFETCH(QStringList, clicks);

    FakePrinter printer;
    WorksheetFixture w(printer);
    QVERIFY(w.show());
    for (const QString& name : std::as_const(clicks))
        w.click(w.get(name));
    save(w.window, QString::fromLatin1(QTest::currentDataTag()));
}

// Each window's keys as the pupil sees them on the window's picture: the
// face of the key with the focus in the highlight fill, the others in the
// normal fill, a disabled key greyed on the normal fill, a pressed key with
// its edge inverted.
void TestScreenshots::keyFaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Look>("look");

    for (const char* window : { "FrmInizio", "frmOperativo", "FrmStampaSchedeTre" }) {
        // Comparing with a QByteArray compares the text; two plain char pointers would be compared
        // by address.
        const bool exercise = window == QByteArrayLiteral("frmOperativo");
        const QString array = exercise ? u"Option2(%1)"_s : u"Option1(%1)"_s;
        const QString disabled = exercise ? u"Option2(13)"_s : u"Option2(0)"_s;
        // The return type is spelled out because a deduced one would drop the reference, and
        // QTestData cannot be copied.
        const auto row
            = [window](const char* what) -> QTestData& { return QTest::addRow("%s %s", window, what); };
        // Index 0 is expected to hold the focus as soon as the window opens; keyFaces() does not
        // move the focus itself.
        row("highlighted") << QString::fromLatin1(window) << array.arg(0) << Look::Highlighted;
        row("normal") << QString::fromLatin1(window) << array.arg(1) << Look::Normal;
        row("disabled") << QString::fromLatin1(window) << disabled << Look::Disabled;
        row("pressed") << QString::fromLatin1(window) << array.arg(2) << Look::Pressed;
    }
}

void TestScreenshots::keyFaces()
{
    QFETCH(QString, window);
    QFETCH(QString, key);
    QFETCH(Look, look);

    // Declared ahead of the windows, so destroyed after them: locals go in reverse order.
    ProgramState state;
    FakePrinter printer;
    std::unique_ptr<StartWindow> start;
    std::unique_ptr<ExerciseWindowFixture> exercise;
    std::unique_ptr<WorksheetFixture> sheet;
    QWidget* shown = nullptr;
    if (window == u"FrmInizio"_s) {
        start = std::make_unique<StartWindow>(state);
        start->show();
        QVERIFY(QTest::qWaitForWindowExposed(start.get()));
        QApplication::setActiveWindow(start.get());
        start->finishCurtains();
        shown = start.get();
    } else if (window == u"frmOperativo"_s) {
        exercise = std::make_unique<ExerciseWindowFixture>();
        exercise->open();
        shown = exercise->window;
    } else {
        sheet = std::make_unique<WorksheetFixture>(printer);
        QVERIFY(sheet->show());
        shown = sheet->window;
    }
    auto* button = shown->findChild<WrappingButton*>(key);
    QVERIFY(button);
    // Checked for every look, so a normal, disabled or pressed key that has the focus fails too.
    QCOMPARE(button->hasFocus(), look == Look::Highlighted);
    QCOMPARE(button->isEnabled(), look != Look::Disabled);
    // Draws the key as held down without clicking it, so nothing the click would start can change
    // the window.
    if (look == Look::Pressed)
        button->setDown(true);

    save(shown, u"tasti_%1"_s.arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    // The key is cut from the window's own picture rather than grabbed alone, so whatever is drawn
    // over it would show. mapTo() gives its position even when it lies inside nested panels.
    const QImage face
        = shown->grab().toImage().copy(QRect(button->mapTo(shown, QPoint(0, 0)), button->size()));
    const QColor fill = look == Look::Highlighted ? kHighlightFill : kNormalFill;
    for (const QPoint& at : facePoints(face.size())) {
        if (!near(face.pixelColor(at), fill))
            QFAIL(qPrintable(u"face at %1,%2 is %3, not %4"_s.arg(at.x()).arg(at.y()).arg(
                face.pixelColor(at).name(), fill.name())));
    }
    // Asked for the Active group by name, because a disabled key's current group would give the
    // disabled colour, and the comparison needs the enabled one.
    const QColor enabledCaption = button->palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor greyed(128, 128, 128);
    const QColor caption = captionColour(face);
    // Smoothed text seldom reaches its exact colour, so the caption only has to be nearer to the
    // expected colour than to the other.
    if (look == Look::Disabled)
        QVERIFY2(distance(caption, greyed) < distance(caption, enabledCaption), qPrintable(caption.name()));
    else
        QVERIFY2(distance(caption, enabledCaption) < distance(caption, greyed), qPrintable(caption.name()));
    const QColor topLeft = face.pixelColor(0, 0);
    const QColor bottomRight = face.pixelColor(face.width() - 1, face.height() - 1);
    // A raised key is lighter at the top left than at the bottom right, and a pressed one must not
    // be. Equal corners therefore fail for every look but Pressed.
    QCOMPARE(topLeft.lightness() > bottomRight.lightness(), look != Look::Pressed);
}

COMPONI_GUI_TEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
