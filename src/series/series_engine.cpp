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
// The series log has lines 0 to 60 and line 0 is never an exercise's, so
// exercise 60 is the last one that can be logged: it ends a series that
// has gone past 20 (exercise 20 left with "Avanti" before completion).
constexpr int kLastLoggedExercise = kLineCount - 1;
// Log lines emptied when the window loads; later lines keep older texts
// until an exercise of that number overwrites them.
constexpr int kLinesEmptiedAtStart = 31;
constexpr double kSecondsPerDay = 86400.0;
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
    , m_attempt(state)
{
}

void SeriesEngine::startSeries()
{
    // The chime of the first right answer comes as quickly as the next.
    m_sound.prepare(m_soundFile);
    // The keys as the window is designed: only the digits, the comma and
    // the symbols enabled, until the first exercise sets its keypad.
    setKeys(ExerciseKind::Number, 0, NumberKey::Comma, true);
    setKeys(ExerciseKind::Number, NumberKey::Cancella, NumberKey::Esci, false);
    setKeys(ExerciseKind::Symbol, 0, 3, true);
    setKeys(ExerciseKind::Symbol, SymbolKey::Verifica, SymbolKey::Esci, false);

    m_s.intRisposteErrate = 0;
    m_s.intRisposteEsatte = 0;
    m_s.varTempoParziale = 0;
    m_s.varTempoTotale = 0;
    m_s.intLunghezzaMax = 9;
    for (int key = 0; key < 4; ++key) {
        m_symbolCaptions[key] = m_s.strSimbolo(key + 1);
        m_display.setSymbolCaption(key, m_symbolCaptions[key]);
    }
    std::fill_n(m_s.strEserciziEseguiti.begin(), kLinesEmptiedAtStart, QString());
    PreparaEsercizio();
}

void SeriesEngine::PreparaEsercizio()
{
    if (m_s.intNumeroEsercizio >= kLastLoggedExercise) {
        // The log is full: the series ends here instead of going on unlogged.
        m_display.disablePanels();
        m_display.showPanel(Panel::EndNotice);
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

    m_attempt.begin();
    m_s.strTempoParziale.clear();
    m_s.varTempoParziale = 0;
    m_s.intTentativi = 0;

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
    m_s.varInizio = m_clock.secondsSinceMidnight();
    if (m_s.intTrova == 3)
        m_s.intSceltaCasuale = qint16(int(m_random.next() * 2) + 1);
    const bool symbol = m_s.intTrova == 2 || (m_s.intTrova == 3 && m_s.intSceltaCasuale == 2);
    m_shown.kind = symbol ? ExerciseKind::Symbol : ExerciseKind::Number;
    m_shown.texts = { m_s.strComposizione, m_s.strRisultato, m_s.strSimboloRisultato };
    if (m_shown.kind == ExerciseKind::Number)
        MostraNumero();
    else
        MostraSimbolo();
    setResultWord(QString());
    m_s.varInizio = m_clock.secondsSinceMidnight();
}

ExerciseKind SeriesEngine::kind() const { return m_shown.kind; }

void SeriesEngine::MostraNumero()
{
    m_display.showQuestionFrame(ExerciseKind::Number);
    showKeypadPanel(ExerciseKind::Number);
    m_display.setQuestion(ExerciseKind::Number, m_shown.texts.composition, m_shown.given());
    m_s.strRispostaEsatta = m_shown.expected();
    logLine() = logQuestionPart(m_shown, CalcolaSpazi(m_s, m_shown.texts));
    setResultWord(QString());
    AttivaTastierino();
}

void SeriesEngine::MostraSimbolo()
{
    m_display.showQuestionFrame(ExerciseKind::Symbol);
    showKeypadPanel(ExerciseKind::Symbol);
    m_display.setQuestion(ExerciseKind::Symbol, m_shown.texts.composition, m_shown.given());
    logLine() = logQuestionPart(m_shown, CalcolaSpazi(m_s, m_shown.texts));
    m_s.strRispostaEsatta = m_shown.expected();
    setResultWord(QString());
    AttivaSimboli();
}

void SeriesEngine::VerificaRisposta()
{
    m_attempt.markChecked();
    // Texts, not numbers: 3,50 is not 3,5.
    if (m_s.strRispostaEsatta.trimmed() == m_s.strRispostaAlunno.trimmed()) {
        m_sound.play(m_soundFile);
        setResultWord(QStringLiteral("Esatto"));
        ++m_s.intRisposteEsatte;
        showCount(Counter::RightAnswers, m_s.intRisposteEsatte);
        showCount(Counter::ExerciseNumber, m_s.intNumeroEsercizio);
        CalcolaTempo();
        logLine() += logCompletionPart(m_shown, Completion::RightAnswer, m_s.strRispostaAlunno,
            CalcolaSpazi(m_s, m_shown.texts), alignedSeconds());
        ControllaFineSerie();
        MostraTastiera();
    } else {
        setResultWord(QStringLiteral("Errato"));
        ++m_s.intRisposteErrate;
        showCount(Counter::WrongAnswers, m_s.intRisposteErrate);
        m_display.setCrossesVisible(true);
        logLine() += logWrongAnswerPart(m_s.strRispostaAlunno, CalcolaSpazi(m_s, m_shown.texts));
        m_display.disablePanels();
        m_display.showPanel(Panel::HelpOffer);
    }
}

void SeriesEngine::CalcolaTempo()
{
    m_s.varFine = m_clock.secondsSinceMidnight();
    double elapsed = m_s.varFine - m_s.varInizio;
    // The clock restarts from 0 at midnight.
    if (elapsed < 0)
        elapsed += kSecondsPerDay;
    m_s.varTempoParziale = std::min(std::floor(elapsed), kMaxPartialTime);
    m_s.strTempoParziale = QString::number(int(m_s.varTempoParziale));
    m_display.setCounter(Counter::PartialTime, m_s.strTempoParziale);

    m_s.varTempoTotale = std::min(m_s.varTempoTotale + m_s.varTempoParziale, kMaxTotalTime);
    m_s.strTempoTotale = QString::number(int(m_s.varTempoTotale));
    m_display.setCounter(Counter::TotalTime, m_s.strTempoTotale);

    const qsizetype length = m_s.strTempoParziale.size();
    m_s.strSpaziSecondi = QString(length >= 1 && length <= 4 ? 4 - length : 4, QLatin1Char(' '));
}

void SeriesEngine::Riprova()
{
    setResultWord(QString());
    m_attempt.begin();
    ++m_s.intTentativi;
    if (m_s.intTentativi != 3) {
        m_display.setCrossesVisible(false);
        showKeypadPanel(kind());
        if (kind() == ExerciseKind::Number)
            AttivaTastierino();
        else
            AttivaSimboli();
        showAnswer(ExerciseKind::Number, kEmptyAnswer);
        showAnswer(ExerciseKind::Symbol, kEmptyAnswer);
    } else {
        m_s.intTentativi = 0;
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
    ++m_s.intRisposteErrate;
    showCount(Counter::WrongAnswers, m_s.intRisposteErrate);
    const ExerciseKind k = kind();
    showKeypadPanel(k);
    MostraTastiera();
    m_display.setCorrection(k, m_shown.expected());
    logLine() += logCompletionPart(m_shown, Completion::Intervention, m_s.strRispostaAlunno,
        CalcolaSpazi(m_s, m_shown.texts), alignedSeconds());
    ControllaFineSerie();
}

void SeriesEngine::ControllaFineSerie()
{
    if (m_s.intNumeroEsercizio == kExercisesPerSeries || m_s.intNumeroEsercizio == kLastLoggedExercise) {
        m_display.disablePanels();
        m_display.showPanel(Panel::EndNotice);
    }
}

void SeriesEngine::NuovaSerie()
{
    m_s.intNumeroEsercizio = 0;
    m_s.intRisposteEsatte = 0;
    m_s.intRisposteErrate = 0;
    m_s.varTempoTotale = 0;
    for (Counter c : { Counter::ExerciseNumber, Counter::RightAnswers, Counter::WrongAnswers,
             Counter::PartialTime, Counter::TotalTime })
        m_display.setCounter(c, QString());
    PreparaEsercizio();
}

void SeriesEngine::AttivaTastierino()
{
    setKeys(ExerciseKind::Number, 0, NumberKey::Comma, true);
    setKeys(ExerciseKind::Number, NumberKey::Cancella, NumberKey::Esci, false);
    focusKeyIfEnabled(ExerciseKind::Number, 0);
}

void SeriesEngine::ChiudiTastierino()
{
    setKeys(ExerciseKind::Number, 0, NumberKey::Verifica, false);
    setKeys(ExerciseKind::Number, NumberKey::Avanti, NumberKey::Esci, true);
}

void SeriesEngine::AttivaSimboli()
{
    setKeys(ExerciseKind::Symbol, 0, SymbolKey::Verifica, true);
    setKeys(ExerciseKind::Symbol, SymbolKey::Avanti, SymbolKey::Esci, false);
    focusKeyIfEnabled(ExerciseKind::Symbol, 0);
}

void SeriesEngine::ChiudiSimboli()
{
    setKeys(ExerciseKind::Symbol, 0, SymbolKey::Verifica, false);
    setKeys(ExerciseKind::Symbol, SymbolKey::Avanti, SymbolKey::Esci, true);
}

void SeriesEngine::MostraTastiera()
{
    if (kind() == ExerciseKind::Number)
        ChiudiTastierino();
    else
        ChiudiSimboli();
}

bool SeriesEngine::isKeyEnabled(ExerciseKind keypad, int key) const
{
    if (keypad == ExerciseKind::Number)
        return key >= 0 && key < NumberKey::Count && m_numberKeys[key];
    return key >= 0 && key < SymbolKey::Count && m_symbolKeys[key];
}

void SeriesEngine::setKeyEnabled(ExerciseKind keypad, int key, bool enabled)
{
    if (keypad == ExerciseKind::Number)
        m_numberKeys.at(key) = enabled;
    else
        m_symbolKeys.at(key) = enabled;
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
    if (text == kEmptyAnswer)
        return;
    if (kind == ExerciseKind::Number) {
        setKeyEnabled(ExerciseKind::Number, NumberKey::Cancella, true);
        setKeyEnabled(ExerciseKind::Number, NumberKey::Verifica, true);
    } else {
        setKeyEnabled(ExerciseKind::Symbol, SymbolKey::Avanti, true);
    }
}

void SeriesEngine::setResultWord(const QString& text) { m_display.setResultWord(text); }

QString SeriesEngine::symbolCaption(int key) const { return m_symbolCaptions.at(key); }

void SeriesEngine::closeWindow() { m_display.closeWindow(); }

QString& SeriesEngine::logLine() { return m_s.strEserciziEseguiti.at(m_s.intNumeroEsercizio); }

QString SeriesEngine::alignedSeconds() const { return m_s.strSpaziSecondi + m_s.strTempoParziale; }

void SeriesEngine::showCount(Counter counter, int value)
{
    m_display.setCounter(counter, QString::number(value));
}

void SeriesEngine::showKeypadPanel(ExerciseKind kind)
{
    m_display.disablePanels();
    m_display.showPanel(kind == ExerciseKind::Number ? Panel::NumberKeypad : Panel::SymbolKeypad);
}

void SeriesEngine::setKeys(ExerciseKind keypad, int from, int to, bool enabled)
{
    for (int key = from; key <= to; ++key)
        setKeyEnabled(keypad, key, enabled);
}
