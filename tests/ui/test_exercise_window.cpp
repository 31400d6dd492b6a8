// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise_window_fixture.h"
#include "gui_test_main.h"
#include "peach_fills.h"
#include "scan_timing.h"
#include "virtual_scan_timer.h"

#include "../series/series_fixture.h"
#include "ui/auto_scanner.h"
#include "ui/controls.h"
#include "ui/cross_line.h"
#include "ui/fonts.h"
#include "ui/keyboard_input.h"
#include "ui/program_look.h"
#include "ui/twips.h"

#include <QDeadlineTimer>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Drives the exercise window through its own keys, menu and focus, and compares what it shows with
// expected texts, places, fonts, colours and sounds. Single tests open the window through a
// fixture, queue the draws of an exercise where the default one does not serve, and act on it
// directly or through a pupil. The pupils share one interface, so the same scripted series of
// twenty exercises can be worked by mouse, keyboard, single switch or automatic scanning. The
// series is then worked again on the bare engine, and the two logs must agree line by line. Draws
// must be queued before the step that shows the exercise, and the fake clock set before the answer
// is verified.
constexpr ExerciseKind N = ExerciseKind::Number;
constexpr ExerciseKind S = ExerciseKind::Symbol;

// One exercise of a scripted series: its draws, and what the pupil does, as
// a code read left to right. R: the right answer, then "Verifica". W: a wrong
// answer, then "Verifica"; after it "NO" when more follows, "SI" when S
// follows, and after the third W, "NO" and "OK" on the intervention notice.
struct ScriptedExercise {
    // The digits drawn for the question. A pattern may show fewer than four: { 3, 5, 1, 1 } with
    // pattern 13 is displayed as 3 k 5 h.
    std::array<int, 4> coefficients;
    // Decides which units are shown and in which one the answer is wanted: { 3, 5, 1, 7 } with 23
    // gives 3.517 in u, while { 1, 2, 3, 4 } with 20 gives 123 in da.
    int pattern;
    ExerciseKind kind;
    // Must end in R, in S straight after a W, or in the third W, because work() confirms the
    // intervention notice after a final W. "WWR" is two wrong answers, each followed by NO, and
    // then the right one.
    const char* code;
    // Seconds from showing the exercise to its completion.
    int seconds;
};

// Twenty exercises of both kinds, every path of the help offer among them.
const ScriptedExercise kSeries[20] = {
    { { 3, 5, 1, 7 }, 23, N, "R", 12 },
    { { 3, 5, 1, 7 }, 38, S, "R", 7 },
    { { 2, 4, 1, 7 }, 46, N, "WWW", 150 },
    { { 3, 5, 1, 1 }, 13, S, "WS", 9 },
    { { 4, 2, 6, 8 }, 20, N, "WR", 14 },
    { { 9, 9, 9, 9 }, 23, N, "R", 3 },
    { { 1, 2, 3, 4 }, 30, S, "WWR", 40 },
    { { 7, 8, 1, 1 }, 14, N, "R", 5 },
    { { 5, 5, 5, 5 }, 40, S, "R", 6 },
    { { 6, 1, 2, 3 }, 17, N, "WS", 22 },
    { { 2, 2, 2, 2 }, 44, N, "R", 8 },
    { { 8, 7, 6, 5 }, 33, S, "WWW", 61 },
    { { 1, 1, 1, 1 }, 25, N, "R", 4 },
    { { 4, 3, 2, 1 }, 36, S, "R", 10 },
    { { 9, 1, 9, 1 }, 28, N, "WWR", 35 },
    { { 3, 3, 3, 3 }, 15, S, "R", 2 },
    { { 5, 6, 7, 8 }, 42, N, "R", 11 },
    { { 7, 1, 4, 2 }, 19, S, "WS", 18 },
    { { 2, 9, 2, 9 }, 45, N, "R", 7 },
    { { 6, 6, 6, 6 }, 31, S, "R", 9 },
};

// What the window's counters must read when the scripted series is over. For kSeries this comes to
// 15 right, 19 wrong and 382 seconds.
struct SeriesCounts {
    int right = 0;
    // Holds more than the wrong answers given: an exercise whose answer had to be shown adds one
    // of its own.
    int wrong = 0;
    int total = 0;
};

// Works the totals out from the script alone, so they do not depend on the window or the engine
// under test. The parameter is a reference to an array of exactly twenty, so a series of another
// length does not compile.
SeriesCounts countsOf(const ScriptedExercise (&series)[20])
{
    SeriesCounts counts;
    for (const ScriptedExercise& e : series) {
        const QByteArray code(e.code);
        counts.right += int(code.count('R'));
        // A code that does not end in R means the program gave the answer, which costs one more.
        // "WS" counts 1 + 1 = 2, "WWW" counts 3 + 1 = 4, and "WWR" counts 2 + 0 = 2.
        counts.wrong += int(code.count('W')) + (code.endsWith('R') ? 0 : 1);
        // An exercise counts for 99 seconds at most. The third one takes 150 and adds 99, which is
        // why the sum is 382 and not 433.
        counts.total += std::min(e.seconds, 99);
    }
    return counts;
}

// What the pupil can do, whatever the way in; each driver does it with its
// own means and checks that the key it uses is there to be used.
class Pupil {
public:
    // wholeSeries holds its pupil through a pointer to this base, so deleting it must reach the
    // derived destructor.
    virtual ~Pupil() = default;
    // The number keypad's keys that type a number, in order: the digits and
    // the comma (the full stops between thousands are not typed).
    static QList<int> numberKeys(const QString& number)
    {
        // "3.517" gives the keys 3, 5, 1, 7, and "0,017" gives 0, the comma key, 0, 1, 7. Any
        // other character is passed over silently.
        QList<int> keys;
        for (QChar c : number) {
            if (c == u',')
                keys.append(NumberKey::Comma);
            else if (c.isDigit())
                keys.append(c.digitValue());
        }
        return keys;
    }
    // The calls follow the course of an exercise: an answer is typed or chosen, then verified. A
    // wrong one must be followed by answerHelp, and the third NO by confirmIntervention. Only
    // then, or after a right answer, does avanti lead on.
    virtual void typeNumber(const QString& number) = 0;
    virtual void chooseSymbol(int key) = 0;
    virtual void verify(ExerciseKind kind) = 0;
    virtual void answerHelp(bool yes) = 0;
    virtual void confirmIntervention() = 0;
    virtual void avanti(ExerciseKind kind) = 0;
};

// The same pupil straight on the engine, as the reference for the series log.
class EnginePupil final : public Pupil {
public:
    // Keeps a reference only, so the fixture must outlive the pupil.
    explicit EnginePupil(SeriesFixture& f)
        : m_f(f)
    {
    }
    // The full stops are taken out of a copy, as the answer read from the series carries them
    // ("3.517") but the keys typed do not.
    void typeNumber(const QString& number) override { m_f.screenKeys(QString(number).remove(u'.')); }
    void chooseSymbol(int key) override { m_f.entry.TastoSimbolo(key); }
    void verify(ExerciseKind kind) override
    {
        kind == N ? m_f.entry.TastoNumero(NumberKey::Verifica) : m_f.entry.TastoSimbolo(SymbolKey::Verifica);
    }
    // SI makes the engine show the answer and NO gives the pupil another try. Confirming the
    // intervention notice ends in the same engine call as SI.
    void answerHelp(bool yes) override { yes ? m_f.engine.Intervieni() : m_f.engine.Riprova(); }
    void confirmIntervention() override { m_f.engine.Intervieni(); }
    void avanti(ExerciseKind kind) override
    {
        kind == N ? m_f.entry.TastoNumero(NumberKey::Avanti) : m_f.entry.TastoSimbolo(SymbolKey::Avanti);
    }

private:
    SeriesFixture& m_f;
};

// The pupil with the mouse only: every action is a press and release on a
// key that is enabled and drawn in front.
class MousePupil final : public Pupil {
public:
    // The window is reached through the fixture at each click, so the pupil can be made before the
    // fixture opens it, as wholeSeries does.
    explicit MousePupil(ExerciseWindowFixture& f)
        : m_f(f)
    {
    }
    void typeNumber(const QString& number) override
    {
        for (int key : numberKeys(number))
            click(m_f.key("Option2", key));
    }
    void chooseSymbol(int key) override { click(m_f.key("Option1", key)); }
    void verify(ExerciseKind kind) override
    {
        // Each kind of exercise has its own keypad with its own Verifica, so the kind passed must
        // be that of the exercise on show. With the wrong one the key lies on a panel that is not
        // in front, and the click check fails.
        click(kind == N ? m_f.key("Option2", NumberKey::Verifica) : m_f.key("Option1", SymbolKey::Verifica));
    }
    void answerHelp(bool yes) override { click(m_f.key("Option3", yes ? 0 : 1)); }
    void confirmIntervention() override { click(m_f.find<QPushButton>(QStringLiteral("optOK"))); }
    void avanti(ExerciseKind kind) override
    {
        click(kind == N ? m_f.key("Option2", NumberKey::Avanti) : m_f.key("Option1", SymbolKey::Avanti));
    }

    // Static and public, so that wholeSeries can also press the keys of the end notice with it.
    // The checks return from this function only: after a failure the caller runs on, and it is
    // workSeries that stops the series at the end of the exercise.
    static void clickVisible(QPushButton* key)
    {
        QVERIFY(key);
        QVERIFY2(key->isEnabled() && key->isEnabledTo(key->window()), qPrintable(key->objectName()));
        // The key must be the widget drawn at its own centre: not hidden by
        // another panel.
        const QPoint centre = key->rect().center();
        // The panels lie one over another at the same place, so being enabled does not prove that
        // a key can be reached. childAt gives the widget on top at that point, and it must be the
        // key itself.
        QCOMPARE(key->window()->childAt(key->mapTo(key->window(), centre)), key);
        QTest::mouseClick(key, Qt::LeftButton, {}, centre);
    }

private:
    void click(QPushButton* key) { clickVisible(key); }
    ExerciseWindowFixture& m_f;
};

// What the pupil sees, to tell whether a key did anything.
QStringList screen(const ExerciseWindowFixture& f)
{
    // Covers the focus, the front panel, both answer fields, the result word, the exercise counter
    // and both corrections. The error counters are not among them, so a test that needs those must
    // compare them separately.
    QStringList seen { f.focusName(), f.panelInFront() };
    for (const char* name :
        { "LblRisultato", "lblRisultatoS", "LblEsito", "LblOperazione", "lblCorrezione", "lblCorrezioneS" })
        seen.append(f.text(QLatin1String(name)));
    return seen;
}

// A pupil at the keyboard: every key goes to the widget with the focus.
class KeyPupil : public Pupil {
public:
    // Holds the fixture for the keyboard and switch pupils alike, which reach it as a protected
    // member.
    explicit KeyPupil(ExerciseWindowFixture& f)
        : m_f(f)
    {
    }

    // Presses and releases a key on the widget with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Sent to the native window and not to a widget, so Qt itself delivers the key to the
        // focus. A fault in where the focus stands therefore shows as a key acting in the wrong
        // place.
        QTest::keyClick(m_f.window->windowHandle(), key, modifiers);
    }

protected:
    ExerciseWindowFixture& m_f;
};

// The keyboard only: digits, comma, V, Enter, A, N, and S/N/1/2 on the help offer.
class KeyboardPupil final : public KeyPupil {
public:
    using KeyPupil::KeyPupil;

    void typeNumber(const QString& number) override
    {
        // The Qt codes of the digits are consecutive, so Key_0 plus 7 is Key_7. That holds for 0
        // to 9 only, which is why the comma is mapped apart.
        for (int key : numberKeys(number))
            press(key == NumberKey::Comma ? Qt::Key_Comma : Qt::Key(Qt::Key_0 + key));
    }
    // The digit pressed is the key's index in the Option1 array: 0 for the first symbol, 3 for the
    // last.
    void chooseSymbol(int key) override { press(Qt::Key(Qt::Key_0 + key)); }
    void verify(ExerciseKind) override
    {
        // V only brings the highlight to Verifica, and Enter then chooses it. The focus is checked
        // in between, because Enter on any other key would do something else and the failure would
        // surface much later.
        press(Qt::Key_V);
        const QString focus = m_f.focusName();
        QVERIFY2(focus == u"Option2(12)" || focus == u"Option1(4)", qPrintable(focus));
        press(Qt::Key_Return);
    }
    void answerHelp(bool yes) override
    {
        // By letter, by digit and by the numeric keypad in turn.
        switch (m_helpAnswers++ % 3) {
        // The letter, digit or keypad key moves the highlight without answering, so Enter is still
        // needed below. The counter runs on over the whole series: its 14 wrong answers use the
        // three ways 5, 5 and 4 times.
        case 0:
            press(yes ? Qt::Key_S : Qt::Key_N);
            break;
        case 1:
            press(yes ? Qt::Key_1 : Qt::Key_2);
            break;
        default:
            press(yes ? Qt::Key_1 : Qt::Key_2, Qt::KeypadModifier);
            break;
        }
        QCOMPARE(m_f.focusName(), yes ? QStringLiteral("Option3(0)") : QStringLiteral("Option3(1)"));
        press(Qt::Key_Return);
    }
    // X has no meaning of its own on the notice. Any key confirms it, as anyKeyOnOkShowsTheAnswer
    // tries out with several others.
    void confirmIntervention() override { press(Qt::Key_X); }
    void avanti(ExerciseKind kind) override
    {
        // The two keypads differ here. A goes on by itself with no Enter after it, while on the
        // symbol keypad N is followed by Enter.
        if (kind == N) {
            press(Qt::Key_A);
        } else {
            press(Qt::Key_N);
            press(Qt::Key_Return);
        }
    }

private:
    int m_helpAnswers = 0;
};

// A pupil who reaches each key by itself and chooses it: every action is
// the choice of the key that does it.
template <typename Base> class ChoosingPupil : public Base {
public:
    using Base::Base;

    // Turns each action into the name of the key that does it and leaves the way of getting there
    // to choose(). The helper is named through Pupil because the base is a template parameter,
    // whose members are not found by their bare names.
    void typeNumber(const QString& number) override
    {
        for (int key : Pupil::numberKeys(number))
            choose(QStringLiteral("Option2(%1)").arg(key));
    }
    void chooseSymbol(int key) override { choose(QStringLiteral("Option1(%1)").arg(key)); }
    void verify(ExerciseKind kind) override
    {
        // These are the same keys that NumberKey::Verifica and SymbolKey::Verifica stand for in
        // the mouse pupil, written as object names. Renumbering a keypad means changing them here
        // as well.
        choose(kind == N ? QStringLiteral("Option2(12)") : QStringLiteral("Option1(4)"));
    }
    void answerHelp(bool yes) override { choose(QStringLiteral("Option3(%1)").arg(yes ? 0 : 1)); }
    void avanti(ExerciseKind kind) override
    {
        choose(kind == N ? QStringLiteral("Option2(13)") : QStringLiteral("Option1(5)"));
    }

    // Brings the highlight to the key and chooses it.
    virtual void choose(const QString& key) = 0;
};

// A single switch that gives Space and Enter: Space moves the highlight,
// Enter chooses.
class SwitchPupil final : public ChoosingPupil<KeyPupil> {
public:
    using ChoosingPupil::ChoosingPupil;

    // The notice opens with the highlight on its one key, so Enter is enough and no Space is
    // needed first.
    void confirmIntervention() override { press(Qt::Key_Return); }

    void moveTo(const QString& key)
    {
        // Twenty presses are more than a full round of the number keypad, whose keys run from 0 to
        // 14. A key that cannot take the focus therefore ends in the comparison below and not in
        // an endless loop. If the highlight is already there, no Space is sent.
        for (int spaces = 0; spaces < 20 && m_f.focusName() != key; ++spaces)
            QTest::keyClick(m_f.window->windowHandle(), Qt::Key_Space);
        QCOMPARE(m_f.focusName(), key);
    }

private:
    void choose(const QString& key) override
    {
        moveTo(key);
        press(Qt::Key_Return);
    }
};

// One switch and automatic scanning: the highlight steps by itself every
// 0.1 s, and the pupil presses the switch (Enter, or Space) only when it
// stands on the key wanted. Every step is timed. In virtual time each wait
// of the scanner ends as soon as what came before it has been handled, and
// each step must come exactly when due; in real time within a tolerance.
class ScanningPupil final : public ChoosingPupil<Pupil> {
public:
    // The step length is given both to the scanner and to its timing check, which must agree or
    // every step would be judged against the wrong due time.
    static constexpr std::chrono::milliseconds kInterval { 100 };
    enum class Time { Virtual, Real };

    // Scanning starts as soon as the pupil is made, and in wholeSeries that is before the window
    // is opened.
    ScanningPupil(ExerciseWindowFixture& f, Qt::Key switchKey, Time time)
        : m_f(f)
        , m_switch(switchKey)
    {
        // In real time ScanTiming gets no clock function, and in virtual time it is given the one
        // of the virtual timer. Measuring virtual steps by a real clock would make their times
        // meaningless.
        if (time == Time::Real) {
            m_timing = std::make_unique<ScanTiming>(m_keyboard.startScanning(kInterval), kInterval);
            return;
        }
        // The timer is handed over to the scanner, and the plain pointer kept here only borrows
        // it. It must be taken before the move, which leaves the local pointer empty.
        auto timer = std::make_unique<VirtualScanTimer>();
        m_virtualTime = timer.get();
        m_timing = std::make_unique<ScanTiming>(m_keyboard.startScanning(kInterval, std::move(timer)),
            kInterval, [time = m_virtualTime] { return time->elapsedMs(); });
    }

    // Waits for the highlight to reach OK like any other choice, as this pupil has no key that
    // acts without it.
    void confirmIntervention() override { choose(QStringLiteral("optOK")); }

    const ScanTiming& timing() const { return *m_timing; }

    // Waits, touching nothing, until the highlight stands on the key, and
    // presses the switch at once.
    void choose(const QString& key) override
    {
        // In virtual time the timer is run on step by step until the condition holds, with no real
        // waiting.
        if (m_virtualTime) {
            m_virtualTime->runUntil([&] { return m_f.focusName() == key; });
        } else {
            // Ten seconds are a hundred steps of 100 ms, far more than a round of any keypad. If
            // the highlight never comes, the loop ends and the comparison below fails.
            const QDeadlineTimer deadline(10000);
            while (m_f.focusName() != key && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        QCOMPARE(m_f.focusName(), key);
        // The press goes through ScanTiming, which has to know when a choice was made: the next
        // step is then due after one and a half intervals, 150 ms here, and not after one.
        m_timing->press(m_switch);
    }

private:
    ExerciseWindowFixture& m_f;
    Qt::Key m_switch;
    // Declared before m_timing, so it is destroyed after it. ScanTiming was built on the scanner
    // that this object started and must not outlast it.
    KeyboardInput m_keyboard;
    // Null in real time, and choose() decides by that which way to wait.
    VirtualScanTimer* m_virtualTime = nullptr;
    std::unique_ptr<ScanTiming> m_timing;
};

// The key of the symbol keypad whose caption is `symbol`, trimmed.
int symbolKeyOf(const ProgramState& s, const QString& symbol)
{
    // Places count from 1 and keys from 0, hence the minus one. Both sides are trimmed because
    // captions are padded with spaces, such as " da" and " u ". The result is -1 if no key bears
    // the symbol, and the caller must check for it.
    for (int place = 1; place <= 4; ++place)
        if (s.strSimbolo(place).trimmed() == symbol.trimmed())
            return place - 1;
    return -1;
}

// Works through one scripted exercise. The clock stands at `start` when the
// exercise is shown; the answers are read from the exercise itself.
using SeriesOnScreen = std::function<const SeriesState&()>;

// Walks the code letter by letter and acts on each. The right answer is read from the running
// series and not from the script, so the same function serves the window and the bare engine. A
// failed check inside returns early, and the caller finds out through currentTestFailed.
void work(Pupil& pupil, const ProgramState& s, const SeriesState& series, FakeClock& clock,
    const ScriptedExercise& e, float start)
{
    const QByteArray code(e.code);
    const auto attempt = [&](bool right) {
        // The wrong number is always "1", and the check makes sure that no scripted exercise has
        // that as its right answer. For a symbol the wrong key is the next one round: key 3 gives
        // (3 + 1) % 4 = 0.
        if (e.kind == N) {
            const QString answer = right ? series.strRispostaEsatta : QStringLiteral("1");
            QVERIFY(right || answer != series.strRispostaEsatta);
            pupil.typeNumber(answer);
        } else {
            const int key = symbolKeyOf(s, series.strRispostaEsatta);
            QVERIFY(key >= 0);
            pupil.chooseSymbol(right ? key : (key + 1) % 4);
        }
        // Set just before verifying, and counted from the start of the exercise and not from the
        // last attempt. All attempts at one exercise thus fall at the same moment, and its time is
        // the scripted one however many there are.
        clock.now = start + float(e.seconds);
        pupil.verify(e.kind);
    };
    // With "WS" the first letter gives a wrong answer and accepts the help, and S then ends the
    // loop. With "WR" the help is refused and the next letter answers rightly. With "WWW" the
    // third W is the last letter, so NO is followed by confirming the notice.
    for (int i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == 'S')
            break;
        attempt(c == 'R');
        if (c == 'R')
            break;
        const bool last = i + 1 == code.size();
        // The next letter is looked at only when there is one. After the last W the answer is NO,
        // since that is what brings up the intervention notice.
        const bool helpAccepted = !last && code[i + 1] == 'S';
        pupil.answerHelp(helpAccepted);
        if (last)
            pupil.confirmIntervention();
    }
}

// Runs the whole scripted series, exercise n shown at 1000 n seconds; the
// series' values are those of the engine that openFirst starts.
void workSeries(Pupil& pupil, const ProgramState& s, FakeClock& clock, ScriptedRandomSource& random,
    const std::function<void()>& openFirst, const SeriesOnScreen& series)
{
    // The draws and the clock are set before the step that shows the exercise, because the
    // exercise is made and its start time taken in that step. Starts lie 1000 seconds apart, more
    // than the longest exercise of 150, so the times cannot overlap.
    for (int n = 0; n < 20; ++n) {
        const ScriptedExercise& e = kSeries[n];
        queueExercise(random, s, e.coefficients, e.pattern, e.kind);
        clock.now = float(1000 * (n + 1));
        // Going on uses the keypad of the exercise just finished, so the kind passed is that of
        // the one before. The kind of the new exercise matters only from work() onwards.
        if (n == 0)
            openFirst();
        else
            pupil.avanti(kSeries[n - 1].kind);
        // Makes sure that the step really led to a new exercise. Without it, answers meant for
        // this one could go to the last.
        QCOMPARE(s.intNumeroEsercizio, qint16(n + 1));
        // The series is asked for here, after openFirst has run, and not once at the top, when
        // nothing has been started yet.
        work(pupil, s, series(), clock, e, clock.now);
        if (QTest::currentTestFailed())
            return;
    }
}

// Each red cross runs corner to corner over its answer field, above it.
void verifyCrossesOverTheAnswerFields(const ExerciseWindowFixture& f)
{
    // Both pairs are checked whatever the kind on show, because a hidden cross must follow its
    // field too.
    for (const auto& [field, down, up] : { std::tuple { "LblRisultato", "Line1", "Line2" },
             std::tuple { "lblRisultatoS", "LineA1", "LineA2" } }) {
        QWidget* answer = f.find(QLatin1String(field));
        const QRect r = answer->geometry();
        auto* downLine = f.find<CrossLine>(QLatin1String(down));
        auto* upLine = f.find<CrossLine>(QLatin1String(up));
        // The ends of the line and the field's geometry are both relative to the parent, so they
        // can be compared only if that is the same widget.
        QCOMPARE(downLine->parentWidget(), answer->parentWidget());
        // The corner is built from width and height because QRect's bottomRight lies one pixel
        // short of it. A field 20 wide at left 10 has its right at 29, but the line ends at 30.
        QCOMPARE(downLine->ends(), QLine(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height())));
        QCOMPARE(
            upLine->ends(), QLine(r.topLeft() + QPoint(0, r.height()), r.topLeft() + QPoint(r.width(), 0)));
        // Later siblings lie on top.
        const QObjectList siblings = answer->parentWidget()->children();
        QVERIFY(siblings.indexOf(downLine) > siblings.indexOf(answer));
        QVERIFY(siblings.indexOf(upLine) > siblings.indexOf(answer));
    }
}

// Takes left, top, width and height in twips, the unit of the design, and gives pixels. At 15
// twips to the pixel the window's width of 11910 is 794.
QRect designRect(int left, int top, int width, int height) { return twipsRect(left, top, width, height); }

} // namespace

// Each private slot is run by Qt Test as a test of its own, and a slot ending in _data supplies
// the rows of the one it is named after. Each test makes its own fixture, so no window or series
// passes from one to the next.
class TestExerciseWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadShowsTheChoicesAndTheFirstExercise();
    void controlsAtTheirDesignPlaces_data();
    void controlsAtTheirDesignPlaces();
    void textLook_data();
    void textLook();
    void longTextsShowWhole();
    void headingsTakeOneSizeInCapitals_data();
    void headingsTakeOneSizeInCapitals();
    void timesExplainThemselves();
    void menuOffersTheReportOnly();
    void panelsSitAtTheReferenceMark();
    void keysStandInRowsAndColumns_data();
    void keysStandInRowsAndColumns();
    void wrongAnswerCrossesTheAnswerField_data();
    void wrongAnswerCrossesTheAnswerField();
    void helpOfferByMouse();
    void heldEnterOnVerificaCannotAnswerTheHelpOffer_data();
    void heldEnterOnVerificaCannotAnswerTheHelpOffer();
    void keysDoWhatTheInstructionsSay_data();
    void keysDoWhatTheInstructionsSay();
    void otherKeysDoNothingOnTheHelpOffer_data();
    void otherKeysDoNothingOnTheHelpOffer();
    void anyKeyOnOkShowsTheAnswer_data();
    void anyKeyOnOkShowsTheAnswer();
    void focusedKeyIsHighlighted();
    void destroyedWithTheFocusOnAKey_data();
    void destroyedWithTheFocusOnAKey();
    void focusChangesMakeNoPalette();
    void maximisingKeepsTheLayout();
    void soundOnRightAnswersOnly();
    void keyboardDeleteLeavesATrueNumber_data();
    void keyboardDeleteLeavesATrueNumber();
    void wholeSeries_data();
    void wholeSeries();
};

// Takes the state straight after opening, with the fixture's default draws: the number kind, 3 k 5
// h 1 da 7 u. Many other tests start from here and rely on the answer 3.517 and on the highlight
// standing on 0.
void TestExerciseWindow::loadShowsTheChoicesAndTheFirstExercise()
{
    ExerciseWindowFixture f;
    f.open();
    QVERIFY(f.window->windowTitle().isEmpty());
    // The two colours the window sets as it loads: the fill of the
    // controls and of the keys, and the highlight of the key with the focus.
    QCOMPARE(f.find(QStringLiteral("FraTastierino"))->palette().color(QPalette::Window), kNormalFill);
    QCOMPARE(f.find(QStringLiteral("innerArea"))->palette().color(QPalette::Window), kNormalFill);
    // The keys are asked for the fill they paint and not for a palette colour, since the highlight
    // is not set through palettes. The key with the focus must already differ from its neighbour.
    QCOMPARE(qobject_cast<WrappingButton*>(f.key("Option2", 1))->fill(), kNormalFill);
    QCOMPARE(qobject_cast<WrappingButton*>(f.key("Option2", 0))->fill(), kHighlightFill);
    QCOMPARE(f.text(QStringLiteral("Label2")), QStringLiteral(" Trova il numero"));
    QCOMPARE(f.text(QStringLiteral("Label1")),
        QStringLiteral(" Usa i simboli ordinati          ") + ExerciseWindowFixture::kUnitNames);
    QCOMPARE(f.text(QStringLiteral("lblNumero1")), QStringLiteral(" 3 k    5 h    1 da   7 u "));
    QCOMPARE(f.text(QStringLiteral("Label11")), QStringLiteral(" u "));
    QCOMPARE(f.text(QStringLiteral("LblRisultato")), QStringLiteral("?"));
    QCOMPARE(f.text(QStringLiteral("LblOperazione")), QStringLiteral("1"));
    QCOMPARE(f.text(QStringLiteral("Label7")), QStringLiteral("  23"));
    QCOMPARE(f.panelInFront(), QStringLiteral("FraTastierino"));
    QCOMPARE(f.focusName(), QStringLiteral("Option2(0)"));
    // With nothing typed, only the digits and the comma can be used. The keys after them have
    // nothing to delete or verify yet.
    for (int key = 0; key < NumberKey::Count; ++key)
        QCOMPARE(f.key("Option2", key)->isEnabled(), key <= NumberKey::Comma);
    const QStringList captions { QStringLiteral(" k "), QStringLiteral(" h "), QStringLiteral(" da"),
        QStringLiteral(" u ") };
    // The symbol keypad has its captions from the start, even though the number keypad is in
    // front.
    for (int key = 0; key < 4; ++key)
        QCOMPARE(f.text(QStringLiteral("Option1(%1)").arg(key)), captions[key]);
    for (const char* line : { "Line1", "Line2", "LineA1", "LineA2" })
        QVERIFY(!f.find(QLatin1String(line))->isVisible());
}

// Places are relative to the parent of each control, as QWidget::geometry gives them: key 2 stands
// at 2310, 120 within its keypad, not within the window.
void TestExerciseWindow::controlsAtTheirDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("find band") << "Label2" << designRect(0, 30, 11910, 555);
    QTest::newRow("order band") << "Label1" << designRect(0, 555, 11910, 555);
    QTest::newRow("composition of the number kind") << "lblNumero1" << designRect(15, 300, 6600, 945);
    QTest::newRow("number answer field") << "LblRisultato" << designRect(7290, 300, 3240, 945);
    QTest::newRow("answer symbol") << "Label11" << designRect(9645, 300, 2055, 1125);
    QTest::newRow("number correction") << "lblCorrezione" << designRect(7290, 1740, 3240, 945);
    QTest::newRow("symbol answer field") << "lblRisultatoS" << designRect(10530, 300, 1185, 900);
    QTest::newRow("symbol correction") << "lblCorrezioneS" << designRect(10530, 1530, 1185, 795);
    QTest::newRow("given number") << "Label11S" << designRect(7155, 315, 3330, 900);
    QTest::newRow("result word") << "LblEsito" << designRect(480, 4050, 4305, 960);
    QTest::newRow("results frame") << "frmElaborazione" << designRect(120, 6210, 6525, 1620);
    QTest::newRow("heading of right answers") << "Label5(0)" << designRect(1695, 240, 945, 570);
    QTest::newRow("total time") << "LblTempoTotale" << designRect(4965, 735, 690, 480);
    QTest::newRow("pattern number") << "Label7" << designRect(120, 7890, 465, 225);
    QTest::newRow("reference mark") << "lblriferimento" << designRect(6795, 4755, 180, 150);
    QTest::newRow("key 2") << "Option2(2)" << designRect(2310, 120, 1110, 555);
    QTest::newRow("Avanti of the number keypad") << "Option2(13)" << designRect(45, 2430, 2235, 555);
    QTest::newRow("Verifica of the symbol keypad") << "Option1(4)" << designRect(30, 1395, 4515, 585);
    QTest::newRow("Esci of the symbol keypad") << "Option1(6)" << designRect(2310, 2055, 2235, 585);
    QTest::newRow("NO") << "Option3(1)" << designRect(2475, 1935, 1830, 1095);
    QTest::newRow("OK") << "optOK" << designRect(630, 1590, 3330, 1395);
    QTest::newRow("Ricomincia") << "optAvviso(1)" << designRect(615, 2070, 3444, 840);
    QTest::newRow("help question") << "Label6" << designRect(390, 795, 3825, 585);
}

void TestExerciseWindow::controlsAtTheirDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    ExerciseWindowFixture f;
    f.open();
    // The controls scale with the window, so the places below hold only if the central area has
    // its design size. This comparison shows first whether it does.
    QCOMPARE(f.window->centralWidget()->size(), twipsSize(11910, 8340));
    QCOMPARE(f.find(name)->geometry(), place);
}

// Sizes are in points and may be fractions, and the colours are those of the enabled state. The
// rows also take in texts on panels that are not in front when the window opens.
void TestExerciseWindow::textLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FontFace>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    constexpr FontFace arial = FontFace::Arial;
    constexpr FontFace msSansSerif = FontFace::MsSansSerif;
    QTest::newRow("find band") << "Label2" << arial << 21.75 << true << QColor(128, 0, 0);
    QTest::newRow("composition") << "lblNumero1" << arial << 38.25 << true << QColor(0, 0, 192);
    QTest::newRow("equals") << "lblUguale" << arial << 36.0 << true << QColor(0, 0, 192);
    QTest::newRow("number answer") << "LblRisultato" << arial << 38.25 << true << QColor(192, 0, 0);
    QTest::newRow("number correction") << "lblCorrezione" << arial << 48.0 << true << QColor(255, 0, 0);
    QTest::newRow("symbol composition") << "lblNumero1S" << arial << 32.25 << true << QColor(0, 0, 128);
    QTest::newRow("symbol answer") << "lblRisultatoS" << arial << 32.25 << true << QColor(255, 0, 0);
    QTest::newRow("result word") << "LblEsito" << arial << 48.0 << true << QColor(0, 0, 192);
    QTest::newRow("heading") << "Label5(4)" << msSansSerif << 8.25 << true << QColor(0, 0, 128);
    QTest::newRow("counter") << "lblRisErrate" << arial << 14.25 << true << QColor(0, 0, 255);
    QTest::newRow("intervention") << "lblIntervento" << arial << 27.75 << true << QColor(0, 0, 128);
    QTest::newRow("end notice") << "Label4" << arial << 18.0 << true << QColor(0, 0, 0);
    QTest::newRow("pattern number") << "Label7" << msSansSerif << 8.25 << false << QColor(0, 0, 0);
    QTest::newRow("digit key") << "Option2(7)" << arial << 24.0 << true << QColor(0, 0, 192);
    QTest::newRow("symbol key") << "Option1(1)" << arial << 21.75 << true << QColor(0, 0, 128);
    QTest::newRow("SI") << "Option3(0)" << arial << 20.25 << true << QColor(0, 0, 0);
    QTest::newRow("OK") << "optOK" << arial << 20.25 << true << QColor(0, 0, 0);
    QTest::newRow("Stampa") << "optAvviso(0)" << arial << 20.25 << true << QColor(0, 0, 0);
}

void TestExerciseWindow::textLook()
{
    QFETCH(QString, name);
    QFETCH(FontFace, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    ExerciseWindowFixture f;
    // A question that fits its fields at the designed sizes.
    f.queue({ 3, 5, 1, 1 }, 13);
    f.open();
    QWidget* w = f.find(name);
    QCOMPARE(w->font(), programFont(face, points, bold));
    // Keys and labels take their text colour from different palette roles. Asking a key for
    // WindowText would give a colour that is not the one its caption is drawn in.
    const bool key = qobject_cast<QPushButton*>(w) != nullptr;
    const QPalette::ColorRole role = key ? QPalette::ButtonText : QPalette::WindowText;
    QCOMPARE(w->palette().color(QPalette::Active, role), colour);
    // A key that cannot be used is greyed.
    if (key)
        QVERIFY(w->palette().color(QPalette::Disabled, role) != colour);
}

// Uses two texts too long for their fields at the designed size and follows their fonts through
// opening, doubling, going back, and a shorter question.
void TestExerciseWindow::longTextsShowWhole()
{
    ExerciseWindowFixture f;
    // Must be set before the window opens, because the band takes its text from the state then.
    f.state.strUsaSimboli = QStringLiteral(" Usa i simboli ordinati e non ordinati");
    f.open();
    QWidget* inner = f.window->centralWidget();
    const QSize design = inner->size();
    auto* composition = f.find<QLabel>(QStringLiteral("lblNumero1"));
    auto* band = f.find<QLabel>(QStringLiteral("Label1"));
    QCOMPARE(composition->text(), QStringLiteral(" 3 k    5 h    1 da   7 u "));
    for (QLabel* label : { composition, band }) {
        QVERIFY(!label->wordWrap());
        // Shrinking is the only remedy allowed, as the text may not wrap, and it may not go below
        // 12 points, so that it can still be read. 38.25 is the designed size of the question.
        QVERIFY(label->font().pointSizeF() < 38.25);
        QVERIFY(label->font().pointSizeF() >= 12);
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
            qPrintable(label->objectName()));
    }
    const QFont shrunk = composition->font();
    const QFont bandFont = band->font();
    // Adding the size of the central area to that of the window doubles the area exactly, since
    // the menu bar keeps its height. With 794 by 556 pixels the area becomes 1588 by 1112.
    f.window->resize(f.window->size() + design);
    QCOMPARE(inner->size(), design * 2);
    // The question grows with the window; the band keeps its size.
    QCOMPARE(composition->font().pointSizeF(), 2 * shrunk.pointSizeF());
    QCOMPARE(band->font(), bandFont);
    f.window->resize(f.window->size() - design);
    // Going back must give the very same font. A size worked out from the current one, and not
    // from the design, could drift with each resize.
    QCOMPARE(composition->font(), shrunk);

    // The next, shorter question is drawn at the designed size again.
    f.queue({ 3, 5, 1, 1 }, 13);
    // A goes on even though the first exercise has not been answered, so the queued question
    // appears at once.
    QTest::keyClick(f.window->windowHandle(), Qt::Key_A);
    QCOMPARE(composition->text(), QStringLiteral(" 3 k    5 h "));
    QCOMPARE(composition->font(), programFont(FontFace::Arial, 38.25, true));
}

// In capitals the longest words no longer fit some headings at their size:
// all five take the one size the narrowest needs, each whole in its place,
// and their own size again with the letters as written.
void TestExerciseWindow::headingsTakeOneSizeInCapitals_data()
{
    QTest::addColumn<bool>("capitalsFirst");
    QTest::newRow("capitals chosen with the window open") << false;
    QTest::newRow("window opened in capitals") << true;
}

void TestExerciseWindow::headingsTakeOneSizeInCapitals()
{
    QFETCH(bool, capitalsFirst);
    const QFont designed = programFont(FontFace::MsSansSerif, 8.25, true);
    ExerciseWindowFixture f;
    // Chosen before opening, so that the window is built in capitals. In the other row the open
    // window has to change over when the same choice is made below.
    if (capitalsFirst)
        showLetters(Settings::Letters::Capitals);
    f.open();
    // The five headings carry these indices, with no 2 among them. The list is used for every
    // lookup, before and after the letters change.
    const QList<int> indices { 1, 0, 3, 4, 5 };
    const auto headings = [&f, &indices] {
        QList<QLabel*> labels;
        for (int i : indices)
            labels << f.find<QLabel>(u"Label5(%1)"_s.arg(i));
        return labels;
    };
    showLetters(Settings::Letters::Capitals);
    QApplication::processEvents();
    // Grabbing draws the whole window, so the fonts are read after a complete drawing. The picture
    // itself is not used.
    f.window->grab();
    QSet<double> sizes;
    for (const QLabel* heading : headings()) {
        QCOMPARE(heading->text(), heading->text().toUpper());
        sizes.insert(heading->font().pointSizeF());
        // Measures the room the text takes when wrapped at the width of its place. Height alone
        // would not do: a single word too long for the line sticks out sideways, and only the
        // width shows it.
        const QRect needed = QFontMetrics(heading->font())
                                 .boundingRect(heading->contentsRect(), Qt::AlignHCenter | Qt::TextWordWrap,
                                     heading->text());
        QVERIFY2(needed.width() <= heading->width() && needed.height() <= heading->height(),
            qPrintable(heading->text()));
    }
    // The letters are put back before the sizes are judged. These were gathered while the capitals
    // were shown, and the fonts compared at the end must be those after the change back.
    showLetters(Settings::Letters::AsWritten);
    QApplication::processEvents();
    // A set keeps each size once, so one entry means that all five headings share it. Being
    // smaller than the design shows that the capitals really forced a change, without which the
    // test would prove nothing.
    QCOMPARE(sizes.size(), 1);
    QVERIFY(*sizes.begin() < designed.pointSizeF());
    for (const QLabel* heading : headings())
        QCOMPARE(heading->font(), designed);
}

void TestExerciseWindow::timesExplainThemselves()
{
    ExerciseWindowFixture f;
    f.open();
    QCOMPARE(f.find(QStringLiteral("LblTempoParziale"))->toolTip(),
        QStringLiteral("Secondi impiegati per ogni risposta"));
    QCOMPARE(f.find(QStringLiteral("LblTempoTotale"))->toolTip(),
        QStringLiteral("Secondi impiegati per ogni esercizio"));
    // The other counters must stay without a tip, so that only the two times explain themselves.
    for (const char* name : { "LblOperazione", "lblRisEsatte", "lblRisErrate" })
        QVERIFY(f.find(QLatin1String(name))->toolTip().isEmpty());
}

void TestExerciseWindow::menuOffersTheReportOnly()
{
    ExerciseWindowFixture f;
    f.open();
    const QList<QAction*> entries = f.window->menuBar()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->objectName(), QStringLiteral("mnuVisualizza"));
    QCOMPARE(entries[0]->text(), QStringLiteral("Visualizza esercizio"));
    QCOMPARE(entries[1]->objectName(), QStringLiteral("mnuQuadro"));
    QCOMPARE(entries[1]->text(), QStringLiteral("Il quadro"));
    QVERIFY(!entries[1]->isEnabled());

    QSignalSpy report(f.window.data(), &ExerciseWindow::reportRequested);
    QMenuBar* bar = f.window->menuBar();
    // The disabled entry is clicked first, while the count is still zero, so a report asked for by
    // it cannot be mistaken for one asked for by the other.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entries[1]).center());
    QCOMPARE(report.size(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entries[0]).center());
    QCOMPARE(report.size(), 1);
    // The series goes on behind the report.
    QCOMPARE(f.panelInFront(), QStringLiteral("FraTastierino"));
}

void TestExerciseWindow::keysStandInRowsAndColumns_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<QList<QList<int>>>("rows");
    QTest::addColumn<QList<QList<int>>>("columns");
    QTest::addColumn<bool>("doubled");
    // Numbers are indices in the key array. The symbol keypad's Verifica, key 4, spans the keypad
    // alone in its row, so it appears among the columns only.
    const QList<QList<int>> numberRows { { 0, 1, 2, 3 }, { 4, 5, 6, 7 }, { 8, 9, 10 }, { 11, 12 },
        { 13, 14 } };
    const QList<QList<int>> numberColumns { { 0, 4, 8, 11, 13 }, { 1, 5, 9 }, { 2, 6, 10, 12, 14 },
        { 3, 7 } };
    const QList<QList<int>> symbolRows { { 0, 1 }, { 2, 3 }, { 5, 6 } };
    const QList<QList<int>> symbolColumns { { 0, 2, 4, 5 }, { 1, 3, 6 } };
    // Two keypads at two sizes make four rows. At double size the places are scaled and rounded,
    // which is where keys of one line could come apart by a pixel.
    for (const bool doubled : { false, true }) {
        const char* size = doubled ? "twice the size" : "design size";
        QTest::addRow("number keypad, %s", size) << u"Option2"_s << numberRows << numberColumns << doubled;
        QTest::addRow("symbol keypad, %s", size) << u"Option1"_s << symbolRows << symbolColumns << doubled;
    }
}

// The keys of a row on one row of pixels, those of a column on one column.
void TestExerciseWindow::keysStandInRowsAndColumns()
{
    QFETCH(QString, array);
    QFETCH(QList<QList<int>>, rows);
    QFETCH(QList<QList<int>>, columns);
    QFETCH(bool, doubled);
    ExerciseWindowFixture f;
    f.open();
    if (doubled) {
        const QSize design = f.window->centralWidget()->size();
        f.window->resize(f.window->size() + design);
        // The new size may arrive only after some events, so the comparison is tried again until
        // it holds or time runs out.
        QTRY_COMPARE(f.window->centralWidget()->size(), design * 2);
    }
    const auto at = [&](int key) {
        QWidget* k = f.find(u"%1(%2)"_s.arg(array).arg(key));
        // Places are taken in the window's coordinates, where they are whole pixels as they are
        // seen.
        return k->mapTo(f.window, QPoint(0, 0));
    };
    // Each group of keys at the place of its first key along one axis.
    const auto inLine = [&](const QList<QList<int>>& groups, int (QPoint::*axis)() const) {
        // The pointer to member picks x or y, so one function serves both directions. Equality is
        // exact, with no pixel of tolerance. A failure returns from this lambda only, so the
        // columns are still checked after a bad row.
        for (const QList<int>& group : groups) {
            for (int key : group)
                QVERIFY2((at(key).*axis)() == (at(group.first()).*axis)(),
                    qPrintable(u"%1(%2) at %3, %1(%4) at %5"_s.arg(array)
                                   .arg(key)
                                   .arg((at(key).*axis)())
                                   .arg(group.first())
                                   .arg((at(group.first()).*axis)())));
        }
    };
    inLine(rows, &QPoint::y);
    inLine(columns, &QPoint::x);
}

void TestExerciseWindow::panelsSitAtTheReferenceMark()
{
    ExerciseWindowFixture f;
    f.open();
    const QPoint mark = f.find(QStringLiteral("lblriferimento"))->pos();
    for (const char* panel : { "FraTastierino", "FraSimboli", "fraAiuto", "fraIntervento", "fraAvviso" }) {
        // The five panels share place and size and differ only in which one is in front. This is
        // why other tests ask for panelInFront and not for a position.
        QWidget* frame = f.find(QLatin1String(panel));
        QCOMPARE(frame->pos(), mark);
        QCOMPARE(frame->size(), twipsSize(4710, 3075));
    }
}

void TestExerciseWindow::wrongAnswerCrossesTheAnswerField_data()
{
    QTest::addColumn<ExerciseKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("up");
    QTest::newRow("number kind") << N << "LblRisultato"
                                 << "Line1"
                                 << "Line2";
    QTest::newRow("symbol kind") << S << "lblRisultatoS"
                                 << "LineA1"
                                 << "LineA2";
}

void TestExerciseWindow::wrongAnswerCrossesTheAnswerField()
{
    QFETCH(ExerciseKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, down);
    QFETCH(QString, up);
    // The number passed chooses the kinds of exercise: 1 for numbers and 2 for symbols here, and
    // wholeSeries passes 3 for a mixed series.
    ExerciseWindowFixture f(kind == N ? 1 : 2);
    f.open();
    MousePupil pupil(f);
    // Both answers are wrong for the default draws: 12 against 3.517, and the first symbol, k,
    // against u.
    if (kind == N)
        pupil.typeNumber(QStringLiteral("12"));
    else
        pupil.chooseSymbol(0);
    pupil.verify(kind);
    QCOMPARE(f.text(QStringLiteral("LblEsito")), QStringLiteral("Errato"));

    // Only the cross of the kind on show must be visible, whereas the geometry check that follows
    // covers both.
    for (const QString& line : { down, up })
        QVERIFY(f.find(line)->isVisible());
    verifyCrossesOverTheAnswerFields(f);
}

// Follows the error counter through each way out of the offer: 1 after the first wrong answer,
// still 1 after NO, 2 after the second, 3 once SI shows the answer.
void TestExerciseWindow::helpOfferByMouse()
{
    ExerciseWindowFixture f;
    f.open();
    MousePupil pupil(f);
    pupil.typeNumber(QStringLiteral("12"));
    pupil.verify(N);
    QCOMPARE(f.panelInFront(), QStringLiteral("fraAiuto"));
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QStringLiteral("1"));

    // NO gives a fresh try: the cross goes, the field returns to its question mark and the
    // highlight to 0, but the error stays counted.
    pupil.answerHelp(false);
    QCOMPARE(f.panelInFront(), QStringLiteral("FraTastierino"));
    QCOMPARE(f.text(QStringLiteral("LblRisultato")), QStringLiteral("?"));
    QVERIFY(!f.find(QStringLiteral("Line1"))->isVisible());
    QCOMPARE(f.focusName(), QStringLiteral("Option2(0)"));

    pupil.typeNumber(QStringLiteral("21"));
    pupil.verify(N);
    pupil.answerHelp(true);
    QCOMPARE(f.text(QStringLiteral("lblCorrezione")), QStringLiteral("3.517"));
    // The wrong answer stays crossed out beside the correction, so the pupil can compare the two.
    QCOMPARE(f.text(QStringLiteral("LblRisultato")), QStringLiteral("21"));
    QVERIFY(f.find(QStringLiteral("Line1"))->isVisible());
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QStringLiteral("3"));
    QCOMPARE(f.panelInFront(), QStringLiteral("FraTastierino"));
    // The reverse of the state at opening: with the answer shown, nothing more can be typed, and
    // only Avanti and the key after it remain.
    for (int key = 0; key < NumberKey::Count; ++key)
        QCOMPARE(f.key("Option2", key)->isEnabled(), key >= NumberKey::Avanti);

    f.queue({ 2, 4, 1, 7 }, 46);
    pupil.avanti(N);
    // The first two refusals lead back to the keypad, and the third brings the notice in place of
    // another try.
    for (bool last : { false, false, true }) {
        pupil.typeNumber(QStringLiteral("1"));
        pupil.verify(N);
        pupil.answerHelp(false);
        QCOMPARE(f.panelInFront(), last ? QStringLiteral("fraIntervento") : QStringLiteral("FraTastierino"));
    }
    QCOMPARE(f.text(QStringLiteral("lblIntervento")), QStringLiteral("Intervengo io"));
    pupil.confirmIntervention();
    QCOMPARE(f.text(QStringLiteral("lblCorrezione")), QStringLiteral("0,017"));
    // Three errors from the first exercise, three wrong answers here and one for the answer shown
    // make seven.
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QStringLiteral("7"));
}

void TestExerciseWindow::soundOnRightAnswersOnly()
{
    ExerciseWindowFixture f;
    f.open();
    MousePupil pupil(f);
    pupil.typeNumber(QStringLiteral("3517"));
    pupil.verify(N);
    // The sound is looked for beside the program. The fixture only records what would be played,
    // so the test compares paths and needs no sound device.
    const QString chime
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("positivo.wav"));
    QCOMPARE(f.sound.played, QStringList { chime });

    f.queue({ 3, 5, 1, 1 }, 13);
    pupil.avanti(N);
    pupil.typeNumber(QStringLiteral("36"));
    pupil.verify(N);
    // Still one after the wrong answer. The next right one, given after a refusal of help, must
    // sound again just like a right answer at the first try.
    QCOMPARE(f.sound.played.size(), 1);
    pupil.answerHelp(false);
    pupil.typeNumber(QStringLiteral("35"));
    pupil.verify(N);
    QCOMPARE(f.sound.played, QStringList({ chime, chime }));
}

// The field shows full stops between thousands, which have to be worked out again at each
// deletion. From 1.234 one Backspace must leave 123, not 1.23, and three from 123.456 must leave
// 123 with no full stop behind it.
void TestExerciseWindow::keyboardDeleteLeavesATrueNumber_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("verdict");

    // On 1 k 2 h 3 da 4 u in da: 123.
    QTest::newRow("1234, Backspace") << QStringLiteral("1234") << 1 << QStringLiteral("123")
                                     << QStringLiteral("Esatto");
    QTest::newRow("123456, three Backspaces")
        << QStringLiteral("123456") << 3 << QStringLiteral("123") << QStringLiteral("Esatto");
    QTest::newRow("12345, one Backspace")
        << QStringLiteral("12345") << 1 << QStringLiteral("1.234") << QStringLiteral("Errato");
}

// Digits and Backspace as key events on the window, then V and Enter.
void TestExerciseWindow::keyboardDeleteLeavesATrueNumber()
{
    QFETCH(QString, digits);
    QFETCH(int, deletes);
    QFETCH(QString, shown);
    QFETCH(QString, verdict);

    ExerciseWindowFixture f;
    f.queue({ 1, 2, 3, 4 }, 20);
    f.open();
    KeyboardPupil pupil(f);
    pupil.typeNumber(digits);
    for (int d = 0; d < deletes; ++d)
        pupil.press(Qt::Key_Backspace);
    QCOMPARE(f.text(QStringLiteral("LblRisultato")), shown);
    // The verdict shows that the value checked is the one displayed, and not digits left over from
    // before the deletion.
    pupil.verify(N);
    QCOMPARE(f.text(QStringLiteral("LblEsito")), verdict);
}

void TestExerciseWindow::heldEnterOnVerificaCannotAnswerTheHelpOffer_data()
{
    QTest::addColumn<ExerciseKind>("kind");
    QTest::newRow("number keypad") << N;
    QTest::newRow("symbol keypad") << S;
}

// Verifica acts on the press of Enter, and the offer then opens with the highlight on SI while the
// key is still down. Were the repeats obeyed, the pupil would accept help without having chosen
// it.
void TestExerciseWindow::heldEnterOnVerificaCannotAnswerTheHelpOffer()
{
    QFETCH(ExerciseKind, kind);
    ExerciseWindowFixture f(kind == N ? 1 : 2);
    f.open();
    KeyboardPupil pupil(f);
    if (kind == N)
        pupil.typeNumber(QStringLiteral("12"));
    else
        pupil.chooseSymbol(0);
    pupil.press(Qt::Key_V);
    QWindow* window = f.window->windowHandle();
    // A press without its release, unlike keyClick, leaves the key held while the panels change.
    QTest::keyPress(window, Qt::Key_Return);
    QCOMPARE(f.panelInFront(), QStringLiteral("fraAiuto"));
    QCOMPARE(f.focusName(), QStringLiteral("Option3(0)"));

    // The held key repeats on "SI" as presses and releases flagged as repeats.
    for (int repeat = 0; repeat < 5; ++repeat) {
        // The last argument marks the event as an automatic repeat, the one thing that tells it
        // from a new press. The events go straight to the widget with the focus, looked up anew
        // each time in case it has moved.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
    QCOMPARE(f.panelInFront(), QStringLiteral("fraAiuto"));
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QStringLiteral("1"));
    // The true release is not a repeat, but it belongs to the press made on Verifica and must not
    // count as an answer either.
    QTest::keyRelease(window, Qt::Key_Return);
    QCOMPARE(f.panelInFront(), QStringLiteral("fraAiuto"));

    // A new press answers.
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(f.text(kind == N ? QStringLiteral("lblCorrezione") : QStringLiteral("lblCorrezioneS")),
        kind == N ? QStringLiteral("3.517") : QStringLiteral(" u "));
    // One for the wrong answer and one for the answer shown. The repeats have added nothing.
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QStringLiteral("2"));
}

void TestExerciseWindow::keysDoWhatTheInstructionsSay_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("resultWord");
    QTest::addColumn<QString>("correction");

    // Typed on the keyboard, one key a letter: digits, B Backspace, D Delete,
    // C, V, S, N, and "\r" Enter; the exercise is 3 k 5 h in h, 35.
    const QString keypad = u"FraTastierino"_s;
    // Enter after a digit verifies without V being pressed first, and a right answer moves the
    // highlight to Avanti.
    QTest::newRow("Enter after a digit checks")
        << u"35\r"_s << u"35"_s << u"Option2(13)"_s << keypad << u"Esatto"_s << QString();
    // The 7 is taken off 357 and the highlight goes to Verifica, so that an Enter pressed next
    // checks the 35 left.
    QTest::newRow("Backspace leads to Verifica")
        << u"357B"_s << u"35"_s << u"Option2(12)"_s << keypad << QString() << QString();
    QTest::newRow("Enter after Backspace checks what is left")
        << u"357B\r"_s << u"35"_s << u"Option2(13)"_s << keypad << u"Esatto"_s << QString();
    QTest::newRow("Enter after Delete checks")
        << u"359D\r"_s << u"35"_s << u"Option2(13)"_s << keypad << u"Esatto"_s << QString();
    QTest::newRow("Enter after C checks")
        << u"350C\r"_s << u"35"_s << u"Option2(13)"_s << keypad << u"Esatto"_s << QString();
    // With the only digit gone there is nothing to verify, so the highlight returns to 0 and the
    // field to its question mark.
    QTest::newRow("Backspace to empty leads to 0")
        << u"7B"_s << u"?"_s << u"Option2(0)"_s << keypad << QString() << QString();
    QTest::newRow("a zero keeps the highlight on 0")
        << u"30"_s << u"30"_s << u"Option2(0)"_s << keypad << QString() << QString();
    QTest::newRow("S leads to SI") << u"12\rS"_s << u"12"_s << u"Option3(0)"_s << u"fraAiuto"_s << u"Errato"_s
                                   << QString();
    // After SI the answer given stays at 12, the correction appears, the result word is cleared
    // and the highlight waits on Avanti.
    QTest::newRow("S, then Enter answers SI")
        << u"12\rS\r"_s << u"12"_s << u"Option2(13)"_s << keypad << QString() << u"35"_s;
    QTest::newRow("N leads to NO") << u"12\rN"_s << u"12"_s << u"Option3(1)"_s << u"fraAiuto"_s << u"Errato"_s
                                   << QString();
    // After NO no correction is shown, and the pupil starts again from an empty answer.
    QTest::newRow("N, then Enter answers NO")
        << u"12\rN\r"_s << u"?"_s << u"Option2(0)"_s << keypad << QString() << QString();
}

// What the instructions say of each key, tried with key events through the
// window: the answer field, where the highlight stands, the panel in front,
// the result word and the correction.
void TestExerciseWindow::keysDoWhatTheInstructionsSay()
{
    QFETCH(QString, keys);
    QFETCH(QString, answer);
    QFETCH(QString, focus);
    QFETCH(QString, panel);
    QFETCH(QString, resultWord);
    QFETCH(QString, correction);
    ExerciseWindowFixture f;
    f.queue({ 3, 5, 1, 1 }, 13);
    f.open();
    // Only these three characters need translating. For digits and capital letters the Qt key code
    // equals the character's own code, so 3, C, V, S and N pass as they are. B and D are taken, so
    // those two letters cannot be typed in a row's keys.
    const QHash<QChar, Qt::Key> named { { u'B', Qt::Key_Backspace }, { u'D', Qt::Key_Delete },
        { u'\r', Qt::Key_Return } };
    for (const QChar c : keys)
        QTest::keyClick(f.window->windowHandle(), named.value(c, Qt::Key(c.unicode())));
    QCOMPARE(f.text(u"LblRisultato"_s), answer);
    QCOMPARE(f.focusName(), focus);
    QCOMPARE(f.panelInFront(), panel);
    QCOMPARE(f.text(u"LblEsito"_s), resultWord);
    QCOMPARE(f.text(u"lblCorrezione"_s), correction);
}

void TestExerciseWindow::otherKeysDoNothingOnTheHelpOffer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("letter X") << int(Qt::Key_X) << false;
    QTest::newRow("letter A") << int(Qt::Key_A) << false;
    QTest::newRow("letter V") << int(Qt::Key_V) << false;
    QTest::newRow("digit 0") << int(Qt::Key_0) << false;
    QTest::newRow("digit 3") << int(Qt::Key_3) << false;
    QTest::newRow("numeric keypad 3") << int(Qt::Key_3) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("arrow right") << int(Qt::Key_Right) << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false;
}

void TestExerciseWindow::otherKeysDoNothingOnTheHelpOffer()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    ExerciseWindowFixture f;
    f.open();
    KeyboardPupil pupil(f);
    pupil.typeNumber(QStringLiteral("12"));
    pupil.verify(N);
    // Taken with the offer open, to be compared whole after the key. The two counters below are
    // not part of it and are read from the series itself.
    const QStringList before = screen(f);
    QCOMPARE(f.focusName(), QStringLiteral("Option3(0)"));

    QTest::keyClick(f.window->windowHandle(), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(screen(f), before);
    QCOMPARE(f.window->series().intRisposteErrate, qint16(1));
    // Attempts are counted when help is refused and not when the answer is found wrong, so this is
    // still 0 here and becomes 1 after NO at the end.
    QCOMPARE(f.window->series().intTentativi, qint16(0));

    // The key left no guard behind: the next one acts at once.
    QTest::keyClick(f.window->windowHandle(), Qt::Key_2);
    QCOMPARE(f.focusName(), QStringLiteral("Option3(1)"));
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Return);
    QCOMPARE(f.panelInFront(), QStringLiteral("FraTastierino"));
    QCOMPARE(f.window->series().intTentativi, qint16(1));
}

void TestExerciseWindow::anyKeyOnOkShowsTheAnswer_data()
{
    // Beside ordinary keys the rows hold Shift, which types nothing by itself, and Escape, which
    // elsewhere might be taken for a refusal.
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("letter Q") << int(Qt::Key_Q);
    QTest::newRow("digit 5") << int(Qt::Key_5);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Shift") << int(Qt::Key_Shift);
}

void TestExerciseWindow::anyKeyOnOkShowsTheAnswer()
{
    QFETCH(int, key);
    ExerciseWindowFixture f;
    f.open();
    KeyboardPupil pupil(f);
    // Three wrong answers, each with help refused, are what brings the notice up. The default
    // question stays on show throughout, so 12 is wrong each time.
    for (int attempt = 0; attempt < 3; ++attempt) {
        pupil.typeNumber(QStringLiteral("12"));
        pupil.verify(N);
        pupil.answerHelp(false);
    }
    QCOMPARE(f.panelInFront(), QStringLiteral("fraIntervento"));
    QCOMPARE(f.focusName(), QStringLiteral("optOK"));
    // The answer must not be given away before the notice is confirmed. This also makes sure that
    // the text found below comes from the key.
    QCOMPARE(f.text(QStringLiteral("lblCorrezione")), QString());

    QTest::keyClick(f.window->windowHandle(), Qt::Key(key));
    QCOMPARE(f.text(QStringLiteral("lblCorrezione")), QStringLiteral("3.517"));
    // Three wrong answers and one for the answer shown.
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QStringLiteral("4"));
    QCOMPARE(f.panelInFront(), QStringLiteral("FraTastierino"));
    QCOMPARE(f.focusName(), QStringLiteral("Option2(13)"));
}

// The keys paint their own two fills: moving the focus sets no palette on
// any key (each new palette would miss the style's caches and leave dead
// entries in Qt's pixmap cache).
void TestExerciseWindow::focusChangesMakeNoPalette()
{
    ExerciseWindowFixture f;
    f.open();
    // Counts palette changes and returns false, so the keys still receive every event as usual. It
    // is declared after the fixture and so goes first, and Qt drops a filter object that has been
    // destroyed.
    struct PaletteChanges : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::PaletteChange ? 1 : 0;
            return false;
        }
    } changes;
    const QList<QPushButton*> keys = f.window->findChildren<QPushButton*>();
    for (QPushButton* key : keys)
        key->installEventFilter(&changes);
    // With the answer empty, eleven keys can take the focus, 0 to 10. Eleven steps come back to 0
    // and the twelfth reaches 1, so each of them has gained and lost the highlight at least once.
    for (int step = 0; step < 12; ++step)
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QCOMPARE(f.focusName(), QStringLiteral("Option2(1)"));
    QCOMPARE(changes.count, 0);
}

void TestExerciseWindow::focusedKeyIsHighlighted()
{
    ExerciseWindowFixture f;
    f.open();
    // Asks a key for the fill it paints. The cast needs a real WrappingButton, as its result is
    // used without a check.
    const auto fill
        = [&f](const char* array, int i) { return qobject_cast<WrappingButton*>(f.key(array, i))->fill(); };
    QCOMPARE(fill("Option2", 0), kHighlightFill);
    QCOMPARE(fill("Option2", 1), kNormalFill);

    // Space moves to the next key that can take the focus and clears the result word.
    KeyboardPupil pupil(f);
    // Set directly on the window, as a word left by a real answer would bring the help offer with
    // it and change the panel under test.
    f.window->setResultWord(QStringLiteral("Errato"));
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QCOMPARE(f.focusName(), QStringLiteral("Option2(1)"));
    QCOMPARE(fill("Option2", 0), kNormalFill);
    QCOMPARE(fill("Option2", 1), kHighlightFill);
    QCOMPARE(f.text(QStringLiteral("LblEsito")), QString());
    SwitchPupil(f).moveTo(QStringLiteral("Option2(10)"));
    // "Cancella" to "Esci" are disabled while the answer is empty: back to "0".
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QCOMPARE(f.focusName(), QStringLiteral("Option2(0)"));

    // A digit is enough to make Verifica usable, and 4 is a wrong answer, so the offer opens with
    // SI highlighted.
    pupil.typeNumber(QStringLiteral("4"));
    pupil.verify(N);
    QCOMPARE(fill("Option3", 0), kHighlightFill);
    QCOMPARE(fill("Option3", 1), kNormalFill);
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QCOMPARE(fill("Option3", 0), kNormalFill);
    QCOMPARE(fill("Option3", 1), kHighlightFill);
    // The offer has two keys, so the second Space comes round to the first.
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QCOMPARE(f.focusName(), QStringLiteral("Option3(0)"));
}

void TestExerciseWindow::destroyedWithTheFocusOnAKey_data()
{
    QTest::addColumn<ExerciseKind>("kind");
    QTest::addColumn<bool>("wrongAnswer");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("closed");
    const QList<std::tuple<const char*, ExerciseKind, bool, const char*>> keys {
        { "number keypad", N, false, "FraTastierino" },
        { "symbol keypad", S, false, "FraSimboli" },
        { "help offer", N, true, "fraAiuto" },
    };
    // Three places of the focus and two ways for the window to go make six rows.
    for (const auto& [what, kind, wrong, panel] : keys) {
        QTest::addRow("%s, deleted", what) << kind << wrong << QString::fromLatin1(panel) << false;
        QTest::addRow("%s, closed", what) << kind << wrong << QString::fromLatin1(panel) << true;
    }
}

// The window goes while a key of it has the focus: deleted at once, or
// closed as the program closes it, deleted at the next turn of the event
// loop, with the window system's news that it was active coming in between
// (on an X server such news can come after the window has gone). Either
// way the key's last focus-out comes from its own destructor, when it is
// no longer a button (the sanitizer build catches any use of it as one);
// afterwards no widget has the focus.
void TestExerciseWindow::destroyedWithTheFocusOnAKey()
{
    QFETCH(ExerciseKind, kind);
    QFETCH(bool, wrongAnswer);
    QFETCH(QString, panel);
    QFETCH(bool, closed);
    ExerciseWindowFixture f(kind == N ? 1 : 2);
    f.open();
    if (wrongAnswer) {
        KeyboardPupil pupil(f);
        pupil.typeNumber(QStringLiteral("12"));
        pupil.verify(kind);
    }
    // Read before the window goes, to be sure that a key on the expected panel has the focus.
    // Otherwise the destruction would not exercise what the test is about.
    const QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->parentWidget()->objectName(), panel);
    if (closed) {
        // With this attribute close() only schedules the deletion, so the window still exists on
        // the next lines, and its key still has the focus.
        f.window->setAttribute(Qt::WA_DeleteOnClose);
        f.window->close();
        QApplication::setActiveWindow(f.window);
        QVERIFY(QApplication::focusWidget());
        // Deferred deletions are held back until control returns to the event loop, and a test
        // function does not return there. Naming the event type delivers them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        delete f.window;
    }
    // The fixture's pointer to the window clears itself when the window is destroyed, whichever
    // way that came about.
    QVERIFY(f.window.isNull());
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void TestExerciseWindow::maximisingKeepsTheLayout()
{
    ExerciseWindowFixture f;
    f.open();
    QWidget* inner = f.window->centralWidget();
    const QSize design = inner->size();
    QList<QWidget*> controls;
    QHash<QWidget*, QRect> designPlace;
    QHash<QWidget*, QFont> designFont;
    for (QWidget* w : inner->findChildren<QWidget*>()) {
        // The crosses are left out because their ends are checked against the answer fields, and
        // unnamed widgets because a failure could not say which one it was.
        if (w->objectName().isEmpty() || qobject_cast<CrossLine*>(w))
            continue;
        controls.append(w);
        designPlace[w] = w->geometry();
        designFont[w] = w->font();
    }
    // Guards against a search that finds next to nothing, with which the loops below would pass
    // without checking a thing.
    QVERIFY(controls.size() >= 60);

    const auto checkLayout = [&](QSize expectedInner) {
        QCOMPARE(inner->size(), expectedInner);
        // The two directions scale apart, since a maximised window seldom keeps the proportions of
        // the design. The texts follow the smaller factor, so that they still fit both ways.
        const double sx = double(expectedInner.width()) / design.width();
        const double sy = double(expectedInner.height()) / design.height();
        // The question's texts grow with the window, the others keep their size.
        const double grow = std::min(sx, sy);
        for (QWidget* w : std::as_const(controls)) {
            const QString frame = w->parentWidget()->objectName();
            // Only a lower bound for the question's texts, with a hundredth of a point for
            // rounding. All other fonts must be exactly those of the design.
            if (frame == u"fraNumero" || frame == u"fraSimbolo")
                QVERIFY2(w->font().pointSizeF() >= designFont[w].pointSizeF() * grow - 0.01,
                    qPrintable(w->objectName()));
            else
                QCOMPARE(w->font(), designFont[w]);
            const QRect d = designPlace[w];
            const QRect now = w->geometry();
            // Scaled places are rounded to whole pixels, so each edge and size may be off by one.
            QVERIFY2(std::abs(now.left() - d.left() * sx) <= 1 && std::abs(now.top() - d.top() * sy) <= 1
                    && std::abs(now.width() - d.width() * sx) <= 1
                    && std::abs(now.height() - d.height() * sy) <= 1,
                qPrintable(w->objectName()));
        }
        const QPoint mark = f.find(QStringLiteral("lblriferimento"))->pos();
        for (const char* panel : { "FraTastierino", "FraSimboli", "fraAiuto", "fraIntervento", "fraAvviso" })
            QCOMPARE(f.find(QLatin1String(panel))->pos(), mark);
        verifyCrossesOverTheAnswerFields(f);
    };

    // A wrong answer first, so that a cross is on show while the window changes size. The design
    // places and fonts were recorded before it.
    KeyboardPupil pupil(f);
    pupil.typeNumber(QStringLiteral("12"));
    pupil.verify(N);
    // What the window has beyond its central area in height. It is added to each size asked for,
    // so that the area itself comes out as wanted.
    const int menuHeight = f.window->height() - design.height();
    // Twice the design size of 794 by 556 pixels, so both factors are exactly 2.
    f.window->resize(QSize(1588, 1112 + menuHeight));
    checkLayout(QSize(1588, 1112));
    QVERIFY(f.find(QStringLiteral("Line1"))->isVisible());

    f.window->showMaximized();
    // The window system maximises in its own time and to a size that depends on the screen. Hence
    // the repeated tries, and an expected size read from the window itself.
    QTRY_VERIFY(f.window->isMaximized());
    QTRY_COMPARE(inner->size(), f.window->size() - QSize(0, menuHeight));
    checkLayout(inner->size());

    f.window->showNormal();
    f.window->resize(design + QSize(0, menuHeight));
    checkLayout(design);
}

void TestExerciseWindow::wholeSeries_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("mouse only") << "mouse";
    QTest::newRow("keyboard only") << "keyboard";
    QTest::newRow("Space and Enter only") << "switch";
    QTest::newRow("automatic scanning, Enter only") << "scanning Enter";
    QTest::newRow("automatic scanning, Space only") << "scanning Space";
    // Run alone, by the timing test, so that no other test's load delays
    // the steps.
    if (qEnvironmentVariableIsSet("COMPONI_REAL_TIME_SCANNING"))
        QTest::newRow("automatic scanning in real time, Enter only") << "scanning Enter in real time";
}

// Works the series in the window, then on a bare engine with the same draws and times, and
// compares the counters and the log. At the end it uses both keys of the end notice. The way in
// must make no difference to the result.
void TestExerciseWindow::wholeSeries()
{
    QFETCH(QString, way);
    ExerciseWindowFixture f(3);
    std::unique_ptr<Pupil> pupil;
    // The row's text decides the pupil: Enter or Space names the switch key, and the ending "real
    // time" the clock. Whatever is neither mouse, keyboard nor scanning gets the single-switch
    // pupil, so a misspelt row would be run as that one.
    if (way == u"mouse")
        pupil = std::make_unique<MousePupil>(f);
    else if (way == u"keyboard")
        pupil = std::make_unique<KeyboardPupil>(f);
    else if (way.startsWith(u"scanning"))
        pupil = std::make_unique<ScanningPupil>(f, way.contains(u"Enter") ? Qt::Key_Return : Qt::Key_Space,
            way.endsWith(u"real time") ? ScanningPupil::Time::Real : ScanningPupil::Time::Virtual);
    else
        pupil = std::make_unique<SwitchPupil>(f);
    workSeries(
        *pupil, f.state, f.clock, f.random, [&f] { f.open(); },
        [&f]() -> const SeriesState& { return f.window->series(); });
    // A failed check in a helper only ends that helper. Without this the comparisons below would
    // run on a series left half done and bury the first failure under others.
    if (QTest::currentTestFailed())
        return;

    // Has a state, clock and random source of its own, so the second run starts as fresh as the
    // first.
    SeriesFixture reference(3);
    EnginePupil enginePupil(reference);
    workSeries(
        enginePupil, reference.state, reference.clock, reference.random,
        [&reference] { reference.engine.startSeries(); },
        [&reference]() -> const SeriesState& { return reference.series(); });

    const SeriesCounts counts = countsOf(kSeries);
    QCOMPARE(f.panelInFront(), QStringLiteral("fraAvviso"));
    QCOMPARE(f.text(QStringLiteral("LblOperazione")), QStringLiteral("20"));
    QCOMPARE(f.text(QStringLiteral("lblRisEsatte")), QString::number(counts.right));
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QString::number(counts.wrong));
    QCOMPARE(f.text(QStringLiteral("LblTempoTotale")), QString::number(counts.total));
    // One sound for each right answer, 15 in all, and none for an answer shown by the program.
    QCOMPARE(f.sound.played.size(), counts.right);
    // The whole log is compared, unused lines included, so text left in a line that should be
    // empty is found as well.
    for (int n = 0; n < kLineCount; ++n)
        QCOMPARE(f.state.strEserciziEseguiti[n], reference.state.strEserciziEseguiti[n]);
    // The composition ends in column 31, the answer in column 95.
    QCOMPARE(f.state.strEserciziEseguiti[1],
        QStringLiteral("      3 k    5 h    1 da   7 u  =       u") + QString(49, u' ')
            + QStringLiteral("3.517  (sec.  12)"));
    // The third exercise took 150 seconds and is logged with 99, the same limit that countsOf
    // applies.
    QCOMPARE(f.state.strEserciziEseguiti[3].right(12), QStringLiteral("^ (sec.  99)"));

    // "Stampa" asks for the report and leaves the end notice in place.
    QSignalSpy report(f.window.data(), &ExerciseWindow::reportRequested);
    QCOMPARE(f.focusName(), QStringLiteral("optAvviso(0)"));
    // Queued before the keys of the notice are used, because choosing Ricomincia draws the first
    // exercise of a new series at once.
    f.queue({ 3, 5, 1, 7 }, 23, N);
    if (way == u"mouse") {
        MousePupil::clickVisible(f.key("optAvviso", 0));
        MousePupil::clickVisible(f.key("optAvviso", 1));
    } else if (auto* scanning = dynamic_cast<ScanningPupil*>(pupil.get())) {
        scanning->choose(QStringLiteral("optAvviso(0)"));
        QCOMPARE(report.size(), 1);
        QCOMPARE(f.panelInFront(), QStringLiteral("fraAvviso"));
        scanning->choose(QStringLiteral("optAvviso(1)"));
        // Every step of the series came within its tolerance of its due
        // time, the first after each choice one and a half intervals later.
        qInfo("%s", qPrintable(scanning->timing().report()));
        QVERIFY2(scanning->timing().allOnTime(), qPrintable(scanning->timing().report()));
        // Asks for a fair number of timed first steps, so that a run in which hardly any were
        // measured cannot pass as punctual.
        QVERIFY(scanning->timing().firstSteps() > 50);
    } else {
        // As on the help offer, Enter chooses the key with the focus and
        // Space moves to the other one.
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Return);
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
        QCOMPARE(f.focusName(), QStringLiteral("optAvviso(1)"));
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Return);
    }
    // One request whichever branch was taken: Stampa gives it and Ricomincia adds none.
    QCOMPARE(report.size(), 1);
    QCOMPARE(f.text(QStringLiteral("LblOperazione")), QStringLiteral("1"));
    // A new series shows its counters empty, not as 0, until something has been counted.
    QCOMPARE(f.text(QStringLiteral("lblRisEsatte")), QString());
    QCOMPARE(f.text(QStringLiteral("lblRisErrate")), QString());
    QCOMPARE(f.text(QStringLiteral("LblTempoTotale")), QString());
    QCOMPARE(f.panelInFront(), QStringLiteral("FraTastierino"));
    QCOMPARE(f.focusName(), QStringLiteral("Option2(0)"));
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
COMPONI_GUI_TEST_MAIN(TestExerciseWindow)
#include "test_exercise_window.moc"
