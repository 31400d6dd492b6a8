// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_fixture.h"

#include <QHash>
#include <QTest>

#include <optional>

namespace {

// Feeds key presses into a real AnswerEntry and SeriesEngine that run on fakes, then checks what
// they leave: the answer field, the stored answer, the enabled keys, the focus and the result
// word. The tables hold keys as text, which keyboardToken sorts into physical and on-screen ones,
// and the two press functions send them one at a time to the number or the symbol keypad. Starting
// a series draws its exercise from the scripted random source, so the exercise has to be queued
// first. Each test builds its own fixture, so no row sees the keys of another.
constexpr ExerciseKind N = ExerciseKind::Number;
constexpr ExerciseKind S = ExerciseKind::Symbol;
// Keys are numbered from 0, so only a value outside that range can stand for "no key".
constexpr int kNoFocus = -1;

// Keys are written in the tables as words separated by spaces. On-screen
// keys: "0".."9", "," and "Cancella" of the number keypad, "S0".."S3" of the
// symbol keypad. Physical keys: "k" and the key of the main keyboard ("k3",
// "k,", "kBackspace", "kV"), "pad" and the key of the numeric keypad ("pad0",
// "pad."); "@n" after a physical key says that key n of the keypad has the
// focus ("kEnter@7").
struct KeyboardToken {
    // Carries the keypad flag as well as the code, because the same character acts differently by
    // origin: "pad." deletes, "k." does nothing.
    KeyPress key;
    // Decides what Enter presses: "kEnter@7" enters a 7.
    int focusedKey = 0;
};

// An empty result is how the callers recognise an on-screen key. This works because no on-screen
// token starts with "k" or "pad": they are digits, ",", "Cancella" and "S" with a digit.
std::optional<KeyboardToken> keyboardToken(const QString& token)
{
    static const QHash<QString, int> named {
        { QStringLiteral(","), Qt::Key_Comma },
        { QStringLiteral("."), Qt::Key_Period },
        { QStringLiteral("Backspace"), Qt::Key_Backspace },
        { QStringLiteral("Delete"), Qt::Key_Delete },
        { QStringLiteral("Enter"), Qt::Key_Return },
        { QStringLiteral("Shift"), Qt::Key_Shift },
    };
    const bool keypad = token.startsWith(u"pad");
    if (!keypad && !token.startsWith(u'k'))
        return std::nullopt;
    // For "kEnter@7" the prefix goes and the split gives "Enter" and "7". Without "@" there is a
    // single part, so the first part can be read unchecked.
    const QStringList parts = token.mid(keypad ? 3 : 1).split(u'@');
    const QString& name = parts[0];
    int key = named.value(name, 0);
    // 0 means that the name is not in the table. A single character then gives its own code, so
    // "k3" becomes Qt::Key_3; a longer unknown name keeps 0.
    if (key == 0 && name.size() == 1)
        key = name[0].unicode(); // digits and capital letters are their own Qt::Key values
    return KeyboardToken { { key, keypad }, parts.size() == 2 ? parts[1].toInt() : 0 };
}

// Without SkipEmptyParts a doubled space would give an empty token, which toInt() turns into a
// press of the digit 0.
QStringList tokens(const QString& keys) { return keys.split(u' ', Qt::SkipEmptyParts); }

void pressNumberKeys(SeriesFixture& f, const QString& keys)
{
    for (const QString& token : tokens(keys)) {
        // Physical keys are sorted out first, so that the last branch gets plain digits only and
        // toInt() is the number of the key.
        if (const auto keyboard = keyboardToken(token))
            f.entry.numberKeypadKeyDown(keyboard->focusedKey, keyboard->key);
        else if (token == u"Cancella")
            f.entry.TastoNumero(NumberKey::Cancella);
        else if (token == u",")
            f.entry.TastoNumero(NumberKey::Comma);
        else
            f.entry.TastoNumero(token.toInt());
    }
}

void pressSymbolKeys(SeriesFixture& f, const QString& keys)
{
    for (const QString& token : tokens(keys)) {
        // An on-screen token such as "S2" loses its letter and leaves the symbol's number, counted
        // from 0.
        if (const auto keyboard = keyboardToken(token))
            f.entry.symbolKeypadKeyDown(keyboard->focusedKey, keyboard->key);
        else
            f.entry.TastoSimbolo(token.mid(1).toInt());
    }
}

// The window shows its first exercise of the kind (pattern 13: 3 k, 5 h in h);
// the focus its ready state put on the first key is forgotten.
void startExercise(SeriesFixture& f)
{
    // 3 k are 30 h, and 5 h more make the right answer 35. The last two coefficients are drawn but
    // do not appear in this pattern.
    f.queueExercise({ 3, 5, 1, 1 }, 13);
    f.engine.startSeries();
    // Otherwise a row whose keys move no focus would read key 0 here instead of kNoFocus.
    f.display.focus.reset();
}

// Focus on the other keypad also counts as none, so a key with the same number there cannot pass
// for the expected one.
int focusedKey(const RecordingDisplay& d, ExerciseKind keypad)
{
    return d.focus && d.focus->keypad == keypad ? d.focus->key : kNoFocus;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and "_data"; a slot without
// one runs once.
class TestAnswerEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberKeypad_data();
    void numberKeypad();
    void keyboardDeleteLeavesATrueNumber_data();
    void keyboardDeleteLeavesATrueNumber();
    void symbolKeypad_data();
    void symbolKeypad();
    void fullAnswerIsSaid_data();
    void fullAnswerIsSaid();
    void keyboardEditsNothingOnceChecked();
    void keyboardKeyClearsTheResultWord();
    void keyboardChoosesNoSymbolOnceChecked();
    void esciClosesTheWindow();
};

void TestAnswerEntry::numberKeypad_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("virgola");
    QTest::addColumn<bool>("cancellaAndVerifica");
    QTest::addColumn<int>("focus");

    // A row whose answer is shown as it is.
    auto row = [](const char* name, const char* keys, const char* answer, bool virgola, int focus) {
        // The constant true stands for Cancella and Verifica, which are both enabled as soon as
        // the answer holds something.
        QTest::newRow(name) << QString::fromLatin1(keys) << QString::fromLatin1(answer)
                            << QString::fromLatin1(answer) << virgola << true << focus;
    };
    // A row that ends with an empty answer: "?" shown, nothing to delete or check.
    auto emptyRow = [](const char* name, const char* keys, int focus) {
        QTest::newRow(name) << QString::fromLatin1(keys) << QStringLiteral("?") << QString() << false << false
                            << focus;
    };

    // A single 0 is replaced by the next digit and not doubled by another 0, while a comma keeps
    // it: "," alone gives "0,".
    row("0 0 gives 0", "0 0", "0", false, kNoFocus);
    row("0 5 gives 5", "0 5", "5", false, kNoFocus);
    row("comma first gives 0,", ",", "0,", true, kNoFocus);
    row("3,0 shown after the zero", "3 , 0", "3,0", true, kNoFocus);
    row("3,05", "3 , 0 5", "3,05", true, kNoFocus);
    row("zeros after the comma stay", "1 , 0 0", "1,00", true, kNoFocus);
    row("1.234", "1 2 3 4", "1.234", false, kNoFocus);
    row("12.345", "1 2 3 4 5", "12.345", false, kNoFocus);
    // The limit on screen counts the dots: 1.234.567 already fills nine characters, so the 8 is
    // dropped.
    row("nine characters on screen", "1 2 3 4 5 6 7 8", "1.234.567", false, kNoFocus);
    row("second comma ignored", "3 , 5 ,", "3,5", true, kNoFocus);
    emptyRow("Cancella on 7", "7 Cancella", kNoFocus);
    // Cancella takes the comma along with the last decimal, so 3,5 becomes 3. The keyboard's
    // delete keys take one character and leave "3,", as the rows below show.
    row("Cancella on 3,5 drops the comma too", "3 , 5 Cancella", "3", false, kNoFocus);
    row("comma again after Cancella on 3,5", "3 , 5 Cancella ,", "3,", true, kNoFocus);
    row("Cancella regroups", "1 2 3 4 Cancella", "123", false, kNoFocus);

    // The keyboard's comma needs a digit before it, unlike the one on screen, which puts a 0 in
    // front. The refused key still moves the focus to key 0.
    emptyRow("comma refused as the first keyboard key", "k,", 0);
    row("keypad 0 after 3,", "k3 k, pad0", "3,0", true, 0);
    row("keyboard digits focus Verifica", "k1 pad2", "12", false, NumberKey::Verifica);
    // Keyboard digits stop at seven characters, two fewer than on screen: 123.456 is full and the
    // 7 is dropped.
    row("seven characters from the keyboard", "k1 k2 k3 k4 k5 k6 k7", "123.456", false, NumberKey::Verifica);
    // The comma is not held to that limit and makes an eighth character.
    row("keyboard comma has no length limit", "k1 k2 k3 k4 k5 k6 k,", "123.456,", true, NumberKey::Verifica);
    row("Backspace regroups the thousands", "1 2 3 4 kBackspace", "123", false, NumberKey::Verifica);
    // The dots are set anew after each delete: 123.456, then 12.345, then 1.234.
    row("Backspace regroups every time", "1 2 3 4 5 6 kBackspace kBackspace", "1.234", false,
        NumberKey::Verifica);
    row("Backspace keeps the zeros after the comma", "3 , 0 5 kBackspace", "3,0", true, NumberKey::Verifica);
    row("Backspace keeps a final comma", "1 2 3 4 , 5 kBackspace", "1.234,", true, NumberKey::Verifica);
    // The first delete takes the comma and clears its flag, the second turns 1.234 into 123.
    row("Backspace regroups before the comma", "k1 k2 k3 k4 k, kBackspace kBackspace", "123", false,
        NumberKey::Verifica);
    row("Backspace on 3, lets the comma in again", "3 k, kBackspace k,", "3,", true, NumberKey::Verifica);
    emptyRow("Backspace with an empty answer", "kBackspace", kNoFocus);
    // When the last character goes, Verifica is disabled, so the focus returns to the first key; a
    // delete on an answer already empty moves nothing.
    emptyRow("Backspace to empty focuses the first key", "7 kBackspace", 0);
    row("Delete deletes", "3 5 kDelete", "3", false, NumberKey::Verifica);
    row("C deletes", "3 5 kC", "3", false, NumberKey::Verifica);
    row("keypad decimal point deletes", "3 , 5 pad.", "3,", true, NumberKey::Verifica);
    row("keypad comma deletes", "3 5 pad,", "3", false, NumberKey::Verifica);
    row("main row full stop does nothing", "3 k.", "3", false, kNoFocus);
    row("V focuses Verifica", "3 kV", "3", false, NumberKey::Verifica);
    // V and E move the focus only to a key that is enabled, and here neither is.
    emptyRow("V with nothing typed", "kV", kNoFocus);
    emptyRow("E with Esci disabled", "kE", kNoFocus);
    // Enter acts like a click on the focused key: 7 enters the digit, 10 the comma. As with
    // on-screen keys, the focus does not move to Verifica.
    row("Enter presses the focused key", "kEnter@7 kEnter@10", "7,", true, kNoFocus);
}

void TestAnswerEntry::numberKeypad()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, answer);
    QFETCH(bool, virgola);
    QFETCH(bool, cancellaAndVerifica);
    QFETCH(int, focus);

    SeriesFixture f;
    startExercise(f);
    pressNumberKeys(f, keys);
    QCOMPARE(f.display.answerField(N), shown);
    QCOMPARE(f.series().strRispostaAlunno, answer);
    QCOMPARE(f.engine.attempt().hasComma(), virgola);
    QCOMPARE(f.display.keyEnabled(N, NumberKey::Cancella), cancellaAndVerifica);
    QCOMPARE(f.display.keyEnabled(N, NumberKey::Verifica), cancellaAndVerifica);
    // Digits and comma stay enabled even when the answer is full or has its comma; such presses
    // are refused, not blocked by a disabled key.
    for (int digit = 0; digit <= NumberKey::Comma; ++digit)
        QVERIFY(f.display.keyEnabled(N, digit));
    QVERIFY(!f.display.keyEnabled(N, NumberKey::Avanti));
    QVERIFY(!f.display.keyEnabled(N, NumberKey::Esci));
    QCOMPARE(focusedKey(f.display, N), focus);
    // No row may leave the exercise, whatever keys it holds.
    QCOMPARE(f.state.intNumeroEsercizio, qint16(1));
}

// Typed keys, the field they leave, and the verdict of "Verifica" against
// the exercise's answer: a delete on the keyboard leaves the number the
// field shows, grouped as every number is.
void TestAnswerEntry::keyboardDeleteLeavesATrueNumber_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("verdict");

    // Coefficients 1, 2, 3, 4 of k, h, da, u: pattern 20 asks for 123 (da),
    // 23 for 1.234 (u), 38 for 1,234 (k).
    auto row = [](const char* keys, int pattern, const char* shown, const char* verdict) {
        // The keys serve as the row's name too, so each sequence has to be unique to be told apart
        // in a report.
        QTest::newRow(keys) << QString::fromLatin1(keys) << pattern << QString::fromUtf8(shown)
                            << QString::fromLatin1(verdict);
    };
    // Deleting the 4 of 1.234 has to give 123 and not 1.23: the verdict shows that the text
    // compared is regrouped, not just the one displayed.
    row("k1 k2 k3 k4 kBackspace", 20, "123", "Esatto");
    row("k1 k2 k3 k4 k5 k6 kBackspace kBackspace kBackspace", 20, "123", "Esatto");
    row("k1 k2 k3 k4 k5 kBackspace", 23, "1.234", "Esatto");
    // Typing goes on from the regrouped text: 1.235, 123, 1.234.
    row("k1 k2 k3 k5 kDelete k4", 23, "1.234", "Esatto");
    // Each keypad point deletes once, so 12.345 becomes 1.234 and then 123, which is wrong for
    // 1.234.
    row("k1 k2 k3 k4 k5 pad. pad.", 23, "123", "Errato");
    // Digits after the comma are not grouped: 1,2345 loses its 5 and is 1,234.
    row("k1 k, k2 k3 k4 k5 kBackspace", 38, "1,234", "Esatto");
    row("k1 k, kBackspace k2 k3 k4", 23, "1.234", "Esatto");
    row("k1 k2 k3 k, kBackspace", 20, "123", "Esatto");
    // Only the 0 goes. The comma left behind makes the answer wrong, because 123, is not the same
    // text as 123.
    row("k1 k2 k3 k, k0 kBackspace", 20, "123,", "Errato");
}

void TestAnswerEntry::keyboardDeleteLeavesATrueNumber()
{
    QFETCH(QString, keys);
    QFETCH(int, pattern);
    QFETCH(QString, shown);
    QFETCH(QString, verdict);

    SeriesFixture f;
    f.queueExercise({ 1, 2, 3, 4 }, pattern);
    f.engine.startSeries();
    pressNumberKeys(f, keys);
    QCOMPARE(f.display.answerField(N), shown);
    // The field is compared before this press, so a wrong display and a wrong verdict fail
    // separately.
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.resultWord, verdict);
}

void TestAnswerEntry::fullAnswerIsSaid_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("refused");

    QTest::newRow("six keyboard digits fit")
        << QStringLiteral("k1 k2 k3 k4 k5 k6") << QStringLiteral("123.456") << 0;
    QTest::newRow("the seventh keyboard digit")
        << QStringLiteral("k1 k2 k3 k4 k5 k6 k7") << QStringLiteral("123.456") << 1;
    QTest::newRow("a keyboard 0 on a full answer")
        << QStringLiteral("k1 k2 k3 k4 k5 k6 k0") << QStringLiteral("123.456") << 1;
    // Each refused key is counted, from the main row and from the numeric keypad alike.
    QTest::newRow("two digits more") << QStringLiteral("k1 k2 k3 k4 k5 k6 k7 pad8")
                                     << QStringLiteral("123.456") << 2;
    QTest::newRow("a 0 on screen on a full answer")
        << QStringLiteral("1 2 3 4 5 6 7 0") << QStringLiteral("1.234.567") << 1;
    QTest::newRow("seven keys on screen fit")
        << QStringLiteral("1 2 3 4 5 6 7") << QStringLiteral("1.234.567") << 0;
    QTest::newRow("the eighth key on screen")
        << QStringLiteral("1 2 3 4 5 6 7 8") << QStringLiteral("1.234.567") << 1;
    QTest::newRow("a comma on screen on a full answer")
        << QStringLiteral("1 2 3 4 5 6 7 ,") << QStringLiteral("1.234.567") << 1;
    // The second 0 changes nothing, but length is not the reason, so no notice is due.
    QTest::newRow("a second 0 adds nothing but fits") << QStringLiteral("0 0") << QStringLiteral("0") << 0;
    QTest::newRow("the keyboard comma has no limit")
        << QStringLiteral("k1 k2 k3 k4 k5 k6 k,") << QStringLiteral("123.456,") << 0;
}

// A key that adds nothing because the answer is as long as it may be is
// told to the window, which says so; one that adds nothing for another
// reason is not.
void TestAnswerEntry::fullAnswerIsSaid()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, refused);

    SeriesFixture f;
    startExercise(f);
    pressNumberKeys(f, keys);
    QCOMPARE(f.display.answerField(N), shown);
    QCOMPARE(f.display.answerFullCount, refused);
}

void TestAnswerEntry::symbolKeypad_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("avanti");
    QTest::addColumn<int>("focus");

    auto row = [](const char* name, const char* keys, const char* shown, bool avanti, int focus) {
        QTest::newRow(name) << QString::fromLatin1(keys) << QString::fromLatin1(shown) << avanti << focus;
    };
    // A choice on screen leaves the focus alone, while one made from the keyboard moves it to
    // Verifica, ready for Enter.
    row("a symbol on screen enables Avanti", "S1", " h ", true, kNoFocus);
    row("a later choice replaces the first", "S0 S3", " u ", true, kNoFocus);
    row("keyboard digit chooses", "k2", " da", true, SymbolKey::Verifica);
    row("keypad digit chooses", "pad0", " k ", true, SymbolKey::Verifica);
    // The keypad has four symbols, numbered 0 to 3.
    row("keyboard 4 is no symbol", "k4", "?", false, kNoFocus);
    // N goes to Avanti on this keypad, as A does on the number keypad, and Avanti is disabled
    // until a symbol is chosen.
    row("N before a choice", "kN", "?", false, kNoFocus);
    row("N after a choice", "S0 kN", " k ", true, SymbolKey::Avanti);
    row("Enter on a symbol key", "kEnter@1", " h ", true, SymbolKey::Verifica);
    row("V focuses Verifica", "kV", "?", false, SymbolKey::Verifica);
    row("E with Esci disabled", "kE", "?", false, kNoFocus);
    row("A is not a symbol keypad key", "S2 kA", " da", true, kNoFocus);
}

void TestAnswerEntry::symbolKeypad()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, avanti);
    QFETCH(int, focus);

    // Find choice 2 makes each exercise ask for the symbol, so the kind Number that startExercise
    // queues by default has no effect.
    SeriesFixture f(2);
    startExercise(f);
    pressSymbolKeys(f, keys);
    QCOMPARE(f.display.answerField(S), shown);
    // The "?" exists only in the field; the stored answer is empty.
    QCOMPARE(f.series().strRispostaAlunno, shown == u"?" ? QString() : shown);
    QCOMPARE(f.display.keyEnabled(S, SymbolKey::Avanti), avanti);
    // Unlike on the number keypad, Verifica is enabled even with nothing chosen.
    QVERIFY(f.display.keyEnabled(S, SymbolKey::Verifica));
    QVERIFY(!f.display.keyEnabled(S, SymbolKey::Esci));
    QCOMPARE(focusedKey(f.display, S), focus);
    QCOMPARE(f.state.intNumeroEsercizio, qint16(1));
}

void TestAnswerEntry::keyboardEditsNothingOnceChecked()
{
    SeriesFixture f;
    startExercise(f);
    pressNumberKeys(f, QStringLiteral("3 5"));
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.resultWord, QStringLiteral("Esatto"));
    // One key of each editing sort: a digit, a keypad 0, the comma and both ways to delete.
    pressNumberKeys(f, QStringLiteral("k1 pad0 k, kBackspace pad."));
    QCOMPARE(f.series().strRispostaAlunno, QStringLiteral("35"));
    QCOMPARE(f.display.answerField(N), QStringLiteral("35"));
    // Leaving is still possible: A goes to the next exercise.
    f.queueExercise({ 7, 8, 1, 1 }, 14);
    pressNumberKeys(f, QStringLiteral("kA"));
    QCOMPARE(f.state.intNumeroEsercizio, qint16(2));
    QCOMPARE(f.display.answerField(N), QStringLiteral("?"));
}

void TestAnswerEntry::keyboardKeyClearsTheResultWord()
{
    SeriesFixture f;
    startExercise(f);
    pressNumberKeys(f, QStringLiteral("3 5"));
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.resultWord, QStringLiteral("Esatto"));
    // Shift edits nothing, which shows that the word is cleared by the key press itself and not by
    // a change of the answer.
    pressNumberKeys(f, QStringLiteral("kShift@13"));
    QCOMPARE(f.display.resultWord, QString());
}

void TestAnswerEntry::keyboardChoosesNoSymbolOnceChecked()
{
    SeriesFixture f(2);
    startExercise(f);
    // Enter on key 4 presses Verifica, and h is right for 35.
    pressSymbolKeys(f, QStringLiteral("S1 kEnter@4"));
    QCOMPARE(f.display.resultWord, QStringLiteral("Esatto"));
    pressSymbolKeys(f, QStringLiteral("k2"));
    QCOMPARE(f.series().strRispostaAlunno, QStringLiteral(" h "));
    QCOMPARE(f.display.answerField(S), QStringLiteral(" h "));
}

void TestAnswerEntry::esciClosesTheWindow()
{
    SeriesFixture f;
    startExercise(f);
    pressNumberKeys(f, QStringLiteral("3 5"));
    f.entry.TastoNumero(NumberKey::Verifica);
    f.entry.TastoNumero(NumberKey::Esci);
    QCOMPARE(f.display.closeRequests, 1);
    // The fake display only counts requests and stays open, so the other keypad's Esci can be
    // tried on the same fixture.
    f.entry.TastoSimbolo(SymbolKey::Esci);
    QCOMPARE(f.display.closeRequests, 2);
}

// No application object is created, so nothing here may need widgets or an event loop.
QTEST_APPLESS_MAIN(TestAnswerEntry)
#include "test_answer_entry.moc"
