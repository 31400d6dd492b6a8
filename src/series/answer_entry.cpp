// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/answer_entry.h"

#include "exercise/number_format.h"
#include "series/keypad.h"
#include "series/series_engine.h"

#include <Qt>

namespace {

// Only the comma key of the main keyboard types a comma.
bool isComma(KeyPress key) { return key.key == Qt::Key_Comma && !key.keypad; }

// The numeric keypad's decimal-point key deletes, whatever separator the
// keyboard layout gives it.
bool isDelete(KeyPress key)
{
    // C, Backspace and Delete work from either part of the keyboard. The comma key needs the
    // keypad flag here and its absence in isComma(), so one press cannot both type a comma and
    // delete.
    switch (key.key) {
    case Qt::Key_C:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return key.keypad;
    default:
        return false;
    }
}

} // namespace

AnswerEntry::AnswerEntry(SeriesEngine& engine)
    : m_engine(engine)
{
}

void AnswerEntry::TastoNumero(int key)
{
    // Command keys are taken first, so the switch below sees just the keys that build the answer.
    // An index outside the keypad matches no case and does nothing.
    if (pressCommand(kNumberKeypad, key))
        return;
    const int limit = m_engine.attempt().screenLengthLimit();
    switch (key) {
    case 0:
        typeZero(limit);
        break;
    case NumberKey::Comma:
        typeCommaOnScreen();
        break;
    case NumberKey::Cancella:
        deleteOnScreen();
        break;
    default:
        if (key >= 1 && key <= 9)
            typeDigit(key, limit);
        break;
    }
}

void AnswerEntry::TastoSimbolo(int key)
{
    // The range test protects the caption lookup in chooseSymbol(): after the commands 4 to 6 are
    // taken, just 0 to 3 may reach it.
    if (!pressCommand(kSymbolKeypad, key) && key >= 0 && key <= kSymbolKeypad.lastAnswerKey)
        chooseSymbol(key);
}

bool AnswerEntry::pressCommand(const Keypad& keypad, int key)
{
    // The indices come from the keypad, so the same test serves 12, 13 and 14 on the number keypad
    // and 4, 5 and 6 on the symbol keypad. True tells the caller to stop there.
    if (key == keypad.verifica)
        m_engine.VerificaRisposta();
    else if (key == keypad.avanti)
        m_engine.PreparaEsercizio();
    else if (key == keypad.esci)
        m_engine.closeWindow();
    else
        return false;
    return true;
}

void AnswerEntry::numberKeypadKeyDown(int focusedKey, KeyPress key)
{
    m_engine.setResultWord(QString());
    const int digit = digitOf(key.key);
    // Once the answer is checked, just the editing keys are dropped. V, A, E and Enter still pass,
    // so the pupil can go on from a completed exercise.
    const bool edits = digit >= 0 || isComma(key) || isDelete(key);
    if (edits && m_engine.attempt().isChecked())
        return;

    if (digit == 0) {
        typeZero(kKeyboardLengthLimit);
        m_engine.focusKeyIfEnabled(ExerciseKind::Number, 0);
    } else if (digit > 0) {
        typeDigit(digit, kKeyboardLengthLimit);
        // This must follow typeDigit(): showing the answer is what enables "Verifica", and a focus
        // request for a disabled key is dropped.
        m_engine.focusKeyIfEnabled(ExerciseKind::Number, NumberKey::Verifica);
    } else if (isComma(key)) {
        typeCommaOnKeyboard();
    } else if (isDelete(key)) {
        // The highlight goes where it goes after a digit, so that Enter
        // checks what is left instead of deleting again; with nothing left,
        // to the keypad's first key.
        const bool deletes = !answer().isEmpty();
        deleteOnKeyboard();
        if (deletes)
            m_engine.focusKeyIfEnabled(ExerciseKind::Number, answer().isEmpty() ? 0 : NumberKey::Verifica);
    } else if (key.key == Qt::Key_V) {
        m_engine.focusKeyIfEnabled(ExerciseKind::Number, NumberKey::Verifica);
    } else if (key.key == Qt::Key_A) {
        // A goes straight to the next exercise, while V and E just move the focus and wait for
        // Enter.
        m_engine.PreparaEsercizio();
    } else if (key.key == Qt::Key_E) {
        m_engine.focusKeyIfEnabled(ExerciseKind::Number, NumberKey::Esci);
    } else if (isEnter(key.key)) {
        TastoNumero(focusedKey);
    }
}

void AnswerEntry::symbolKeypadKeyDown(int focusedKey, KeyPress key)
{
    const int digit = digitOf(key.key);
    if (digit >= 0 && digit <= kSymbolKeypad.lastAnswerKey) {
        // After a completed exercise the symbol keys are disabled, so a digit then leaves the
        // answer alone. Digits 4 to 9 match no branch at all.
        if (m_engine.isKeyEnabled(ExerciseKind::Symbol, digit)) {
            chooseSymbol(digit);
            m_engine.focusKeyIfEnabled(ExerciseKind::Symbol, SymbolKey::Verifica);
        }
    } else if (key.key == Qt::Key_V) {
        m_engine.focusKeyIfEnabled(ExerciseKind::Symbol, SymbolKey::Verifica);
    } else if (key.key == Qt::Key_N) {
        m_engine.focusKeyIfEnabled(ExerciseKind::Symbol, SymbolKey::Avanti);
    } else if (key.key == Qt::Key_E) {
        m_engine.focusKeyIfEnabled(ExerciseKind::Symbol, SymbolKey::Esci);
    } else if (isEnter(key.key)) {
        // Enter on a symbol also moves the focus to "Verifica", so a second Enter checks the
        // choice. TastoSimbolo() would choose without moving it.
        if (focusedKey >= 0 && focusedKey <= kSymbolKeypad.lastAnswerKey) {
            chooseSymbol(focusedKey);
            m_engine.focusKeyIfEnabled(ExerciseKind::Symbol, SymbolKey::Verifica);
        } else {
            TastoSimbolo(focusedKey);
        }
    }
}

void AnswerEntry::typeZero(int lengthLimit)
{
    // The reference is to the answer held in the series state, so each edit of s changes the
    // attempt itself and nothing has to be written back.
    QString& s = answer();
    // A full answer takes no 0: normalised before it is cut to length,
    // "123.4560" would be regrouped and cut to "1.234.5".
    if (s.size() >= lengthLimit) {
        m_engine.answerFull();
        return;
    }
    s += QLatin1Char('0');
    if (m_engine.attempt().hasComma()) {
        // A zero after the comma stays visible: normalising would drop it.
        show(s);
    } else {
        s = normalised(s);
        // An empty result is shown as "?", a text for which showAnswer() enables no keys.
        show(s.isEmpty() ? kEmptyAnswer : s);
    }
    // Grouping can lengthen the text by more than the typed 0 (123 becomes 1.230), so the limit is
    // applied again to the finished text.
    if (s.size() >= lengthLimit) {
        s.truncate(lengthLimit);
        show(s);
    }
}

void AnswerEntry::typeDigit(int digit, int lengthLimit)
{
    QString& s = answer();
    // Noted before the digit is added, because the cut below hides it. With a limit of 7,
    // "123.456" and a 7 give "123.4567", cut back to "123.456": the text is unchanged and the
    // pupil is told. Cutting has to come before normalising, or the regrouped "1.234.567" would
    // lose its end and become "1.234.5".
    const bool full = s.size() >= lengthLimit;
    s += QChar(u'0' + digit);
    if (s.size() >= lengthLimit)
        s.truncate(lengthLimit);
    s = normalised(s);
    show(s);
    if (full)
        m_engine.answerFull();
}

void AnswerEntry::typeCommaOnScreen()
{
    if (m_engine.attempt().hasComma())
        return;
    QString& s = answer();
    const bool full = s.size() >= m_engine.attempt().screenLengthLimit();
    s += QLatin1Char(',');
    // On screen a comma typed first is completed to "0,"; the keyboard rejects it instead.
    if (s == QLatin1String(","))
        s = QStringLiteral("0,");
    if (s.size() >= m_engine.attempt().screenLengthLimit())
        s.truncate(m_engine.attempt().screenLengthLimit());
    show(s);
    m_engine.attempt().setHasComma(true);
    if (full)
        m_engine.answerFull();
}

void AnswerEntry::typeCommaOnKeyboard()
{
    if (m_engine.attempt().hasComma())
        return;
    QString& s = answer();
    s += QLatin1Char(',');
    show(s);
    if (s == QLatin1String(",")) {
        // A number cannot start with the comma from the keyboard.
        s.clear();
        show(kEmptyAnswer);
        // Showing the lone comma has just enabled "Cancella" and "Verifica". This disables keys 11
        // to 14 again and returns the focus to key 0.
        m_engine.makeKeypadReady(kNumberKeypad);
    } else {
        m_engine.attempt().setHasComma(true);
    }
}

void AnswerEntry::deleteOnScreen()
{
    QString& s = answer();
    s.chop(1);
    if (!s.isEmpty()) {
        // "3," becomes "3": normalising may remove more than one character.
        s = normalised(s);
        show(s);
    }
    // Read from the text after normalising, which may have dropped a final comma; the pupil can
    // then type a comma again.
    m_engine.attempt().setHasComma(s.contains(QLatin1Char(',')));
    if (s.isEmpty())
        showEmptyAnswer();
}

void AnswerEntry::deleteOnKeyboard()
{
    QString& s = answer();
    s.chop(1);
    // The whole part is grouped again, as "Cancella" groups it (1.234
    // becomes 123, not 1.23); what follows the comma stays as typed, a
    // final comma and the zeros after it too.
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    // The comma is looked up after the last character is gone. "1.234,5" is now "1.234,", so
    // "1.234" is normalised and "," put back; "1.23" has no comma and is normalised whole.
    s = comma < 0 ? normalised(s) : normalised(s.left(comma)) + s.mid(comma);
    if (s.isEmpty())
        showEmptyAnswer();
    else
        show(s);
    m_engine.attempt().setHasComma(comma >= 0);
}

void AnswerEntry::chooseSymbol(int key)
{
    // A symbol replaces the answer instead of extending it, so the pupil may change the choice
    // until it is checked.
    answer() = m_engine.symbolCaption(key);
    m_engine.showAnswer(ExerciseKind::Symbol, answer());
}

QString AnswerEntry::normalised(const QString& text)
{
    const std::optional<double> number = readNumber(text);
    // A text that cannot be read as a number comes back unchanged.
    return number ? FormattaNumero(*number, m_engine.messages()) : text;
}

QString& AnswerEntry::answer() { return m_engine.attempt().answer(); }

void AnswerEntry::show(const QString& text) { m_engine.showAnswer(ExerciseKind::Number, text); }

void AnswerEntry::showEmptyAnswer()
{
    show(kEmptyAnswer);
    m_engine.setKeyEnabled(ExerciseKind::Number, NumberKey::Cancella, false);
    m_engine.setKeyEnabled(ExerciseKind::Number, NumberKey::Verifica, false);
}
