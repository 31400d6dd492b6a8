// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"
#include "componi_version.h"
#include "state/program_state.h"
#include "ui/controls.h"
#include "ui/exercise_window.h"
#include "ui/start_window.h"
#include "ui/twips.h"
#include "ui/worksheet_window.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "peach_fills.h"
#include "started_program.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// The names of level 1, with the blanks exactly as the window shows them; the comparisons are
// literal.
const QString kDecimalUnits = u" unità,    decimi, centesimi, millesimi"_s;

// A relative name, so the file lies in the current working folder, and it follows the
// application's name.
QString levelsFileName() { return QCoreApplication::applicationName() + u".dat"_s; }

// A file that is missing or cannot be opened reads as empty, so a comparison with the expected
// bytes fails and the test goes on to report it.
QByteArray levelsFile()
{
    QFile file(levelsFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Call this before the window is made, since the levels are read when it starts. The file is
// opened without text mode, so "\r\n" is written as given, and it is flushed and closed when this
// returns. A failed check leaves this helper but not the test that called it.
void writeLevelsFile(const QByteArray& bytes)
{
    QFile file(levelsFileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The button must be a WrappingButton: for another kind the cast gives null.
QColor fill(const QPushButton* button) { return qobject_cast<const WrappingButton*>(button)->fill(); }

// A key as a held keyboard sends it to the focused control.
void sendKey(QEvent::Type type, Qt::Key key, const QString& text, bool autoRepeat)
{
    // QTest::keyClick has no argument for auto-repeat, so the event is made by hand. It is
    // delivered before this returns, and a control must have the focus.
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// Hidden windows are found too, which the printer choice needs once its key has hidden it. Null
// when no window has the name.
QWidget* topLevel(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

// Whether a window was asked to close, also while it is hidden.
class CloseWatch final : public QObject {
public:
    // The watch is a child of the window it watches and dies with it, so nobody has to delete it,
    // and `closed` may be read only while that window still exists.
    explicit CloseWatch(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }
    bool closed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Once set it stays set, whatever events follow.
        closed = closed || event->type() == QEvent::Close;
        // The event goes on to the window, which closes as it would without the watch.
        return false;
    }
};

// The whole program around the start window, with fakes for what its other
// windows work with.
struct Program {
    // A reference to the test's own state, so the tests can read what the windows change; that
    // state must outlive this struct.
    ProgramState& state;
    FakeServices fakes;
    // Declared last because it is built from the two members above; being last, it is also
    // destroyed first, while they still exist.
    ProgramWindows windows { state, fakes.windowServices() };
};

} // namespace

// Every test opens the start window in an empty working folder (unless it
// writes a levels file first) and drives it with real key and mouse events
// sent to the window, so focus and modality count. The tests of the windows
// it leads to open it inside the whole program.
class TestStartWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartWithNoFile();
    void controlsStandAtTheirDesignPlaces_data();
    void controlsStandAtTheirDesignPlaces();
    void curtainsCoverTheWindowThenOpenForGood();
    void clicksOnTheUnitNamesCycleTheLevels_data();
    void clicksOnTheUnitNamesCycleTheLevels();
    void pressOnTheDigitsChangesThem_data();
    void pressOnTheDigitsChangesThem();
    void editedLevelsFileOutsideTheCycle_data();
    void editedLevelsFileOutsideTheCycle();
    void enterOnSimboloChoosesIt();
    void digitKeysMoveAcrossColumnsWithoutChoosing();
    void digitKeysInTheLastColumnOnlyMoveTheFocus();
    void reimpostaReturnsToTheFirstColumn();
    void firstEnterIsIgnoredAfterAMouseChoice();
    void heldSpaceMovesOnce();
    void activationResetsTheExerciseNumber();
    void aboutWindowBlocksTheStartWindow();
    void esciClosesEveryWindow_data();
    void esciClosesEveryWindow();
    void closingTheWindowClosesEveryWindow();
    void menuEntries();
    void maximisingScalesTheColumns();
    void coveredControlsBuiltLaterMatchAWindowBuiltWithThem_data();
    void coveredControlsBuiltLaterMatchAWindowBuiltWithThem();

private:
    void create();
    // Shows the window with its curtains already open.
    void open();
    // Shows the window and waits while its curtains open.
    void openAndWatchTheCurtains();
    void openInTheProgram();
    // Looks a control up by type and object name at any depth. A missing one ends the whole run
    // with its name in the message, so callers use the result without a null test.
    template <typename T> T* find(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    QWindow* handle() const { return m_window->windowHandle(); }
    // The click is sent to a point of the window, not to the control, so whatever lies on top at
    // that point receives it: a curtain still closed would take it.
    void clickAt(QWidget* control) const
    {
        QTest::mouseClick(handle(), Qt::LeftButton, {}, control->mapTo(m_window, control->rect().center()));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(handle(), k, modifiers);
    }
    bool focused(const QString& name) const { return QApplication::focusWidget() == button(name); }

    // Declared before the program and the window, which both refer to it, so it is destroyed after
    // them.
    std::unique_ptr<ProgramState> m_state;
    std::unique_ptr<Program> m_program;
    // Watches the window without owning it and turns null when the window is deleted, which is how
    // the tests see that it has closed itself.
    QPointer<StartWindow> m_window;
};

// Runs before every test function and again before each data row, so no row sees the levels file
// or the choices left by the one before.
void TestStartWindow::init()
{
    QFile::remove(levelsFileName());
    m_state = std::make_unique<ProgramState>();
}

// Deleting through the pointer does nothing when the window is gone already, so tests that closed
// it need no case of their own.
void TestStartWindow::cleanup()
{
    m_program.reset();
    delete m_window;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            delete w;
    }
}

void TestStartWindow::create()
{
    m_window = new StartWindow(*m_state);
    // Closing the window then deletes it, and m_window becomes null.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
}

// Finishing the curtains before the window is shown leaves the controls uncovered, so a test can
// click at once. A window that exists already is kept; openInTheProgram relies on that.
void TestStartWindow::open()
{
    if (!m_window)
        create();
    m_window->finishCurtains();
    m_window->show();
    QVERIFY(waitForStartWindow(m_window));
}

void TestStartWindow::openAndWatchTheCurtains()
{
    if (!m_window)
        create();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QApplication::setActiveWindow(m_window);
    // Each tick of the curtains is handled as soon as it is due.
    const QTimer* curtains = find<QTimer>(u"timerTendine"_s);
    // A timer that does not stop would keep the loop going for good; after ten seconds it ends and
    // the check below fails.
    QDeadlineTimer deadline(10000);
    while (curtains->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QVERIFY(!curtains->isActive());
}

// The window comes from the program, so its signals are wired to the other windows. It is set
// before open() is called, which would otherwise create a separate one.
void TestStartWindow::openInTheProgram()
{
    m_program = std::make_unique<Program>(*m_state);
    m_window = m_program->windows.start();
    open();
}

void TestStartWindow::firstStartWithNoFile()
{
    open();
    QCOMPARE(m_window->windowTitle(), u"SISTEMA DECIMALE: composizione"_s);
    QCOMPARE(label(u"Label6(0)"_s)->text(), u"SISTEMA DECIMALE "_s);
    QCOMPARE(label(u"Label6(1)"_s)->text(), u"COMPOSIZIONE DEI NUMERI"_s);
    QCOMPARE(label(u"Label6(2)"_s)->text(), kDecimalUnits);
    QCOMPARE(m_window->unitNames(), kDecimalUnits);
    QCOMPARE(label(u"lblCifre"_s)->text(), u"1 cifra"_s);
    QCOMPARE(label(u"Label3"_s)->text(), u"1"_s);
    // The edition label, as described; the program is at version 1.
    QCOMPARE(label(u"Label4(0)"_s)->text(), u"Ver.1 "_s);
    QCOMPARE(label(u"Label4(1)"_s)->text(), u" Mouse "_s);
    QCOMPARE(label(u"Label7"_s)->text(), QString(QChar(0x2B07)));
    QCOMPARE(label(u"Label8"_s)->text(), QString(QChar(0x2B05)));
    // The window writes the file itself at the first start: level 1 and one digit, each with a
    // blank on both sides, then the line end.
    QCOMPARE(levelsFile(), QByteArray(" 1  1 \r\n"));
    QCOMPARE(m_state->strNomeEseguibile, QCoreApplication::applicationName());
    QCOMPARE(m_state->intCoeffMax, 9);
    QCOMPARE(m_state->intTipoSistema, SystemKind::FourSymbols);
    QCOMPARE(m_state->strSimbolo1, u" u "_s);
    // The first key has the focus and the highlight, yet nothing counts as chosen until it is
    // activated.
    QCOMPARE(m_state->intTrova, FindChoice::None);
    QCOMPARE(m_state->intOrdine, OrderChoice::None);

    QVERIFY(focused(u"Option1(0)"_s));
    QCOMPARE(fill(button(u"Option1(0)"_s)), kHighlightFill);
    QCOMPARE(fill(button(u"Option1(1)"_s)), kNormalFill);
    // The second and third columns wait for a choice in the column before them.
    QVERIFY(!find<QFrame>(u"Frame2"_s)->isEnabled());
    QVERIFY(!find<QFrame>(u"Frame3"_s)->isEnabled());
    QVERIFY(!button(u"Option2(0)"_s)->isEnabled());
    QVERIFY(!button(u"Option3(0)"_s)->isEnabled());
    // Esci belongs to the window and not to Frame3, so it works while that column is disabled.
    QVERIFY(button(u"Option3(2)"_s)->isEnabled());
    QVERIFY(label(u"Label1"_s)->text().isEmpty());
    QVERIFY(label(u"Label2"_s)->text().isEmpty());
}

void TestStartWindow::controlsStandAtTheirDesignPlaces_data()
{
    // Places are relative to the control's own parent, so the title counts from the top panel's
    // corner and not from the window's.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("top panel") << u"Frame4"_s << twipsRect(75, 30, 11640, 2175);
    QTest::newRow("title in the top panel") << u"Label6(0)"_s << twipsRect(300, 150, 7695, 1095);
    QTest::newRow("digits in the top panel") << u"lblCifre"_s << twipsRect(8745, 1365, 1005, 405);
    // At 15 twips a pixel this is 11, 227 and 250 x 270, the numbers maximisingScalesTheColumns
    // starts from.
    QTest::newRow("first column") << u"Frame1"_s << twipsRect(165, 3405, 3750, 4050);
    QTest::newRow("numero in its frame") << u"Option1(0)"_s << twipsRect(45, 870, 3660, 945);
    QTest::newRow("simboli ordinati e non in its frame") << u"Option2(2)"_s << twipsRect(30, 2985, 3660, 945);
    QTest::newRow("Esci on the window") << u"Option3(2)"_s << twipsRect(7920, 6405, 3660, 945);
    QTest::newRow("tagline") << u"Label5"_s << twipsRect(180, 7575, 11385, 705);
}

void TestStartWindow::controlsStandAtTheirDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    open();
    // The places below hold at this size only; at another one the controls are scaled.
    QCOMPARE(m_window->centralWidget()->size(), QSize(794, 562));
    QCOMPARE(find<QWidget>(name)->geometry(), place);
}

void TestStartWindow::curtainsCoverTheWindowThenOpenForGood()
{
    create();
    auto* picture1 = find<QWidget>(u"Picture1"_s);
    auto* picture2 = find<QWidget>(u"Picture2"_s);
    auto* timer = find<QTimer>(u"timerTendine"_s);
    // The timer runs from the moment the window is made, before it is shown.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 5);
    QWidget* inner = m_window->centralWidget();
    // Half of the window each, at full height, on top of every control.
    QVERIFY(picture1->width() > 0);
    // The two widths add up to the whole, so no strip between the curtains shows the controls.
    QCOMPARE(picture1->width() + picture2->width(), inner->width());
    QCOMPARE(picture1->geometry().topLeft(), QPoint(0, 0));
    // QRect::right() is the last pixel inside, one less than left plus width.
    QCOMPARE(picture2->geometry().right(), inner->width() - 1);
    QCOMPARE(picture1->height(), inner->height());
    const QPoint onTheButton = button(u"Option1(0)"_s)->mapTo(inner, QPoint(5, 5));
    // childAt gives the topmost child at the point, so this shows the curtain lying over the
    // button and not merely sharing its place.
    QCOMPARE(inner->childAt(onTheButton), picture1);

    // Uses the window made above, so the pointers taken from it stay good.
    openAndWatchTheCurtains();
    QCOMPARE(picture1->width(), 0);
    QCOMPARE(picture2->width(), 0);
    QCOMPARE(inner->childAt(onTheButton), button(u"Option1(0)"_s));

    // Resizing lays the controls out again; curtains that have opened must stay at zero width and
    // not be scaled back over the window. 794 + 150 = 944 and 562 + 90 = 652.
    m_window->resize(m_window->width() + 150, m_window->height() + 90);
    QTRY_COMPARE(inner->size(), QSize(944, 652));
    QCOMPARE(picture1->width(), 0);
    QCOMPARE(picture2->width(), 0);
    QVERIFY(!timer->isActive());
}

void TestStartWindow::clicksOnTheUnitNamesCycleTheLevels_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("levels");
    // The levels expected after each click in turn, starting from level 1: the third click wraps
    // from 3 back to 1.
    const QList<int> decimal { 2, 3, 1 };
    QTest::newRow("unit names") << u"Label6(2)"_s << 1 << decimal;
    QTest::newRow("title") << u"Label6(0)"_s << 1 << decimal;
    QTest::newRow("left arrow") << u"Label8"_s << 1 << decimal;
    // A measure chosen in "Opzioni": the clicks stay with its kind.
    QTest::newRow("lengths") << u"Label6(2)"_s << 4 << QList<int> { 5, 6, 4 };
    QTest::newRow("masses") << u"Label6(2)"_s << 7 << QList<int> { 8, 9, 10, 7 };
    // Starts on the last level of the masses, so the first click already wraps, to 7 and not to 1
    // or 11.
    QTest::newRow("masses, left arrow") << u"Label8"_s << 10 << QList<int> { 7, 8 };
    QTest::newRow("capacities") << u"Label6(2)"_s << 11 << QList<int> { 12, 11 };
}

void TestStartWindow::clicksOnTheUnitNamesCycleTheLevels()
{
    QFETCH(QString, clicked);
    QFETCH(int, first);
    QFETCH(QList<int>, levels);
    // In level order from 1, hence names.at(level - 1) below.
    const QStringList names { kDecimalUnits, u"centinaia, decine, unità"_s,
        u" migliaia,    centinaia, decine, unità"_s, u" metri,    decimetri, centimetri, millimetri"_s,
        u" ettometri, decametri, metri"_s, u" chilometri,    ettometri, decametri, metri"_s,
        u" grammi,    decigrammi, centigrammi, milligrammi"_s, u" ettogrammi, decagrammi, grammi"_s,
        u" chilogrammi    ettogrammi, decagrammi, grammi"_s,
        u" tonnellate,    quintali, miriagrammi, chilogrammi"_s,
        u" litri,    decilitri, centilitri, millilitri"_s, u" ettolitri, decalitri, litri"_s };
    // For level 4 this gives " 4  1 \r\n", the form in which the window saves it.
    writeLevelsFile(u" %1  1 \r\n"_s.arg(first).toLatin1());
    open();
    QCOMPARE(m_state->intLivello, first);
    for (const int level : levels) {
        clickAt(label(clicked));
        QCOMPARE(m_state->intLivello, level);
        QCOMPARE(label(u"Label3"_s)->text(), QString::number(level));
        // The file is rewritten at every click, not when the window closes, so the level survives
        // however the program ends.
        QCOMPARE(levelsFile(), u" %1  1 \r\n"_s.arg(level).toLatin1());
        QCOMPARE(label(u"Label6(2)"_s)->text(), names.at(level - 1));
        QCOMPARE(label(u"Label6(0)"_s)->text(), level <= 3 ? u"SISTEMA DECIMALE "_s : u"SISTEMA METRICO"_s);
        // The menu entry must be renamed along with the label, or it would offer the worksheets of
        // the level just left.
        QCOMPARE(find<QAction>(u"mnuSchede"_s)->text(), u"Stampa schede: "_s + names.at(level - 1));
    }
}

void TestStartWindow::pressOnTheDigitsChangesThem_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::newRow("digits label") << u"lblCifre"_s;
    QTest::newRow("down arrow") << u"Label7"_s;
}

void TestStartWindow::pressOnTheDigitsChangesThem()
{
    QFETCH(QString, pressed);
    writeLevelsFile(" 1  2 \r\n");
    open();
    QCOMPARE(label(u"lblCifre"_s)->text(), u"2 cifre"_s);
    // Two digits allow coefficients up to 19, one digit up to 9.
    QCOMPARE(m_state->intCoeffMax, 19);

    // Worked out once, before the text changes, so press, release and click all land on the same
    // point.
    const QPoint at = label(pressed)->mapTo(m_window, label(pressed)->rect().center());
    // The press alone makes the change and saves it.
    QTest::mousePress(handle(), Qt::LeftButton, {}, at);
    QCOMPARE(label(u"lblCifre"_s)->text(), u"1 cifra"_s);
    QCOMPARE(m_state->intCoeffMax, 9);
    QCOMPARE(levelsFile(), QByteArray(" 1  1 \r\n"));
    // The release must not count as a second change, which would bring back two digits.
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, at);
    QCOMPARE(m_state->intCifre, 1);

    // A whole click changes the digits once, from one back to two.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, at);
    QCOMPARE(label(u"lblCifre"_s)->text(), u"2 cifre"_s);
    QCOMPARE(m_state->intCoeffMax, 19);
    QCOMPARE(levelsFile(), QByteArray(" 1  2 \r\n"));
    // The digits and the level share the file but change apart.
    QCOMPARE(m_state->intLivello, 1);
}

void TestStartWindow::editedLevelsFileOutsideTheCycle_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("coeffMax");
    QTest::addColumn<QString>("namesAfterClick");
    QTest::addColumn<QByteArray>("fileAfterClick");

    QTest::newRow("metric grams") << QByteArray(" 7  1 \r\n") << u"SISTEMA METRICO: composizione"_s
                                  << u" grammi,    decigrammi, centigrammi, milligrammi"_s << u"1 cifra"_s
                                  << 9 << u" ettogrammi, decagrammi, grammi"_s << QByteArray(" 8  1 \r\n");
    // A level past the twelve shows bare symbols and a general title. Clicking counts on from 13
    // to 14 and does not wrap to 1.
    QTest::newRow("level beyond the table")
        << QByteArray(" 13  1 \r\n") << u"Componi"_s << u" u   d c m"_s << u"1 cifra"_s << 9
        << u" u   d c m"_s << QByteArray(" 14  1 \r\n");
    // Any count other than two reads "1 cifra", but 3 gives a highest coefficient of 0. The 3 is
    // kept in the file when a click moves the level from 2 to 3.
    QTest::newRow("three digits") << QByteArray(" 2  3 \r\n") << u"SISTEMA DECIMALE: composizione"_s
                                  << u"centinaia, decine, unità"_s << u"1 cifra"_s << 0
                                  << u" migliaia,    centinaia, decine, unità"_s << QByteArray(" 3  3 \r\n");
}

void TestStartWindow::editedLevelsFileOutsideTheCycle()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, title);
    QFETCH(QString, names);
    QFETCH(QString, digits);
    QFETCH(int, coeffMax);
    QFETCH(QString, namesAfterClick);
    QFETCH(QByteArray, fileAfterClick);

    writeLevelsFile(file);
    open();
    QCOMPARE(m_window->windowTitle(), title);
    QCOMPARE(label(u"Label6(2)"_s)->text(), names);
    QCOMPARE(label(u"Label3"_s)->text(), QString::number(m_state->intLivello));
    QCOMPARE(label(u"lblCifre"_s)->text(), digits);
    QCOMPARE(m_state->intCoeffMax, coeffMax);
    QCOMPARE(find<QAction>(u"mnuSchede"_s)->text(), u"Stampa schede: "_s + names);
    clickAt(label(u"Label6(2)"_s));
    QCOMPARE(label(u"Label6(2)"_s)->text(), namesAfterClick);
    QCOMPARE(levelsFile(), fileAfterClick);
}

void TestStartWindow::enterOnSimboloChoosesIt()
{
    open();
    // Space moves the focus down the column without choosing; Enter chooses the key that has it.
    key(Qt::Key_Space);
    QVERIFY(focused(u"Option1(1)"_s));
    key(Qt::Key_Return);
    QCOMPARE(m_state->intTrova, FindChoice::Symbol);
    QCOMPARE(m_state->strTrova, u" Trova il simbolo"_s);
    QCOMPARE(label(u"Label1"_s)->text(), u" Trova il simbolo"_s);
    QVERIFY(find<QFrame>(u"Frame2"_s)->isEnabled());
    QVERIFY(focused(u"Option2(0)"_s));
    // The highlight travels with the focus, so just one of these two keys carries it.
    QCOMPARE(fill(button(u"Option2(0)"_s)), kHighlightFill);
    QCOMPARE(fill(button(u"Option1(1)"_s)), kNormalFill);
    // The key must not be left looking pressed once the focus has moved on.
    QVERIFY(!button(u"Option1(1)"_s)->isDown());
}

void TestStartWindow::digitKeysMoveAcrossColumnsWithoutChoosing()
{
    open();
    // The choices are copied while the signal is being sent, so the list shows what an exercise
    // window would find at that moment, and its length tells how often the signal came.
    QList<QPair<FindChoice, OrderChoice>> choicesWhenOpened;
    connect(m_window, &StartWindow::exerciseRequested, this, [&] {
        choicesWhenOpened.append({ m_state->intTrova, m_state->intOrdine });
    });

    // In the first column 2 goes to the next column, leaving the choice unmade and its label
    // empty.
    key(Qt::Key_2);
    QVERIFY(focused(u"Option2(0)"_s));
    QCOMPARE(m_state->intTrova, FindChoice::None);
    QVERIFY(label(u"Label1"_s)->text().isEmpty());

    // The digits of the keypad count like those of the main keys. Going on this way enables Frame3
    // although no order was chosen.
    key(Qt::Key_1, Qt::KeypadModifier);
    QVERIFY(focused(u"Option3(0)"_s));
    QCOMPARE(m_state->intOrdine, OrderChoice::None);
    QVERIFY(find<QFrame>(u"Frame3"_s)->isEnabled());

    key(Qt::Key_Return);
    // Exactly one request, made with both choices still open: the third column does not insist on
    // them.
    QCOMPARE(choicesWhenOpened,
        (QList<QPair<FindChoice, OrderChoice>> { { FindChoice::None, OrderChoice::None } }));
    QVERIFY(m_window->isVisible());
}

// Elsewhere the digits change column; here digit n focuses key n - 1 of the column. The spy shows
// that passing over the first key does not start an exercise.
void TestStartWindow::digitKeysInTheLastColumnOnlyMoveTheFocus()
{
    open();
    QSignalSpy vai(m_window, &StartWindow::exerciseRequested);
    // Two Enters choose the first key of the first two columns, which leaves the focus in the
    // third.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QVERIFY(focused(u"Option3(0)"_s));
    key(Qt::Key_3);
    QVERIFY(focused(u"Option3(2)"_s));
    key(Qt::Key_2);
    QVERIFY(focused(u"Option3(1)"_s));
    key(Qt::Key_1);
    QVERIFY(focused(u"Option3(0)"_s));
    QVERIFY(vai.isEmpty());
    QVERIFY(find<QFrame>(u"Frame3"_s)->isEnabled());
    QVERIFY(m_window->isVisible());
}

void TestStartWindow::reimpostaReturnsToTheFirstColumn()
{
    open();
    key(Qt::Key_Return);
    // Space steps to the second key of the column, so the next Enter chooses the unordered
    // symbols.
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    QCOMPARE(label(u"Label1"_s)->text(), u" Trova il numero"_s);
    QCOMPARE(label(u"Label2"_s)->text(), u" Usa i simboli non ordinati"_s);
    QVERIFY(focused(u"Option3(0)"_s));

    key(Qt::Key_Space);
    QVERIFY(focused(u"Option3(1)"_s));
    key(Qt::Key_Return);
    QVERIFY(label(u"Label1"_s)->text().isEmpty());
    QVERIFY(label(u"Label2"_s)->text().isEmpty());
    QVERIFY(!find<QFrame>(u"Frame2"_s)->isEnabled());
    QVERIFY(!find<QFrame>(u"Frame3"_s)->isEnabled());
    QVERIFY(focused(u"Option1(0)"_s));
    QCOMPARE(fill(button(u"Option1(0)"_s)), kHighlightFill);
    // The labels are emptied and the columns disabled, but the state keeps the last choices. A
    // reset that cleared the state as well would fail here.
    QCOMPARE(m_state->intTrova, FindChoice::Number);
    QCOMPARE(m_state->intOrdine, OrderChoice::Unordered);
    QCOMPARE(m_state->strUsaSimboli, u" Usa i simboli non ordinati"_s);
}

// The Enter ignored here is the first one in the first column after the mouse was used: the choice
// and the focus stay put, and the second Enter counts.
void TestStartWindow::firstEnterIsIgnoredAfterAMouseChoice()
{
    open();
    clickAt(button(u"Option1(1)"_s));
    QCOMPARE(m_state->intTrova, FindChoice::Symbol);
    QCOMPARE(label(u"Label1"_s)->text(), u" Trova il simbolo"_s);
    QVERIFY(focused(u"Option2(0)"_s));
    QVERIFY(!button(u"Option1(1)"_s)->isDown());

    key(Qt::Key_Return);
    // In the second column Enter counts at once, even though the choice before it was made with
    // the mouse.
    QVERIFY(focused(u"Option3(0)"_s));
    clickAt(button(u"Option3(1)"_s));
    QVERIFY(focused(u"Option1(0)"_s));

    key(Qt::Key_Return);
    // Still the choice made by the click, and the focus has not moved: had this Enter counted, it
    // would have chosen Number.
    QCOMPARE(m_state->intTrova, FindChoice::Symbol);
    QVERIFY(focused(u"Option1(0)"_s));
    key(Qt::Key_Return);
    QCOMPARE(m_state->intTrova, FindChoice::Number);
    QVERIFY(focused(u"Option2(0)"_s));
}

void TestStartWindow::heldSpaceMovesOnce()
{
    open();
    sendKey(QEvent::KeyPress, Qt::Key_Space, u" "_s, false);
    // A held key arrives as pairs of release and press marked as repeats. Were they counted, five
    // moves around three keys would end on Option1(2) instead of Option1(1).
    for (int repeat = 0; repeat < 4; ++repeat) {
        sendKey(QEvent::KeyRelease, Qt::Key_Space, u" "_s, true);
        sendKey(QEvent::KeyPress, Qt::Key_Space, u" "_s, true);
    }
    sendKey(QEvent::KeyRelease, Qt::Key_Space, u" "_s, false);
    QVERIFY(focused(u"Option1(1)"_s));
    // After the real release a new press moves again, and from the last key the focus wraps to the
    // first.
    key(Qt::Key_Space);
    QVERIFY(focused(u"Option1(2)"_s));
    key(Qt::Key_Space);
    QVERIFY(focused(u"Option1(0)"_s));
}

void TestStartWindow::activationResetsTheExerciseNumber()
{
    open();
    key(Qt::Key_Return);
    QVERIFY(focused(u"Option2(0)"_s));
    // Any number but 0 would do; it makes the reset visible.
    m_state->intNumeroEsercizio = 7;

    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    // Losing the activation leaves the number alone; the reset belongs to coming back.
    QCOMPARE(m_state->intNumeroEsercizio, 7);

    QApplication::setActiveWindow(m_window);
    // Compared without waiting, since setActiveWindow delivers the activation before it returns.
    // Coming back also puts the focus in the first column.
    QCOMPARE(m_state->intNumeroEsercizio, 0);
    QVERIFY(focused(u"Option1(0)"_s));
    QCOMPARE(fill(button(u"Option1(0)"_s)), kHighlightFill);
}

void TestStartWindow::aboutWindowBlocksTheStartWindow()
{
    openInTheProgram();
    find<QAction>(u"mnuAutore"_s)->trigger();
    // trigger() has returned with the window still open, so the test can go on while it is modal.
    QPointer<QWidget> about = QApplication::activeModalWidget();
    QVERIFY(about);
    QCOMPARE(about->objectName(), u"frmAutore"_s);
    QCOMPARE(about->windowTitle(), u"Autore"_s);
    QVERIFY(QTest::qWaitForWindowExposed(about));

    // Three inputs that would each leave a mark: the level, the choice and the focus. They go to
    // the start window's handle, where the modal window has to stop them.
    clickAt(label(u"Label6(2)"_s));
    clickAt(button(u"Option1(2)"_s));
    QTest::keyClick(handle(), Qt::Key_2);
    QCOMPARE(m_state->intLivello, 1);
    QCOMPARE(m_state->intTrova, FindChoice::None);
    QVERIFY(!find<QFrame>(u"Frame2"_s)->isEnabled());

    auto* chiudi = about->findChild<QPushButton*>(u"Command1"_s);
    QVERIFY(chiudi);
    QCOMPARE(chiudi->text(), u"C h i u d i"_s);
    QTest::mouseClick(chiudi, Qt::LeftButton);
    // The window is deleted on closing, not hidden. The deletion may need a turn of the event
    // loop, hence the waiting check.
    QTRY_VERIFY(about.isNull());
    QApplication::setActiveWindow(m_window);

    // The same inputs as before, now with effect, which shows it was the modal window that held
    // them back.
    clickAt(label(u"Label6(2)"_s));
    QCOMPARE(m_state->intLivello, 2);
    QTest::keyClick(handle(), Qt::Key_2);
    QVERIFY(focused(u"Option2(0)"_s));
}

void TestStartWindow::esciClosesEveryWindow_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("mouse press on Esci") << false;
    QTest::newRow("Enter on Esci") << true;
}

void TestStartWindow::esciClosesEveryWindow()
{
    QFETCH(bool, byKeys);
    openInTheProgram();
    find<QAction>(u"mnuSchede"_s)->trigger();
    // Held weakly, so the test can see the window deleted without keeping it alive or reading a
    // dead pointer.
    QPointer<WorksheetWindow> worksheet = m_program->windows.worksheets();
    QVERIFY(QTest::qWaitForWindowExposed(worksheet));
    // The printer choice, opened from the worksheet window and hidden by its own key.
    worksheet->findChild<QAction*>(u"mnuStampante"_s)->trigger();
    QPointer<QWidget> hiddenPrinterChoice = topLevel(u"frmSceltaStampante"_s);
    QVERIFY(QTest::qWaitForWindowExposed(hiddenPrinterChoice));
    QTest::mouseClick(hiddenPrinterChoice->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
    // Command2 hides this window and does not delete it, so closing it later changes nothing on
    // the screen.
    QVERIFY(!hiddenPrinterChoice->isVisible());
    // Only a watched close event can tell whether the hidden window was asked to close. The watch
    // belongs to that window.
    const auto* printerChoiceClose = new CloseWatch(hiddenPrinterChoice);
    // The worksheet and printer windows took the activation; the keys below need the focus back in
    // the start window.
    QApplication::setActiveWindow(m_window);

    // Usable at once, while its column is still disabled.
    if (byKeys) {
        button(u"Option3(2)"_s)->setFocus();
        key(Qt::Key_Return);
    } else {
        clickAt(button(u"Option3(2)"_s));
    }
    // Both windows delete themselves on closing, so null pointers prove that they closed. The
    // printer choice is judged by its close event instead.
    QTRY_VERIFY(m_window.isNull());
    QTRY_VERIFY(worksheet.isNull());
    QVERIFY(printerChoiceClose->closed);
}

// The same outcome without Esci: closing the start window by itself must take the exercise window
// with it.
void TestStartWindow::closingTheWindowClosesEveryWindow()
{
    openInTheProgram();
    // The signal is sent directly, so the window opens without going through the columns first.
    Q_EMIT m_window->exerciseRequested();
    QPointer<ExerciseWindow> exercise = m_program->windows.exercise();
    QVERIFY(QTest::qWaitForWindowExposed(exercise));
    m_window->close();
    QTRY_VERIFY(m_window.isNull());
    QTRY_VERIFY(exercise.isNull());
}

void TestStartWindow::menuEntries()
{
    openInTheProgram();
    const QList<QAction*> entries = m_window->menuBar()->actions();
    QStringList names;
    for (const QAction* entry : entries)
        names.append(entry->objectName());
    // The order counts as well: the entries are used by position from here on.
    QCOMPARE(names, QStringList({ u"mnuSchede"_s, u"mnuIstruzioni"_s, u"mnuAutore"_s, u"mnuOpzioni"_s }));
    QCOMPARE(entries[1]->text(), u"Istruzioni"_s);
    QCOMPARE(entries[2]->text(), u"Autore"_s);
    QCOMPARE(entries[3]->text(), u"Opzioni"_s);
    QVERIFY(entries[3]->isEnabled());

    QSignalSpy schede(m_window, &StartWindow::worksheetsRequested);
    entries[0]->trigger();
    // Exactly one request for one trigger; a second connection of the entry would show here.
    QCOMPARE(schede.size(), 1);
    QVERIFY(m_program->windows.worksheets());
    // "Istruzioni" opens the instructions, modal over the window.
    entries[1]->trigger();
    QPointer<QWidget> instructions = QApplication::activeModalWidget();
    QVERIFY(instructions);
    QCOMPARE(instructions->objectName(), u"frmIstruzioni"_s);
    // As the start window's child it is modal over that window and is deleted with it.
    QCOMPARE(instructions->parentWidget(), m_window);
    instructions->close();
    // It has to be gone before "Opzioni" is opened, or activeModalWidget() might still give this
    // one.
    QTRY_VERIFY(instructions.isNull());
    // "Opzioni" opens the options window, modal over the window too.
    entries[3]->trigger();
    QPointer<QWidget> options = QApplication::activeModalWidget();
    QVERIFY(options);
    QCOMPARE(options->objectName(), u"frmOpzioni"_s);
    QCOMPARE(options->windowTitle(), u"Opzioni"_s);
    QCOMPARE(options->parentWidget(), m_window);
    options->close();
    QTRY_VERIFY(options.isNull());
}

void TestStartWindow::maximisingScalesTheColumns()
{
    open();
    QWidget* inner = m_window->centralWidget();
    const QFont choiceFont = button(u"Option1(0)"_s)->font();
    m_window->showMaximized();
    // Maximising may take effect later, so this waits for the new width; the screen must be wider
    // than the design.
    QTRY_VERIFY(inner->width() > 794);
    // Width and height are scaled apart, so on a screen of another shape the columns are stretched
    // and keep no fixed proportion.
    const double sx = inner->width() / 794.0;
    const double sy = inner->height() / 562.0;
    const QRect frame1 = find<QWidget>(u"Frame1"_s)->geometry();
    // The design places in pixels times the scale; one pixel is allowed for rounding.
    QVERIFY(qAbs(frame1.left() - 11 * sx) <= 1);
    QVERIFY(qAbs(frame1.top() - 227 * sy) <= 1);
    QVERIFY(qAbs(frame1.width() - 250 * sx) <= 1);
    QVERIFY(qAbs(frame1.height() - 270 * sy) <= 1);
    // A window larger than its design moves and widens the controls but leaves their letters at
    // the designed size.
    QCOMPARE(button(u"Option1(0)"_s)->font(), choiceFont);
}

void TestStartWindow::coveredControlsBuiltLaterMatchAWindowBuiltWithThem_data()
{
    QTest::addColumn<QSize>("size");
    // A default QSize is not valid, which tells openAt to leave the window at the size it opens
    // with.
    QTest::newRow("design size") << QSize();
    QTest::newRow("larger") << QSize(1100, 800);
    QTest::newRow("smaller") << QSize(640, 460);
}

// The program builds the controls behind the curtains after the window's
// first frame, at whatever size the window has by then: they stand, read
// and look as in a window built with them.
void TestStartWindow::coveredControlsBuiltLaterMatchAWindowBuiltWithThem()
{
    QFETCH(QSize, size);
    // Both windows go through the same steps, so a difference found later comes from when the
    // controls were built. The wait for activation matters because describe() records the focus.
    const auto openAt = [&size](StartWindow& window) {
        window.show();
        if (size.isValid())
            window.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
    };
    // One line of text for each control, in the order findChildren gives, so the parents and the
    // order of building must agree as well as the looks.
    const auto describe = [](const StartWindow& window) {
        QStringList controls;
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(control);
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            const QRect at = control->geometry();
            // Each single arg() fills the lowest marker left. The last one fills %9, %10 and %11
            // together, so a percent sign in a font name or caption is not taken for a marker.
            controls << u"%1 %2,%3 %4x%5 %6 %7 %8 %9 [%10] [%11]"_s.arg(control->objectName())
                            .arg(at.x())
                            .arg(at.y())
                            .arg(at.width())
                            .arg(at.height())
                            .arg(control->isVisible())
                            .arg(control->isEnabled())
                            .arg(control->hasFocus())
                            .arg(control->font().toString(),
                                label        ? label->text()
                                    : button ? button->text()
                                             : QString(),
                                control->accessibleName());
        }
        return controls;
    };

    StartWindow now(*m_state);
    openAt(now);
    now.finishCurtains();
    const QStringList controls = describe(now);
    const QImage look = now.grab().toImage();
    // Hidden but not destroyed: the other window can take the activation, while this one's size,
    // title and names are still to be compared.
    now.hide();

    // A state of its own, so nothing the first window put in the shared one can hide a value the
    // second fails to set.
    ProgramState laterState;
    StartWindow later(laterState, StartWindow::CoveredControls::Later);
    openAt(later);
    QCOMPARE(later.size(), now.size());
    // Before the covered controls are built there are no buttons at all, yet the size, the title
    // and the menu must be right, since they already show.
    QVERIFY(later.findChildren<QPushButton*>().isEmpty());
    QCOMPARE(later.windowTitle(), now.windowTitle());
    QCOMPARE(later.menuBar()->actions().first()->text(), now.menuBar()->actions().first()->text());
    // In this order the curtains open on controls that exist. The window has its final size by
    // now, so the new controls must be fitted to it as they are made.
    later.buildCoveredControls();
    later.finishCurtains();
    QCOMPARE(describe(later), controls);
    QCOMPARE(later.unitNames(), now.unitNames());
    // Compared pixel by pixel, which catches colours and stacking that the text lines leave out.
    QCOMPARE(later.grab().toImage(), look);
}

COMPONI_GUI_TEST_MAIN(TestStartWindow)
#include "test_start_window.moc"
