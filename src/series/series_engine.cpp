// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/series_engine.h"

#include "exercise/alignment_spaces.h"
#include "exercise/generator.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "platform/sound_player.h"
#include "series/series_log.h"
#include "state/program_state.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kExercisesPerSeries = 20;
// Log lines emptied when the window loads; later lines keep older texts
// until an exercise of that number overwrites them.
constexpr int kLinesEmptiedAtStart = 31;
constexpr double kSecondsPerDay = 86400.0;
// Times are cut to these limits, not rejected: the partial time keeps to two digits and the total
// to three.
constexpr double kMaxPartialTime = 99.0;
constexpr double kMaxTotalTime = 999.0;

} // namespace

SeriesEngine::SeriesEngine(ProgramState& state, RandomSource& random, const Clock& clock,
    MessageBox& messages, SoundPlayer& sound, ExerciseDisplay& display, QString soundFile)
    : m_s(state)
    , m_random(random)
    , m_clock(clock)
    , m_messages(messages)
    , m_sound(sound)
    , m_display(display)
    , m_soundFile(std::move(soundFile))
    , m_attempt(m_series)
{
}

void SeriesEngine::startSeries()
{
    // The chime of the first right answer comes as quickly as the next.
    m_sound.prepare(m_soundFile);
    // The keys as the window is designed: only the keys that build the
    // answer (the digits, the comma, the symbols) enabled, until the first
    // exercise sets its keypad.
    for (const Keypad& keypad : { kNumberKeypad, kSymbolKeypad })
        enableUpTo(keypad, keypad.lastAnswerKey);

    m_series.intRisposteErrate = 0;
    m_series.intRisposteEsatte = 0;
    m_series.varTempoParziale = 0;
    m_series.varTempoTotale = 0;
    // This limit binds the screen keys; typing on the keyboard uses
    // AnswerEntry::kKeyboardLengthLimit.
    m_series.intLunghezzaMax = 9;
    for (int key = 0; key < 4; ++key) {
        // Keys count from 0 and symbol places from 1. The captions are kept because chooseSymbol()
        // takes the pupil's answer from them.
        m_symbolCaptions[key] = m_s.strSimbolo(key + 1);
        m_display.setSymbolCaption(key, m_symbolCaptions[key]);
    }
    std::fill_n(m_s.strEserciziEseguiti.begin(), kLinesEmptiedAtStart, QString());
    PreparaEsercizio();
}

void SeriesEngine::PreparaEsercizio()
{
    // The line is open from showExercise() until the exercise is completed. This must run before
    // the number goes up, since logLine() picks the line by that number.
    if (!m_lineClosed) {
        // Left with "Avanti" before it was completed: its line says so.
        logLine() += logUncheckedPart(logLine().size());
        m_lineClosed = true;
    }
    // However its last exercise was left, the series ends after 20.
    if (m_s.intNumeroEsercizio >= kExercisesPerSeries) {
        // Returning here leaves the number at 20 and the last exercise on screen.
        showEndNotice();
        return;
    }

    setResultWord(QString());
    for (ExerciseKind k : { ExerciseKind::Number, ExerciseKind::Symbol }) {
        showAnswer(k, kEmptyAnswer);
        m_display.setQuestion(k, QString(), QString());
        m_display.setCorrection(k, QString());
    }

    ++m_s.intNumeroEsercizio;
    showCount(Counter::ExerciseNumber, m_s.intNumeroEsercizio);
    m_display.setCounter(Counter::PartialTime, QString());

    // The answer must be empty before Visualizza(), because the spacing of the new log line is
    // worked out with the answer as one of its inputs.
    m_attempt.begin();
    m_series.strTempoParziale.clear();
    m_series.varTempoParziale = 0;
    m_series.intTentativi = 0;

    m_display.setCrossesVisible(false);
    // Digit keys move through the start window's columns without choosing,
    // so "Vai" can come before any choice: an order not yet chosen then
    // counts as "ordered", as a find choice not yet made counts as the
    // number kind, and every exercise the pupil is shown can be answered.
    GeneraEsercizio(m_s, m_random, m_clock, m_messages, UnmadeOrderChoice::CountsAsOrdered);
    Visualizza();
    m_display.setPatternNumber(QStringLiteral("  ") + QString::number(m_s.intSchema));
}

void SeriesEngine::Visualizza()
{
    m_series.varInizio = m_clock.secondsSinceMidnight();
    const bool either = m_s.intTrova == FindChoice::Either;
    // A draw of 0.3 gives int(0.6) + 1 = 1 and one of 0.7 gives int(1.4) + 1 = 2. The pick is read
    // just for FindChoice::Either, so one left from an earlier exercise has no effect.
    if (either)
        m_s.intSceltaCasuale = RandomPick(int(m_random.next() * 2) + 1);
    const bool symbol
        = m_s.intTrova == FindChoice::Symbol || (either && m_s.intSceltaCasuale == RandomPick::Second);
    // Set before showExercise(), which takes the question, the expected answer and the log text
    // from m_shown.
    m_shown.kind = symbol ? ExerciseKind::Symbol : ExerciseKind::Number;
    m_shown.texts = { m_s.strComposizione, m_s.strRisultato, m_s.strSimboloRisultato };
    showExercise(keypadOf(m_shown.kind));
    setResultWord(QString());
    // The start is taken again once the exercise is on screen, so the time spent showing it is not
    // charged to the pupil. CalcolaTempo() subtracts this value.
    m_series.varInizio = m_clock.secondsSinceMidnight();
}

ExerciseKind SeriesEngine::kind() const { return m_shown.kind; }

void SeriesEngine::showExercise(const Keypad& keypad)
{
    m_display.showQuestionFrame(keypad.kind);
    showKeypadPanel(keypad);
    m_display.setQuestion(keypad.kind, m_shown.texts.composition, m_shown.given());
    m_series.strRispostaEsatta = m_shown.expected();
    // Assigned, not appended: it replaces whatever an earlier series left on this line. The later
    // parts are added to it.
    logLine() = logQuestionPart(m_shown, logAlignment());
    m_lineClosed = false;
    setResultWord(QString());
    // Comes after the panel is enabled, because it also asks for the focus on the keypad's first
    // key.
    makeKeypadReady(keypad);
}

void SeriesEngine::VerificaRisposta()
{
    m_attempt.markChecked();
    // Texts, not numbers: 3,50 is not 3,5.
    if (m_series.strRispostaEsatta.trimmed() == m_series.strRispostaAlunno.trimmed()) {
        m_sound.play(m_soundFile);
        setResultWord(QStringLiteral("Esatto"));
        ++m_series.intRisposteEsatte;
        showCount(Counter::RightAnswers, m_series.intRisposteEsatte);
        showCount(Counter::ExerciseNumber, m_s.intNumeroEsercizio);
        // Must precede the log part: alignedSeconds() reads the seconds and the padding that this
        // call writes.
        CalcolaTempo();
        logLine() += logCompletionPart(
            m_shown, Completion::RightAnswer, m_series.strRispostaAlunno, logAlignment(), alignedSeconds());
        m_lineClosed = true;
        ControllaFineSerie();
        // Changes keys but no panel, so an end notice shown by the line above stays in front.
        MostraTastiera();
    } else {
        setResultWord(QStringLiteral("Errato"));
        ++m_series.intRisposteErrate;
        showCount(Counter::WrongAnswers, m_series.intRisposteErrate);
        m_display.setCrossesVisible(true);
        // The line stays open after a wrong answer, so further attempts and the completion are
        // added to the same line.
        logLine() += logWrongAnswerPart(m_series.strRispostaAlunno, logAlignment());
        m_display.disablePanels();
        m_display.showPanel(Panel::HelpOffer);
    }
}

void SeriesEngine::CalcolaTempo()
{
    m_series.varFine = m_clock.secondsSinceMidnight();
    // Started at 86390 and ended at 5, the difference is -86385; adding a day gives the true 15
    // seconds.
    double elapsed = m_series.varFine - m_series.varInizio;
    // The clock restarts from 0 at midnight.
    if (elapsed < 0)
        elapsed += kSecondsPerDay;
    // Whole seconds, rounded down: 12.9 counts as 12, and 150 as 99.
    m_series.varTempoParziale = std::min(std::floor(elapsed), kMaxPartialTime);
    m_series.strTempoParziale = QString::number(int(m_series.varTempoParziale));
    m_display.setCounter(Counter::PartialTime, m_series.strTempoParziale);

    // The total adds up the limited partial times, so an exercise of 150 seconds adds 99 to it.
    m_series.varTempoTotale = std::min(m_series.varTempoTotale + m_series.varTempoParziale, kMaxTotalTime);
    m_series.strTempoTotale = QString::number(int(m_series.varTempoTotale));
    m_display.setCounter(Counter::TotalTime, m_series.strTempoTotale);

    const qsizetype length = m_series.strTempoParziale.size();
    // Fills the seconds up to four characters for the log: "7" gets three spaces and "42" gets
    // two.
    m_series.strSpaziSecondi = QString(length >= 1 && length <= 4 ? 4 - length : 4, QLatin1Char(' '));
}

void SeriesEngine::Riprova()
{
    setResultWord(QString());
    // Also lifts the checked mark, without which the keyboard would go on ignoring digits.
    m_attempt.begin();
    ++m_series.intTentativi;
    // The first two retries of an exercise reopen its keypad. The third leads to the intervention
    // notice, with the red crosses left visible.
    if (m_series.intTentativi != 3) {
        m_display.setCrossesVisible(false);
        const Keypad& keypad = keypadOf(kind());
        showKeypadPanel(keypad);
        makeKeypadReady(keypad);
        showAnswer(ExerciseKind::Number, kEmptyAnswer);
        showAnswer(ExerciseKind::Symbol, kEmptyAnswer);
    } else {
        m_series.intTentativi = 0;
        m_display.disablePanels();
        m_display.showPanel(Panel::InterventionNotice);
    }
}

void SeriesEngine::Intervieni()
{
    // The answer is given: as after a right answer, the keyboard no longer
    // edits it. After the third "NO" no check has set this, and a typed
    // digit would open "Verifica" on the completed exercise again.
    m_attempt.markChecked();
    CalcolaTempo();
    setResultWord(QString());
    showCount(Counter::ExerciseNumber, m_s.intNumeroEsercizio);
    // The intervention counts as a wrong answer of its own, on top of those already counted by
    // VerificaRisposta().
    ++m_series.intRisposteErrate;
    showCount(Counter::WrongAnswers, m_series.intRisposteErrate);
    showKeypadPanel(keypadOf(kind()));
    MostraTastiera();
    m_display.setCorrection(kind(), m_shown.expected());
    // If Riprova() ran last, the pupil's answer is already empty here; otherwise it is the wrong
    // answer just checked.
    logLine() += logCompletionPart(
        m_shown, Completion::Intervention, m_series.strRispostaAlunno, logAlignment(), alignedSeconds());
    m_lineClosed = true;
    // Has to come last: showKeypadPanel() above would otherwise put the keypad in place of the end
    // notice.
    ControllaFineSerie();
}

void SeriesEngine::ControllaFineSerie()
{
    if (m_s.intNumeroEsercizio == kExercisesPerSeries)
        showEndNotice();
}

void SeriesEngine::showEndNotice()
{
    m_display.disablePanels();
    m_display.showPanel(Panel::EndNotice);
}

void SeriesEngine::NuovaSerie()
{
    m_s.intNumeroEsercizio = 0;
    m_series.intRisposteEsatte = 0;
    m_series.intRisposteErrate = 0;
    m_series.varTempoTotale = 0;
    for (Counter c : { Counter::ExerciseNumber, Counter::RightAnswers, Counter::WrongAnswers,
             Counter::PartialTime, Counter::TotalTime })
        m_display.setCounter(c, QString());
    PreparaEsercizio();
}

void SeriesEngine::makeKeypadReady(const Keypad& keypad)
{
    // Number keypad: 0 to 10 on, 11 to 14 off. Symbol keypad: 0 to 4 on, 5 and 6 off. The focus
    // request follows, since a disabled key would not get it.
    enableUpTo(keypad, keypad.lastReadyKey);
    focusKeyIfEnabled(keypad.kind, 0);
}

// The keys under the focus are disabled before "Avanti" and "Esci" are enabled.
void SeriesEngine::closeKeypad(const Keypad& keypad)
{
    // Relies on the command keys standing last and in order: 0 to 12 go off and 13 and 14 on for
    // numbers, 0 to 4 off and 5 and 6 on for symbols.
    setKeys(keypad, { 0, keypad.verifica }, false);
    setKeys(keypad, { keypad.avanti, keypad.esci }, true);
}

void SeriesEngine::MostraTastiera() { closeKeypad(keypadOf(kind())); }

bool SeriesEngine::isKeyEnabled(ExerciseKind keypad, int key) const
{
    // The range is tested before the lookup, so an index that is no key of this keypad counts as
    // disabled.
    return key >= 0 && key < keypadOf(keypad).keyCount() && m_enabledKeys[size_t(keypad)][size_t(key)];
}

void SeriesEngine::setKeyEnabled(ExerciseKind keypad, int key, bool enabled)
{
    Q_ASSERT(key >= 0 && key < keypadOf(keypad).keyCount());
    // The engine's record and the window's key change together here; a key changed elsewhere would
    // make isKeyEnabled() wrong.
    m_enabledKeys[size_t(keypad)].at(size_t(key)) = enabled;
    m_display.setKeyEnabled(keypad, key, enabled);
}

void SeriesEngine::focusKeyIfEnabled(ExerciseKind keypad, int key)
{
    if (isKeyEnabled(keypad, key))
        m_display.focusKey(keypad, key);
}

void SeriesEngine::showAnswer(ExerciseKind kind, const QString& text)
{
    m_display.setAnswerField(kind, text);
    // Showing "?" enables nothing, but disables nothing either: callers that empty the answer must
    // switch the keys off themselves.
    if (text != kEmptyAnswer)
        setKeys(keypadOf(kind), keypadOf(kind).enabledByAnswer, true);
}

void SeriesEngine::answerFull() { m_display.answerFull(); }

void SeriesEngine::setResultWord(const QString& text) { m_display.setResultWord(text); }

QString SeriesEngine::symbolCaption(int key) const { return m_symbolCaptions.at(key); }

void SeriesEngine::closeWindow() { m_display.closeWindow(); }

// Looked up at each call, so the result follows the exercise number; at() rejects a number beyond
// the log.
QString& SeriesEngine::logLine() { return m_s.strEserciziEseguiti.at(m_s.intNumeroEsercizio); }

AlignmentSpaces SeriesEngine::logAlignment() const
{
    // Worked out anew for each log part, because the answer it depends on changes between
    // attempts.
    return CalcolaSpazi(m_s, m_shown.texts, m_series.strRispostaAlunno);
}

QString SeriesEngine::alignedSeconds() const { return m_series.strSpaziSecondi + m_series.strTempoParziale; }

void SeriesEngine::showCount(Counter counter, int value)
{
    m_display.setCounter(counter, QString::number(value));
}

void SeriesEngine::showKeypadPanel(const Keypad& keypad)
{
    // Disabling all the panels first keeps the rule that one panel at a time is enabled.
    m_display.disablePanels();
    m_display.showPanel(keypad.panel);
}

void SeriesEngine::enableUpTo(const Keypad& keypad, int lastEnabled)
{
    setKeys(keypad, { 0, lastEnabled }, true);
    setKeys(keypad, { lastEnabled + 1, keypad.esci }, false);
}

void SeriesEngine::setKeys(const Keypad& keypad, KeyRange keys, bool enabled)
{
    // Both ends are included; a range whose first key is past its last changes nothing.
    for (int key = keys.first; key <= keys.last; ++key)
        setKeyEnabled(keypad.kind, key, enabled);
}
