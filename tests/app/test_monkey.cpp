// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "printing/print_messages.h"
#include "started_program.h"
#include "state/program_state.h"
#include "storage/levels_file.h"
#include "ui/exercise_window.h"
#include "ui/start_window.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <random>

// A monkey: a bounded, seeded run of random key presses (single, held and
// loose), mouse presses and clicks, menu entries, resizes, minimising,
// restoring, activating and closing at the visible, enabled widgets of the
// program's open windows, with the program's state checked after every event.
//
// COMPONI_MONKEY_SEED, COMPONI_MONKEY_EVENTS and COMPONI_MONKEY_SECONDS set
// the seed (random when unset), the number of events (3000) and the time
// cap (60 s) of a run.

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kLastLineIndex = kLineCount - 1;
constexpr quint64 kDefaultSeconds = 60;

quint64 environmentNumber(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// The whole program as main() makes it, on one state of its own: closing the
// start window ends it, and the monkey starts a new one.
struct Run {
    ProgramState state;
    Program program;
    ProgramWindows& windows = program.windows();

    explicit Run(WindowServices services)
        : program(state, services)
    {
        if (!waitForStartWindow(windows.start()))
            qWarning("start window not shown");
    }
};

// What the checks read after an event: the shared state, the values of the
// series under way, which its exercise window holds (all 0 while none
// lives), and the worksheet's values.
struct Snapshot {
    ProgramState state;
    bool seriesUnderWay = false;
    SeriesState series;
    WorksheetState sheet;
};

Snapshot snapshotOf(const Run& run)
{
    const ExerciseWindow* exercise = run.windows.exercise();
    return { run.state, exercise != nullptr, exercise ? exercise->series() : SeriesState(),
        run.windows.worksheet() };
}

struct Key {
    Qt::Key key;
    QString text;
};

const QList<Key> kKeys = [] {
    QList<Key> keys;
    for (int digit = 0; digit <= 9; ++digit)
        keys.append({ Qt::Key(Qt::Key_0 + digit), QString::number(digit) });
    for (char letter : { 'A', 'C', 'E', 'N', 'S', 'V', 'X' })
        keys.append({ Qt::Key(letter), QString(QLatin1Char(letter)) });
    keys.append({ Qt::Key_Comma, QStringLiteral(",") });
    keys.append({ Qt::Key_Period, QStringLiteral(".") });
    keys.append({ Qt::Key_Space, QStringLiteral(" ") });
    keys.append({ Qt::Key_Return, QStringLiteral("\r") });
    keys.append({ Qt::Key_Enter, QStringLiteral("\r") });
    for (Qt::Key key : { Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete,
             Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_F1, Qt::Key_Shift })
        keys.append({ key, QString() });
    return keys;
}();

// What the last events were, for the report of a failure.
class EventTrail {
public:
    void add(int number, const QString& what)
    {
        m_events.push_back(QStringLiteral("%1: %2").arg(number).arg(what));
        if (m_events.size() > 25)
            m_events.pop_front();
    }
    QString text() const
    {
        QString all;
        for (const QString& event : m_events)
            all += QStringLiteral("\n  ") + event;
        return all;
    }

private:
    std::deque<QString> m_events;
};

// Whether the series log of the current series can be checked against the
// counters. The counters count the series since the exercise window opened
// or "Ricomincia"; line i of the log holds the marks of exercise i. Two
// things break that link without any fault. The start window, whenever it
// becomes active, sets the exercise number back to 0 while the counters go
// on: the exercise on screen then completes its line in line 0, and later
// exercises overwrite lines the counters still count. And the worksheet
// window writes its pupil lines into the same array. The check is made only
// while neither has happened since the counters last started from 0, and
// while the counters live: they go with the exercise window.
class LogTrust {
public:
    void update(const Snapshot& before, const Snapshot& after, bool newWindow)
    {
        const int number = after.state.intNumeroEsercizio;
        // An exercise event writes only the line of the current exercise.
        for (int line = 0; line < kLineCount; ++line)
            if (line != number
                && before.state.strEserciziEseguiti.at(line) != after.state.strEserciziEseguiti.at(line))
                m_trusted = false;
        if (number < before.state.intNumeroEsercizio || number == 0 || !after.seriesUnderWay)
            m_trusted = false;
        // A series that starts again (a new exercise window, "Ricomincia",
        // or the first exercise after the number went back to 0 before
        // anything was counted) has one line, just written.
        const bool countersZero = after.series.intRisposteEsatte == 0 && after.series.intRisposteErrate == 0;
        const bool countersWereZero
            = before.series.intRisposteEsatte == 0 && before.series.intRisposteErrate == 0;
        const bool restarted = newWindow || before.state.intNumeroEsercizio != number || !countersWereZero;
        if (after.seriesUnderWay && countersZero && number == 1 && restarted)
            m_trusted = true;
    }
    bool trusted() const { return m_trusted; }

private:
    bool m_trusted = false;
};

class Monkey {
public:
    Monkey(quint64 seed, FakeClock& clock)
        : m_random(seed)
        , m_clock(clock)
    {
    }

    // One random event; returns what it did. A pupil stays on the exercise
    // window while it is open (and answers right now and then), so that a
    // series gets far enough for its end notice; otherwise every window of
    // the program is fair game.
    QString step(bool pupil)
    {
        m_clock.now = float(std::fmod(m_clock.now + uniform(0.0, 3.0), kSecondsPerDay));
        QList<QWidget*> windows = inputWindows();
        if (windows.isEmpty())
            return restore();
        if (pupil) {
            const auto exercise = std::find_if(windows.begin(), windows.end(),
                [](QWidget* window) { return qobject_cast<ExerciseWindow*>(window); });
            if (exercise != windows.end())
                windows = { *exercise };
            else
                pupil = false;
        }
        QWidget* window = pick(windows);
        QList<QWidget*> targets = targetsOf(window);
        if (pupil)
            targets.removeIf([](QWidget* target) {
                auto* key = qobject_cast<QAbstractButton*>(target);
                return key && key->text() == QLatin1String("Esci");
            });
        QWidget* target = pick(targets);
        if (pupil && integer(0, 3) == 0)
            return answerRight();
        // A pupil goes through the series: no "Esci", menu, resize or close.
        const int roll = pupil ? integer(0, 71) : integer(0, 99);
        if (roll < 15)
            return mouseClick(target);
        if (roll < 30)
            return mouseClick(pick(buttonsOf(targets)));
        if (roll < 45)
            return keyClick(window->focusWidget() ? window->focusWidget() : window, QStringLiteral("focus"));
        if (roll < 52)
            return keyClick(target, QStringLiteral("target"));
        if (roll < 58)
            return heldKey(window->focusWidget() ? window->focusWidget() : target);
        if (roll < 61)
            return looseKey(target, QEvent::KeyPress);
        if (roll < 64)
            return looseKey(target, QEvent::KeyRelease);
        if (roll < 67)
            return mouseButton(target, QEvent::MouseButtonPress);
        if (roll < 70)
            return mouseButton(target, QEvent::MouseButtonRelease);
        if (roll < 72)
            return mouseButton(target, QEvent::MouseButtonDblClick);
        if (roll < 80)
            return menuEntry(window);
        if (roll < 86)
            return answerRight();
        if (roll < 89)
            return resize(window);
        if (roll < 90)
            return minimise(window);
        if (roll < 92)
            return restore();
        if (roll < 97)
            return activate(window);
        return close(window);
    }

private:
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    template <typename T> T pick(const QList<T>& list) { return list.at(integer(0, int(list.size()) - 1)); }

    static QString nameOf(const QObject* object)
    {
        const QString name = object->objectName();
        return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
    }

    // The windows a user could act on: only the modal window or the open
    // popup while there is one, else every shown window that is not minimised.
    static QList<QWidget*> inputWindows()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return { popup };
        if (QWidget* modal = QApplication::activeModalWidget())
            return { modal };
        QList<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !window->isMinimized())
                windows.append(window);
        return windows;
    }

    // The program's own controls, by their names, and the window itself.
    static QList<QWidget*> targetsOf(QWidget* window)
    {
        QList<QWidget*> targets { window };
        for (QWidget* child : window->findChildren<QWidget*>()) {
            const QString name = child->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && child->isVisible()
                && child->isEnabled())
                targets.append(child);
        }
        return targets;
    }

    // Most of what the program does starts from its push buttons.
    static QList<QWidget*> buttonsOf(const QList<QWidget*>& targets)
    {
        QList<QWidget*> buttons;
        for (QWidget* target : targets)
            if (qobject_cast<QAbstractButton*>(target))
                buttons.append(target);
        return buttons.isEmpty() ? targets : buttons;
    }

    QPoint pointIn(const QWidget* widget)
    {
        return { integer(0, qMax(0, widget->width() - 1)), integer(0, qMax(0, widget->height() - 1)) };
    }

    Qt::MouseButton button() { return integer(0, 9) == 0 ? Qt::RightButton : Qt::LeftButton; }

    QString mouseClick(QWidget* target)
    {
        QTest::mouseClick(target, button(), {}, pointIn(target));
        return QStringLiteral("click on ") + nameOf(target);
    }

    QString mouseButton(QWidget* target, QEvent::Type type)
    {
        const Qt::MouseButton which = button();
        const QPoint at = pointIn(target);
        if (type == QEvent::MouseButtonPress)
            QTest::mousePress(target, which, {}, at);
        else if (type == QEvent::MouseButtonRelease)
            QTest::mouseRelease(target, which, {}, at);
        else
            QTest::mouseDClick(target, which, {}, at);
        return QStringLiteral("mouse event %1 on %2").arg(int(type)).arg(nameOf(target));
    }

    Qt::KeyboardModifiers modifiers(const Key& key)
    {
        if (key.key >= Qt::Key_0 && key.key <= Qt::Key_9 && integer(0, 3) == 0)
            return Qt::KeypadModifier;
        return integer(0, 19) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
    }

    QString keyClick(QWidget* target, const QString& where)
    {
        const Key key = pick(kKeys);
        QTest::sendKeyEvent(QTest::Click, target, key.key, key.text, modifiers(key));
        return QStringLiteral("key %1 on %2 (%3)").arg(key.key, 0, 16).arg(nameOf(target), where);
    }

    static void sendKey(
        QWidget* target, QEvent::Type type, const Key& key, Qt::KeyboardModifiers mods, bool autoRepeat)
    {
        QKeyEvent event(type, key.key, mods, key.text, autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    // A key held down: the first press, pairs of press and release flagged
    // as repeats, then the one real release.
    QString heldKey(QWidget* target)
    {
        const Key key = pick(kKeys);
        const Qt::KeyboardModifiers mods = modifiers(key);
        const QPointer<QWidget> guard(target);
        sendKey(target, QEvent::KeyPress, key, mods, false);
        const int repeats = integer(1, 6);
        for (int i = 0; i < repeats && guard; ++i) {
            sendKey(target, QEvent::KeyPress, key, mods, true);
            if (guard)
                sendKey(target, QEvent::KeyRelease, key, mods, true);
        }
        if (guard)
            sendKey(target, QEvent::KeyRelease, key, mods, false);
        return QStringLiteral("held key %1 (%2 repeats) on %3")
            .arg(key.key, 0, 16)
            .arg(repeats)
            .arg(nameOf(target));
    }

    QString looseKey(QWidget* target, QEvent::Type type)
    {
        const Key key = pick(kKeys);
        sendKey(target, type, key, modifiers(key), false);
        return QStringLiteral("lone key %1 %2 on %3").arg(int(type)).arg(key.key, 0, 16).arg(nameOf(target));
    }

    // A click on an entry of the window's menu bar, as the user makes it.
    QString menuEntry(QWidget* window)
    {
        auto* mainWindow = qobject_cast<QMainWindow*>(window);
        if (!mainWindow)
            return QStringLiteral("no menu on ") + nameOf(window);
        QMenuBar* bar = mainWindow->menuBar();
        QList<QAction*> entries;
        for (QAction* entry : bar->actions())
            if (entry->isVisible() && entry->isEnabled() && !entry->objectName().isEmpty())
                entries.append(entry);
        if (entries.isEmpty() || !bar->isVisible())
            return QStringLiteral("no menu entry on ") + nameOf(window);
        QAction* entry = pick(entries);
        const QString name = entry->objectName();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
        return QStringLiteral("menu entry ") + name;
    }

    // Random keys rarely make the right number, so now and then the monkey
    // presses the screen keys of the expected answer and "Verifica".
    QString answerRight()
    {
        if (QApplication::activeModalWidget())
            return QStringLiteral("no answer under a modal window");
        ExerciseWindow* exercise = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<ExerciseWindow*>(window); candidate && candidate->isVisible())
                exercise = candidate;
        if (!exercise)
            return QStringLiteral("no exercise window to answer");
        const auto keys = exercise->findChildren<QPushButton*>();
        const auto press = [&keys](const QString& caption) {
            for (QPushButton* key : keys)
                if (key->isVisible() && key->isEnabled() && key->text().trimmed() == caption) {
                    QTest::mouseClick(key, Qt::LeftButton);
                    return;
                }
        };
        const QPointer<ExerciseWindow> guard(exercise);
        const QString expected = exercise->series().strRispostaEsatta.trimmed();
        // A symbol key shows the whole symbol; the number keypad types the
        // number without its thousands points, which come by themselves.
        bool symbol = false;
        for (QPushButton* key : keys)
            symbol = symbol || (key->isVisible() && key->isEnabled() && key->text().trimmed() == expected);
        if (symbol) {
            press(expected);
        } else {
            for (QChar c : expected)
                if (guard && c != u'.')
                    press(QString(c));
        }
        if (guard)
            press(QStringLiteral("Verifica"));
        return QStringLiteral("answer ") + expected;
    }

    QString resize(QWidget* window)
    {
        const QSize size(integer(120, 1600), integer(90, 1200));
        window->resize(size);
        return QStringLiteral("resize %1 to %2x%3").arg(nameOf(window)).arg(size.width()).arg(size.height());
    }

    QString minimise(QWidget* window)
    {
        window->showMinimized();
        return QStringLiteral("minimise ") + nameOf(window);
    }

    QString restore()
    {
        QList<QWidget*> minimised;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->isMinimized())
                minimised.append(window);
        if (minimised.isEmpty())
            return QStringLiteral("nothing to restore");
        QWidget* window = pick(minimised);
        window->showNormal();
        return QStringLiteral("restore ") + nameOf(window);
    }

    QString activate(QWidget* window)
    {
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        return QStringLiteral("activate ") + nameOf(window);
    }

    QString close(QWidget* window)
    {
        const QString name = nameOf(window);
        window->close();
        return QStringLiteral("close ") + name;
    }

private:
    std::mt19937_64 m_random;
    FakeClock& m_clock;
};

QString checkRange(const char* name, double value, double low, double high)
{
    if (value >= low && value <= high)
        return {};
    return QStringLiteral("%1 = %2, outside %3..%4").arg(QLatin1String(name)).arg(value).arg(low).arg(high);
}

// Every fault found in the state after an event, as text.
QString stateFaults(const Snapshot& snapshot, bool logTrusted)
{
    const ProgramState& s = snapshot.state;
    const SeriesState& series = snapshot.series;
    const WorksheetState& sheet = snapshot.sheet;
    QStringList faults;
    const auto check = [&faults](const QString& fault) {
        if (!fault.isEmpty())
            faults.append(fault);
    };
    check(checkRange("intNumeroEsercizio", s.intNumeroEsercizio, 0, kLastLineIndex));
    check(checkRange("intRigaScheda", sheet.intRigaScheda, 0, kLastLineIndex));
    check(checkRange("intNumeroOperazioni", sheet.intNumeroOperazioni, 0, kLastLineIndex));
    check(checkRange("intRisposteEsatte", series.intRisposteEsatte, 0, 32767));
    check(checkRange("intRisposteErrate", series.intRisposteErrate, 0, 32767));
    check(checkRange("intTentativi", series.intTentativi, 0, 2));
    check(checkRange("intCopiaScheda", int(sheet.intCopiaScheda), 0, 32767));
    check(checkRange("varTempoParziale", series.varTempoParziale, 0, 99));
    check(checkRange("varTempoTotale", series.varTempoTotale, 0, 999));

    if (logTrusted) {
        // A wrong answer leaves "*" on its line, an intervention counts one
        // wrong answer more and leaves "^"; every completion, right or given
        // by the program, ends with its time " (sec.". No question or answer
        // text holds any of these.
        int marks = 0;
        int right = 0;
        for (int line = 1; line <= s.intNumeroEsercizio; ++line) {
            const QString& text = s.strEserciziEseguiti.at(line);
            const int interventions = int(text.count(u'^'));
            marks += int(text.count(u'*')) + interventions;
            right += int(text.count(QLatin1String(" (sec."))) - interventions;
        }
        if (marks != series.intRisposteErrate)
            faults.append(QStringLiteral("%1 marks in the log, intRisposteErrate = %2")
                              .arg(marks)
                              .arg(series.intRisposteErrate));
        if (right != series.intRisposteEsatte)
            faults.append(QStringLiteral("%1 right answers in the log, intRisposteEsatte = %2")
                              .arg(right)
                              .arg(series.intRisposteEsatte));
        if (!faults.isEmpty())
            for (int line = 0; line <= s.intNumeroEsercizio; ++line)
                faults.append(
                    QStringLiteral("\n  line %1: %2").arg(line).arg(s.strEserciziEseguiti.at(line)));
    }

    // The levels file is written on every change: it reads back as the two
    // values the program holds.
    if (!s.strNomeEseguibile.isEmpty()) {
        ProgramState read;
        if (!LeggiLivelli(read, s.strNomeEseguibile))
            faults.append(QStringLiteral("the levels file does not read back"));
        else if (read.intLivello != s.intLivello || read.intCifre != s.intCifre)
            faults.append(QStringLiteral("levels file %1 %2, program %3 %4")
                              .arg(read.intLivello)
                              .arg(read.intCifre)
                              .arg(s.intLivello)
                              .arg(s.intCifre));
    }
    return faults.join(QStringLiteral("; "));
}

QString windowFaults(const RecordingMessageBox& messages)
{
    QStringList faults;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) && window->isVisible())
            faults.append(QStringLiteral("a real message box is shown"));
    // The fake printer has Courier New and never fails, and every number
    // the program makes fits its format: no message is due but the notice
    // of a page sent to it.
    for (const RecordingMessageBox::Message& message : messages.messages)
        if (message.text != queueNotice(QStringLiteral("Fake")))
            faults.append(QStringLiteral("message \"%1\"").arg(message.text));
    return faults.join(QStringLiteral("; "));
}

// The offscreen platform warns at every raise() and keyboard grab; thousands
// of those would push the run's own report past QtTest's warning limit.
QtMessageHandler testHandler = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    testHandler(type, context, message);
}

ExerciseWindow* exerciseWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* exercise = qobject_cast<ExerciseWindow*>(window))
            return exercise;
    return nullptr;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void randomEventsKeepTheProgramSound();
};

// QtTest aborts a test function that runs longer than QTEST_FUNCTION_TIMEOUT
// (5 minutes unless set), and reads it when the first test function starts:
// a long run raises it to its own time cap and a minute more.
void TestMonkey::initTestCase()
{
    const quint64 capMilliseconds
        = (environmentNumber("COMPONI_MONKEY_SECONDS", kDefaultSeconds) + 60) * 1000;
    if (environmentNumber("QTEST_FUNCTION_TIMEOUT", 0) < capMilliseconds)
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(capMilliseconds));
}

void TestMonkey::randomEventsKeepTheProgramSound()
{
    testHandler = qInstallMessageHandler(dropPlatformNotices);
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(testHandler); });
    const quint64 seed = environmentNumber("COMPONI_MONKEY_SEED", std::random_device {}());
    const quint64 events = environmentNumber("COMPONI_MONKEY_EVENTS", 3000);
    const quint64 seconds = environmentNumber("COMPONI_MONKEY_SECONDS", kDefaultSeconds);
    qInfo("monkey seed %llu, %llu events, at most %llu s (COMPONI_MONKEY_SEED=%llu repeats this run)", seed,
        events, seconds, seed);
    const auto reportSeed = qScopeGuard([seed] {
        if (QTest::currentTestFailed())
            qWarning("monkey failed with COMPONI_MONKEY_SEED=%llu", seed);
    });

    FakeServices fakes(seed);
    fakes.clock.now = 8 * 3600.0;
    const WindowServices services = fakes.windowServices();

    // A step that never returns is a window waiting in a loop of its own: the
    // watchdog, which runs inside such a loop too, closes it and says so.
    QElapsedTimer stepTime;
    bool inStep = false;
    bool hung = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (!inStep || stepTime.elapsed() < 5000)
            return;
        hung = true;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    watchdog.start(500);

    auto program = std::make_unique<Run>(services);
    Monkey monkey(seed, fakes.clock);
    EventTrail trail;
    LogTrust trust;
    QPointer<ExerciseWindow> lastExercise;

    QElapsedTimer runTime;
    runTime.start();
    quint64 done = 0;
    int logChecks = 0;
    int highestExercise = 0;
    for (; done < events && runTime.elapsed() < qint64(seconds) * 1000; ++done) {
        const Snapshot before = snapshotOf(*program);
        inStep = true;
        stepTime.start();
        // Stretches of 300 events as a pupil alternate with the rest.
        const QString what = monkey.step(done / 300 % 2 == 1);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inStep = false;
        trail.add(int(done), what);
        QVERIFY2(!hung,
            qPrintable(QStringLiteral("seed %1: an event never returned%2").arg(seed).arg(trail.text())));

        ExerciseWindow* exercise = exerciseWindow();
        const Snapshot after = snapshotOf(*program);
        trust.update(before, after, exercise && exercise != lastExercise);
        lastExercise = exercise;
        if (trust.trusted())
            ++logChecks;
        highestExercise = qMax(highestExercise, int(program->state.intNumeroEsercizio));
        QStringList found { stateFaults(after, trust.trusted()), windowFaults(fakes.messages) };
        found.removeAll(QString());
        const QString faults = found.join(QStringLiteral("; "));
        // QtTest cuts long messages short: the last events go out whole first.
        if (!faults.isEmpty())
            qWarning("last events:%s", qPrintable(trail.text()));
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("seed %1, event %2: %3").arg(seed).arg(done).arg(faults)));

        if (!program->windows.start()) {
            program.reset();
            program = std::make_unique<Run>(services);
            trust = LogTrust();
            trail.add(int(done), QStringLiteral("program started again"));
        }
    }
    qInfo("monkey ran %llu events in %lld ms: %lld right answers, highest exercise number %d, log checked "
          "against the counters after %d events",
        done, runTime.elapsed(), qint64(fakes.sound.played.size()), highestExercise, logChecks);
    QVERIFY(done > 0);
}

COMPONI_GUI_TEST_MAIN(TestMonkey)
#include "test_monkey.moc"
