// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_fixture.h"

#include <QTest>

namespace {

// Plays whole exercises through SeriesEngine and checks the log lines, counters, times, panels,
// focus and sounds that come out. Starting the series or pressing Avanti draws an exercise from
// the scripted random source; the answer then goes in through AnswerEntry, and Riprova or
// Intervieni follow a wrong one. Order matters throughout: draws are queued before the step that
// uses them, and the fake clock is set before an exercise is shown and again before it is closed.
// The log line of exercise n grows in place in entry n of the state's list, first the question,
// then the wrong answers, then the final answer and its seconds.
constexpr ExerciseKind N = ExerciseKind::Number;
constexpr ExerciseKind S = ExerciseKind::Symbol;

// "Avanti" on the keypad of the exercise in front, which must offer it.
void pressAvanti(SeriesFixture& f)
{
    // The engine's kind is asked, not the find choice, because under choice 3 it changes from one
    // exercise to the next.
    if (f.engine.kind() == N) {
        // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
        // goes on.
        QVERIFY(f.display.keyEnabled(N, NumberKey::Avanti));
        f.entry.TastoNumero(NumberKey::Avanti);
    } else {
        QVERIFY(f.display.keyEnabled(S, SymbolKey::Avanti));
        f.entry.TastoSimbolo(SymbolKey::Avanti);
    }
}

// Pattern 13 with coefficients 3 and 5: "3 k, 5 h" in h, answer 35.
void queuePattern13(SeriesFixture& f) { f.queueExercise({ 3, 5, 1, 1 }, 13, N); }

void startWithPattern13(SeriesFixture& f)
{
    // The start draws at once, so the queue has to be filled before it.
    queuePattern13(f);
    f.engine.startSeries();
}

void avantiToPattern13(SeriesFixture& f)
{
    queuePattern13(f);
    pressAvanti(f);
}

void answer35(SeriesFixture& f, double seconds)
{
    f.screenKeys(QStringLiteral("35"));
    // The clock is moved on, not set, so repeated calls keep it running forward and each exercise
    // takes exactly these seconds.
    f.clock.now += seconds;
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.resultWord, QStringLiteral("Esatto"));
}

} // namespace

// Each slot builds its own fixture, so the queue of draws, the clock and the log start afresh in
// each test and in each row of a table.
class TestSeriesEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scriptedSeriesToTheEndNotice();
    void seriesValuesStartAtZero();
    void windowStartEmptiesTheFirst31Lines();
    void comparesTexts_data();
    void comparesTexts();
    void verificaWithoutASymbolLogsAnEmptyWrongAnswer();
    void afterNoTheCommaAndKeyboardDigitsWorkAgain();
    void findTheNumberWithBothOrdersKeepsTheNumberKeypad();
    void seriesBeforeAnyChoiceFindsTheNumberOfOrderedSymbols();
    void partialTime_data();
    void partialTime();
    void ricominciaStartsAgainFromExerciseOne();
    void startWindowResetRenumbersTheNextExercise();
    void findChoiceChangedDuringAnExerciseAppliesToTheNext_data();
    void findChoiceChangedDuringAnExerciseAppliesToTheNext();
    void afterTheInterventionTheKeyboardNoLongerEdits_data();
    void afterTheInterventionTheKeyboardNoLongerEdits();
    void aWorksheetMadeDuringAnExerciseLeavesItsAnswer_data();
    void aWorksheetMadeDuringAnExerciseLeavesItsAnswer();
    void seriesEndsAfter20HoweverEachIsLeft_data();
    void seriesEndsAfter20HoweverEachIsLeft();
};

// The twenty exercises split into 16 right answers, three closed by the program (3, 4 and 15) and
// one left unchecked (5). Times and answers are chosen so that each limit of the counters is met
// on the way, and the whole log is compared at the end.
void TestSeriesEngine::scriptedSeriesToTheEndNotice()
{
    // Find choice 3 lets each exercise ask for a number or a symbol, so the kind is drawn too and
    // has to be queued.
    SeriesFixture f(3);
    RecordingDisplay& d = f.display;
    AnswerEntry& e = f.entry;
    // Shows the next exercise at `start`: the first comes with the window,
    // the others with "Avanti".
    auto next = [&f](double start, std::array<int, 4> c, int pattern, ExerciseKind kind) {
        f.queueExercise(c, pattern, kind);
        // The time of an exercise runs from the moment it is shown, so the clock is set before the
        // step that shows it.
        f.clock.now = start;
        // 0 means that no exercise has been shown yet, which happens on the first call only.
        if (f.state.intNumeroEsercizio == 0)
            f.engine.startSeries();
        else
            pressAvanti(f);
        // Catches a queue that is out of step with the draws before later checks fail for a less
        // obvious reason.
        QCOMPARE(f.engine.kind(), kind);
    };
    auto at = [&f](double seconds) { f.clock.now = seconds; };
    const KeyPress enter { Qt::Key_Return };

    // 1: typed on screen, right after 12 s.
    next(1000, { 3, 5, 1, 7 }, 23, N);
    // Question and given part are shown separately: 3 k, 5 h, 1 da and 7 u, asked in u, make
    // 3.517.
    QCOMPARE(d.questions[0].composition, QStringLiteral(" 3 k    5 h    1 da   7 u "));
    QCOMPARE(d.questions[0].given, QStringLiteral(" u "));
    QCOMPARE(d.patternNumber, QStringLiteral("  23"));
    QCOMPARE(d.activePanel(), Panel::NumberKeypad);
    f.screenKeys(QStringLiteral("3517"));
    QCOMPARE(d.answerField(N), QStringLiteral("3.517"));
    at(1012);
    e.TastoNumero(NumberKey::Verifica);
    QCOMPARE(d.resultWord, QStringLiteral("Esatto"));
    QCOMPARE(d.counter(Counter::PartialTime), QStringLiteral("12"));
    // Once the answer is checked, the digits are closed and Esci opens.
    QVERIFY(!d.keyEnabled(N, 0));
    QVERIFY(d.keyEnabled(N, NumberKey::Esci));

    // 2: the symbol chosen on screen.
    next(2000, { 3, 5, 1, 7 }, 38, S);
    QCOMPARE(d.questionFrame, S);
    QCOMPARE(d.questions[1].given, QStringLiteral("3,517"));
    QCOMPARE(d.activePanel(), Panel::SymbolKeypad);
    // Symbol 0 is k, the right one, since 3517 u are 3,517 k.
    e.TastoSimbolo(0);
    at(2007);
    e.TastoSimbolo(SymbolKey::Verifica);

    // 3: wrong three times, "NO" three times, then "OK"; 150 s count 99.
    next(3000, { 2, 4, 1, 7 }, 46, N);
    // 1 da and 7 u are 17 u, or 0,017 k, so 0,17 is ten times too large.
    f.screenKeys(QStringLiteral("0,17"));
    e.TastoNumero(NumberKey::Verifica);
    QCOMPARE(d.resultWord, QStringLiteral("Errato"));
    QVERIFY(d.crossesVisible);
    QCOMPARE(d.activePanel(), Panel::HelpOffer);
    f.engine.Riprova();
    QCOMPARE(d.activePanel(), Panel::NumberKeypad);
    QVERIFY(!d.crossesVisible);
    QCOMPARE(d.answerField(N), QStringLiteral("?"));
    // After "NO" the answer is empty again, and with nothing typed there is nothing to check.
    QVERIFY(!d.keyEnabled(N, NumberKey::Verifica));
    f.screenKeys(QStringLiteral("17"));
    e.TastoNumero(NumberKey::Verifica);
    f.engine.Riprova();
    f.screenKeys(QStringLiteral("0,1"));
    e.TastoNumero(NumberKey::Verifica);
    f.engine.Riprova();
    // The third "NO" no longer gives the keypad back; what remains is to accept the program's
    // answer.
    QCOMPARE(d.activePanel(), Panel::InterventionNotice);
    // The time runs from 3000, when the exercise was shown, and is not restarted by a new try: 150
    // s, cut to 99.
    at(3150);
    f.engine.Intervieni();
    QCOMPARE(d.correction(N), QStringLiteral("0,017"));
    QVERIFY(d.crossesVisible);
    QCOMPARE(d.resultWord, QString());
    QCOMPARE(d.activePanel(), Panel::NumberKeypad);
    // Three wrong answers, and the intervention counts as one more.
    QCOMPARE(f.series().intRisposteErrate, qint16(4));
    QCOMPARE(d.counter(Counter::PartialTime), QStringLiteral("99"));

    // 4: one wrong symbol, then "SI".
    next(4000, { 3, 5, 1, 1 }, 13, S);
    // k is wrong because 35 is in h. This answer and the intervention after it bring the wrong
    // answers from 4 to 6.
    e.TastoSimbolo(0);
    e.TastoSimbolo(SymbolKey::Verifica);
    at(4020);
    f.engine.Intervieni();
    QCOMPARE(d.correction(S), QStringLiteral(" h "));
    QCOMPARE(f.series().intRisposteErrate, qint16(6));

    // 5: a symbol chosen, then "Avanti" before checking: "non verificato".
    next(5000, { 4, 2, 6, 1 }, 16, S);
    // da is even the right symbol, as 4 k and 6 da are 406 da, but without Verifica it counts
    // neither as right nor as wrong.
    e.TastoSimbolo(2);

    // 6: 3,50 is not 3,5; after "NO" typed on the keyboard.
    next(6000, { 3, 5, 1, 1 }, 24, N);
    f.screenKeys(QStringLiteral("3,50"));
    QCOMPARE(d.answerField(N), QStringLiteral("3,50"));
    e.TastoNumero(NumberKey::Verifica);
    f.engine.Riprova();
    // The same answer without its last 0 is right: the text has to match, not the value.
    f.keyboardKeys(QStringLiteral("3,5"));
    at(6031);
    e.TastoNumero(NumberKey::Verifica);

    // 7: 345, is not 345; after "NO", a digit too many taken back with "Cancella".
    next(7000, { 3, 4, 5, 1 }, 20, N);
    f.screenKeys(QStringLiteral("345,"));
    e.TastoNumero(NumberKey::Verifica);
    f.engine.Riprova();
    // 3456 is shown as 3.456, and C takes the 6 and the dot with it.
    f.screenKeys(QStringLiteral("3456C"));
    QCOMPARE(d.answerField(N), QStringLiteral("345"));
    at(7045);
    e.TastoNumero(NumberKey::Verifica);

    // 8: "Verifica" with no symbol chosen.
    next(8000, { 2, 1, 6, 8 }, 35, S);
    // Checking with no symbol chosen is allowed and counts as a wrong answer; the log gets a field
    // with nothing but "*".
    e.TastoSimbolo(SymbolKey::Verifica);
    f.engine.Riprova();
    e.TastoSimbolo(0);
    at(8150);
    e.TastoSimbolo(SymbolKey::Verifica);

    // 9: typed on the keyboard, Enter on "Verifica".
    next(9000, { 9, 9, 1, 1 }, 15, N);
    f.keyboardKeys(QStringLiteral("9900"));
    at(9150);
    // Enter is sent with the focus on Verifica, so it checks as a click would.
    e.numberKeypadKeyDown(NumberKey::Verifica, enter);

    // 10: shown before midnight, answered after it.
    next(86395, { 1, 1, 1, 2 }, 18, N);
    f.screenKeys(QStringLiteral("1002"));
    // The clock has started again from 0: 5 - 86395 is negative, and the 86400 s of a day bring it
    // to 10.
    at(5);
    e.TastoNumero(NumberKey::Verifica);
    QCOMPARE(d.counter(Counter::PartialTime), QStringLiteral("10"));

    next(100, { 1, 2, 3, 4 }, 39, S);
    // 1234 u are 12,34 h, and h is symbol 1.
    e.TastoSimbolo(1);
    at(250);
    e.TastoSimbolo(SymbolKey::Verifica);

    next(300, { 1, 5, 5, 1 }, 41, N);
    // The leading comma is completed to 0,55, which is what 5 h and 5 da make in k.
    f.screenKeys(QStringLiteral(",55"));
    at(450);
    e.TastoNumero(NumberKey::Verifica);

    next(500, { 7, 8, 1, 1 }, 14, N);
    f.screenKeys(QStringLiteral("780"));
    at(503);
    e.TastoNumero(NumberKey::Verifica);

    // 14: the symbol chosen from the keyboard.
    next(600, { 1, 1, 2, 3 }, 45, S);
    e.symbolKeypadKeyDown(0, { Qt::Key_2 });
    // The digit has moved the focus to Verifica, which is why Enter alone can check next.
    QCOMPARE(d.focus, (RecordingDisplay::Focus { S, SymbolKey::Verifica }));
    at(750);
    e.symbolKeypadKeyDown(SymbolKey::Verifica, enter);

    // 15: wrong once, then "SI".
    next(800, { 6, 6, 1, 6 }, 21, N);
    // 6 k, 6 h and 6 u make 6.606. The wrong answer and the intervention bring the count from 9 to
    // its final 11.
    f.screenKeys(QStringLiteral("6066"));
    e.TastoNumero(NumberKey::Verifica);
    at(950);
    f.engine.Intervieni();

    next(1100, { 8, 1, 1, 3 }, 27, S);
    e.TastoSimbolo(0);
    // Exactly 99 s, the longest time that is logged uncut.
    at(1199);
    e.TastoSimbolo(SymbolKey::Verifica);

    // 17: the total time reaches 999 and stays there.
    next(1300, { 9, 8, 7, 6 }, 40, N);
    f.keyboardKeys(QStringLiteral("987,6"));
    // V only moves the focus; the check comes with Enter.
    e.numberKeypadKeyDown(0, { Qt::Key_V });
    QCOMPARE(d.focus, (RecordingDisplay::Focus { N, NumberKey::Verifica }));
    at(1450);
    e.numberKeypadKeyDown(NumberKey::Verifica, enter);
    // The times logged for the first 16 exercises add up to 920. Another 99 would make 1019, so
    // the total stops at 999.
    QCOMPARE(d.counter(Counter::TotalTime), QStringLiteral("999"));

    next(1500, { 1, 1, 1, 1 }, 30, N);
    f.screenKeys(QStringLiteral("1,11"));
    at(1650);
    e.TastoNumero(NumberKey::Verifica);

    next(1700, { 1, 4, 4, 4 }, 44, S);
    // 4 h, 4 da and 4 u are 444 u, or 4,44 h.
    e.TastoSimbolo(1);
    at(1850);
    e.TastoSimbolo(SymbolKey::Verifica);

    next(1900, { 5, 1, 5, 1 }, 17, N);
    f.screenKeys(QStringLiteral("5050"));
    at(2900);
    e.TastoNumero(NumberKey::Verifica);

    // The end notice comes with the last check itself; no Avanti is needed.
    QCOMPARE(d.activePanel(), Panel::EndNotice);
    // One draw too many or too few anywhere in the series would show here.
    QCOMPARE(f.random.remaining(), 0);
    QCOMPARE(f.state.intNumeroEsercizio, qint16(20));
    QCOMPARE(f.series().intRisposteEsatte, qint16(16));
    QCOMPARE(f.series().intRisposteErrate, qint16(11));
    QCOMPARE(f.series().varTempoParziale, 99.0);
    QCOMPARE(f.series().varTempoTotale, 999.0);
    QCOMPARE(d.counter(Counter::ExerciseNumber), QStringLiteral("20"));
    QCOMPARE(d.counter(Counter::RightAnswers), QStringLiteral("16"));
    QCOMPARE(d.counter(Counter::WrongAnswers), QStringLiteral("11"));
    QCOMPARE(d.counter(Counter::PartialTime), QStringLiteral("99"));
    QCOMPARE(d.counter(Counter::TotalTime), QStringLiteral("999"));
    // The sound is played for the 16 right answers and not for those the program gives.
    QCOMPARE(f.sound.played, QStringList(16, SeriesFixture::kSoundFile));
    QVERIFY(f.messages.messages.isEmpty());

    // Columns: composition to 31, " = " and the given part to 41, wrong
    // answers in fields of 11 with "*", the final answer to 95, then " " or
    // "^" and the seconds right-aligned in four.
    const QStringList expected {
        QStringLiteral("      3 k    5 h    1 da   7 u  =       u                                            "
                       "     3.517  (sec.  12)"),
        QStringLiteral("      3 k    5 h    1 da   7 u  =   3,517                                            "
                       "         k  (sec.   7)"),
        QStringLiteral("                    1 da   7 u  =       k       0,17*         17*        0,1*        "
                       "     0,017^ (sec.  99)"),
        QStringLiteral("                    3 k    5 h  =      35          k*                                "
                       "         h^ (sec.  20)"),
        QStringLiteral("                    4 k    6 da =     406                                        "
                       "non verificato"),
        QStringLiteral("                    3 k    5 h  =       k       3,50*                                "
                       "       3,5  (sec.  31)"),
        QStringLiteral("             3 k    4 h    5 da =      da       345,*                                "
                       "       345  (sec.  45)"),
        QStringLiteral("             2 k    6 da   8 u  =   2,068           *                                "
                       "         k  (sec.  99)"),
        QStringLiteral("                    9 k    9 h  =       u                                            "
                       "     9.900  (sec.  99)"),
        QStringLiteral("                    1 k    2 u  =       u                                            "
                       "     1.002  (sec.  10)"),
        QStringLiteral("      1 k    2 h    3 da   4 u  =   12,34                                            "
                       "         h  (sec.  99)"),
        QStringLiteral("                    5 h    5 da =       k                                            "
                       "      0,55  (sec.  99)"),
        QStringLiteral("                    7 k    8 h  =      da                                            "
                       "       780  (sec.   3)"),
        QStringLiteral("             1 h    2 da   3 u  =    12,3                                            "
                       "        da  (sec.  99)"),
        QStringLiteral("             6 k    6 h    6 u  =       u      6.066*                                "
                       "     6.606^ (sec.  99)"),
        QStringLiteral("                    8 k    3 u  =   8,003                                            "
                       "         k  (sec.  99)"),
        QStringLiteral("      9 k    8 h    7 da   6 u  =      da                                            "
                       "     987,6  (sec.  99)"),
        QStringLiteral("             1 k    1 h    1 da =       k                                            "
                       "      1,11  (sec.  99)"),
        QStringLiteral("             4 h    4 da   4 u  =    4,44                                            "
                       "         h  (sec.  99)"),
        QStringLiteral("                    5 k    5 da =       u                                            "
                       "     5.050  (sec.  99)"),
    };
    // The log is filled from entry 1, so the expected lines, counted from 0, are shifted by one.
    for (int n = 1; n <= 20; ++n)
        QCOMPARE(f.line(n), expected[n - 1]);
    // The entries on both sides of the twenty stay untouched.
    QCOMPARE(f.line(0), QString());
    QCOMPARE(f.line(21), QString());
}

// As every value of the program: 0 or empty until the series writes it.
void TestSeriesEngine::seriesValuesStartAtZero()
{
    // Nothing is started, so these are the values straight after construction.
    const SeriesFixture f;
    const SeriesState& s = f.series();
    for (const qint16 count : { s.intRisposteEsatte, s.intRisposteErrate, s.intTentativi, s.intLunghezzaMax })
        QCOMPARE(count, qint16(0));
    for (const double reading : { s.varInizio, s.varFine, s.varTempoParziale, s.varTempoTotale })
        QCOMPARE(reading, 0.0);
    for (const QString* text : { &s.strRispostaEsatta, &s.strRispostaAlunno, &s.strTempoParziale,
             &s.strTempoTotale, &s.strSpaziSecondi })
        QVERIFY(text->isEmpty());
}

void TestSeriesEngine::windowStartEmptiesTheFirst31Lines()
{
    SeriesFixture f;
    // All entries are filled first, so that an emptied one can be told from one that was never
    // written.
    for (QString& line : f.state.strEserciziEseguiti)
        line = QStringLiteral("old");
    startWithPattern13(f);
    QCOMPARE(f.line(0), QString());
    // Just the question, 41 characters long with no blanks after it; the answers are appended to
    // it later.
    QCOMPARE(f.line(1), QStringLiteral("                    3 k    5 h  =       h"));
    // With entries 0 and 1 above, this makes the 31. They are emptied although a series writes
    // only 20.
    for (int n = 2; n <= 30; ++n)
        QCOMPARE(f.line(n), QString());
    for (int n = 31; n <= 60; ++n)
        QCOMPARE(f.line(n), QStringLiteral("old"));
    QCOMPARE(f.display.symbolCaptions,
        (std::array {
            QStringLiteral(" k "), QStringLiteral(" h "), QStringLiteral(" da"), QStringLiteral(" u ") }));
    // Nine characters are what a number such as 1.234.567 needs with its dots.
    QCOMPARE(f.series().intLunghezzaMax, qint16(9));
    QCOMPARE(f.display.focus, (RecordingDisplay::Focus { N, 0 }));
    // With an empty answer there is nothing to delete, and Avanti waits for a check.
    QVERIFY(!f.display.keyEnabled(N, NumberKey::Cancella));
    QVERIFY(!f.display.keyEnabled(N, NumberKey::Avanti));
}

void TestSeriesEngine::comparesTexts_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("right");

    // Pattern 24 gives 3,5 and pattern 20 gives 345 with coefficients 3, 4 or 5.
    QTest::newRow("3,5 typed for 3,5") << 24 << QStringLiteral("3,5") << true;
    // Equal in value, yet wrong: the answer is compared as text.
    QTest::newRow("3,50 typed for 3,5") << 24 << QStringLiteral("3,50") << false;
    QTest::newRow("345 typed for 345") << 20 << QStringLiteral("345") << true;
    // The comma with nothing after it is part of the text as well.
    QTest::newRow("345, typed for 345") << 20 << QStringLiteral("345,") << false;
}

void TestSeriesEngine::comparesTexts()
{
    QFETCH(int, pattern);
    QFETCH(QString, keys);
    QFETCH(bool, right);

    SeriesFixture f;
    // The second coefficient follows the pattern: 3 k and 5 h are 3,5 k in pattern 24, while 3 k,
    // 4 h and 5 da are 345 da in pattern 20.
    f.queueExercise({ 3, pattern == 24 ? 5 : 4, 5, 1 }, pattern);
    f.engine.startSeries();
    f.screenKeys(keys);
    // What is typed is stored unchanged; none of these numbers is long enough for a dot. The stray
    // 0 or comma therefore reaches the comparison.
    QCOMPARE(f.series().strRispostaAlunno, keys);
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.resultWord, right ? QStringLiteral("Esatto") : QStringLiteral("Errato"));
    QCOMPARE(f.series().intRisposteEsatte, qint16(right ? 1 : 0));
    QCOMPARE(f.series().intRisposteErrate, qint16(right ? 0 : 1));
    QCOMPARE(f.sound.played.size(), right ? 1 : 0);
    // A right answer keeps the keypad in front, a wrong one brings the offer of help.
    QCOMPARE(f.display.activePanel(), right ? Panel::NumberKeypad : Panel::HelpOffer);
}

void TestSeriesEngine::verificaWithoutASymbolLogsAnEmptyWrongAnswer()
{
    // The queued kind is Number, but find choice 2 alone decides, and the exercise asks for the
    // symbol.
    SeriesFixture f(2);
    startWithPattern13(f);
    const QString question = QStringLiteral("                    3 k    5 h  =      35");
    QCOMPARE(f.line(1), question);
    f.entry.TastoSimbolo(SymbolKey::Verifica);
    QCOMPARE(f.display.resultWord, QStringLiteral("Errato"));
    // A wrong answer is right-aligned in 11 characters and followed by "*". The empty one leaves
    // 11 blanks, so the mark still falls in its usual column.
    QCOMPARE(f.line(1), question + QString(11, u' ') + QLatin1Char('*'));
}

// A new try has to forget two things besides the text: that a comma was typed and that the answer
// was checked. Either one left over would stop the second "3,5" from the keyboard.
void TestSeriesEngine::afterNoTheCommaAndKeyboardDigitsWorkAgain()
{
    SeriesFixture f;
    f.queueExercise({ 3, 5, 1, 1 }, 24);
    f.engine.startSeries();
    f.keyboardKeys(QStringLiteral("2,5"));
    f.entry.TastoNumero(NumberKey::Verifica);
    // While the wrong answer stands, the keyboard no longer edits it.
    f.keyboardKeys(QStringLiteral("7"));
    QCOMPARE(f.series().strRispostaAlunno, QStringLiteral("2,5"));

    f.engine.Riprova();
    // If this flag stayed set, the next comma would be taken for a second one and ignored, giving
    // 35.
    QVERIFY(!f.engine.attempt().hasComma());
    // If this one stayed set, the keyboard would go on refusing each digit.
    QVERIFY(!f.engine.attempt().isChecked());
    f.keyboardKeys(QStringLiteral("3,5"));
    QCOMPARE(f.display.answerField(N), QStringLiteral("3,5"));
    QVERIFY(f.engine.attempt().hasComma());
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.resultWord, QStringLiteral("Esatto"));
}

// The random pick of the order must not be mistaken for a pick of the kind. It is set to its
// second value here, and the exercise still has to ask for the number.
void TestSeriesEngine::findTheNumberWithBothOrdersKeepsTheNumberKeypad()
{
    SeriesFixture f(1, 3);
    // With order choice 3 the generator draws intSceltaCasuale too: 2, unordered.
    for (int c : { 3, 5, 1, 1 })
        f.random.queue(ScriptedRandomSource::forDraw(c, 9));
    // The queue follows the order in which the generator draws: the four coefficients, this pick,
    // then the pattern.
    f.random.queue(ScriptedRandomSource::forDraw(2, 2));
    f.random.queue(ScriptedRandomSource::forDraw(1, 111)); // pattern 72: 5 h, 3 k in h
    f.engine.startSeries();
    QCOMPARE(f.state.intSceltaCasuale, RandomPick::Second);
    QCOMPARE(f.engine.kind(), N);
    QCOMPARE(f.display.activePanel(), Panel::NumberKeypad);

    // 53 reads the coefficients as they stand on screen, but 3 k are 30 h, so the answer is 35.
    f.screenKeys(QStringLiteral("53"));
    f.entry.TastoNumero(NumberKey::Verifica);
    f.engine.Riprova();
    // The keypad given back after "NO" has to be the one the exercise was shown with.
    QCOMPARE(f.display.activePanel(), Panel::NumberKeypad);
    QCOMPARE(f.display.focus, (RecordingDisplay::Focus { N, 0 }));
    f.screenKeys(QStringLiteral("35"));
    f.clock.now = 4;
    f.entry.TastoNumero(NumberKey::Verifica);
    // The log keeps the unordered question as shown, h before k, and the time counts from 0, where
    // the clock stood at the start.
    QCOMPARE(f.line(1),
        QStringLiteral("                    5 h    3 k  =       h         53*                                "
                       "        35  (sec.   4)"));
}

// "Vai" reached with digit keys only, before any choice: find and order
// choices still 0.
void TestSeriesEngine::seriesBeforeAnyChoiceFindsTheNumberOfOrderedSymbols()
{
    // 0 is not one of the find choices 1 to 3, so this checks what the engine does when none was
    // made.
    SeriesFixture f(0, 0);
    startWithPattern13(f);
    // With no order chosen, the pattern still comes from the ordered ones.
    QCOMPARE(f.state.intSchema, qint16(13));
    // The missing choice is treated as "ordered" without being rewritten in the state.
    QCOMPARE(f.state.intOrdine, OrderChoice::None);
    QCOMPARE(f.engine.kind(), N);
    QCOMPARE(f.display.activePanel(), Panel::NumberKeypad);
    QCOMPARE(f.display.questions[0].composition, QStringLiteral(" 3 k    5 h "));
    QCOMPARE(f.display.questions[0].given, QStringLiteral(" h "));

    f.screenKeys(QStringLiteral("35"));
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.resultWord, QStringLiteral("Esatto"));
    QCOMPARE(f.series().intRisposteEsatte, qint16(1));
    QCOMPARE(f.sound.played.size(), 1);
}

void TestSeriesEngine::partialTime_data()
{
    // Both values are clock readings in seconds since midnight, the first when the exercise is
    // shown and the second when it is checked.
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("completed");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<QString>("logged");

    QTest::newRow("whole seconds rounded down")
        << 100.0 << 107.75 << QStringLiteral("7") << QStringLiteral("(sec.   7)");
    // Just under the limit, and still rounded down: 98.9 gives 98, not 99.
    QTest::newRow("98.9 seconds") << 100.0 << 198.9 << QStringLiteral("98") << QStringLiteral("(sec.  98)");
    QTest::newRow("150 seconds count 99")
        << 100.0 << 250.0 << QStringLiteral("99") << QStringLiteral("(sec.  99)");
    QTest::newRow("across midnight") << 86395.0 << 5.0 << QStringLiteral("10")
                                     << QStringLiteral("(sec.  10)");
    // 100 - 86000 + 86400 is 500 s, so the limit applies after the midnight correction.
    QTest::newRow("long across midnight")
        << 86000.0 << 100.0 << QStringLiteral("99") << QStringLiteral("(sec.  99)");
    // Readings to the millisecond, as the clock gives them. In single
    // precision the second pair was 9.998 s apart.
    QTest::newRow("exactly 10 s just before midday")
        << 43199.998 << 43209.998 << QStringLiteral("10") << QStringLiteral("(sec.  10)");
    // 09:06:08 is second 32768, a power of two where the spacing of floating-point numbers
    // doubles. The two readings are rounded differently and their difference need not be exactly
    // 10, yet rounding down must not give 9.
    QTest::newRow("exactly 10 s across 09:06:08")
        << 32762.998 << 32772.998 << QStringLiteral("10") << QStringLiteral("(sec.  10)");
}

void TestSeriesEngine::partialTime()
{
    QFETCH(double, shown);
    QFETCH(double, completed);
    QFETCH(QString, partial);
    QFETCH(QString, logged);

    SeriesFixture f;
    queuePattern13(f);
    // Set before the start, which takes the reading when it shows the exercise.
    f.clock.now = shown;
    f.engine.startSeries();
    f.screenKeys(QStringLiteral("35"));
    f.clock.now = completed;
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.series().strTempoParziale, partial);
    QCOMPARE(f.display.counter(Counter::PartialTime), partial);
    // With a single exercise done, the total equals its time.
    QCOMPARE(f.display.counter(Counter::TotalTime), partial);
    QVERIFY(f.line(1).endsWith(logged));
}

void TestSeriesEngine::ricominciaStartsAgainFromExerciseOne()
{
    SeriesFixture f;
    startWithPattern13(f);
    f.screenKeys(QStringLiteral("53"));
    f.entry.TastoNumero(NumberKey::Verifica);
    // The wrong answer and the intervention give the 2 wrong answers expected below; the other 19
    // exercises are right.
    f.engine.Intervieni();
    for (int n = 2; n <= 20; ++n) {
        avantiToPattern13(f);
        // 19 times 60 s are 1140, so the first series ends with its total at the limit, and a
        // total carried into the next would be noticed.
        answer35(f, 60);
    }
    QCOMPARE(f.display.activePanel(), Panel::EndNotice);
    QCOMPARE(f.series().intRisposteEsatte, qint16(19));
    QCOMPARE(f.series().intRisposteErrate, qint16(2));
    const QString lastLine = f.line(20);

    // NuovaSerie shows its first exercise at once, so the draws have to be waiting.
    f.queueExercise({ 7, 8, 1, 1 }, 14);
    f.engine.NuovaSerie();
    QCOMPARE(f.state.intNumeroEsercizio, qint16(1));
    QCOMPARE(f.series().intRisposteEsatte, qint16(0));
    QCOMPARE(f.series().intRisposteErrate, qint16(0));
    QCOMPARE(f.series().varTempoTotale, 0.0);
    QCOMPARE(f.display.counter(Counter::ExerciseNumber), QStringLiteral("1"));
    // The counters are blank, not "0", until the first answer of the new series.
    for (Counter c :
        { Counter::RightAnswers, Counter::WrongAnswers, Counter::PartialTime, Counter::TotalTime })
        QCOMPARE(f.display.counter(c), QString());
    QCOMPARE(f.display.activePanel(), Panel::NumberKeypad);
    QCOMPARE(f.line(1), QStringLiteral("                    7 k    8 h  =      da"));
    // The older lines stay until the new series reaches them.
    QCOMPARE(f.line(20), lastLine);

    f.screenKeys(QStringLiteral("780"));
    f.clock.now += 5;
    f.entry.TastoNumero(NumberKey::Verifica);
    QCOMPARE(f.display.counter(Counter::RightAnswers), QStringLiteral("1"));
    // The total holds the 5 s of this exercise alone.
    QCOMPARE(f.display.counter(Counter::TotalTime), QStringLiteral("5"));
}

// Setting the exercise number to 0 from outside restarts the numbering and nothing else: right
// answers and total time go on from where they were.
void TestSeriesEngine::startWindowResetRenumbersTheNextExercise()
{
    SeriesFixture f;
    startWithPattern13(f);
    answer35(f, 10);
    for (int n = 2; n <= 3; ++n) {
        avantiToPattern13(f);
        answer35(f, 10);
    }
    // Kept for comparison, to show that only the line of the renumbered exercise is written again.
    const QString line2 = f.line(2);

    // The start window becomes active while the series runs.
    f.state.intNumeroEsercizio = 0;
    f.queueExercise({ 7, 8, 1, 1 }, 14);
    pressAvanti(f);
    QCOMPARE(f.state.intNumeroEsercizio, qint16(1));
    QCOMPARE(f.display.counter(Counter::ExerciseNumber), QStringLiteral("1"));
    // The new question replaces the finished line of the first exercise and is not appended to it.
    QCOMPARE(f.line(1), QStringLiteral("                    7 k    8 h  =      da"));
    QCOMPARE(f.line(2), line2);

    f.screenKeys(QStringLiteral("780"));
    f.clock.now += 10;
    f.entry.TastoNumero(NumberKey::Verifica);
    // Three right answers from before and this one; likewise the total below is four times 10 s.
    QCOMPARE(f.series().intRisposteEsatte, qint16(4));
    QCOMPARE(f.display.counter(Counter::RightAnswers), QStringLiteral("4"));
    QCOMPARE(f.display.counter(Counter::TotalTime), QStringLiteral("40"));
    QVERIFY(f.line(1).endsWith(QStringLiteral("780  (sec.  10)")));
}

namespace {

// The ways an exercise can be left for the next one, as scripts of keys on
// pattern 13 ("3 k, 5 h" in h: 35, or the symbol h for 35): "r" the right
// answer, "w" a wrong one, "N" on the help offer, "I" for the intervention
// ("SI" on the help offer, "OK" on the intervention notice), "t" a digit
// typed and not checked, "c" a symbol chosen and not checked; then
// "Avanti" (the keyboard's A on the number keypad, the key on the symbol
// keypad).
void leaveExercise(SeriesFixture& f, const QString& script)
{
    // Read before the steps, because the closing Avanti also has to go to the keypad of the
    // exercise being left.
    const bool symbol = f.engine.kind() == S;
    // An empty script skips the loop and leaves the exercise untouched.
    for (QChar step : script) {
        switch (step.unicode()) {
        case u'r':
        case u'w':
            if (symbol) {
                // 1 is h, right for 35, and 0 is k, wrong.
                f.entry.TastoSimbolo(step == u'r' ? 1 : 0);
                f.entry.TastoSimbolo(SymbolKey::Verifica);
            } else {
                f.screenKeys(step == u'r' ? QStringLiteral("35") : QStringLiteral("7"));
                f.entry.TastoNumero(NumberKey::Verifica);
            }
            break;
        case u'N':
            f.engine.Riprova();
            break;
        case u'I':
            f.engine.Intervieni();
            break;
        case u't':
            f.screenKeys(QStringLiteral("3"));
            break;
        case u'c':
            // On this keypad Avanti is enabled by a choice, so a script that leaves unchecked has
            // to choose something, right or wrong.
            f.entry.TastoSimbolo(2);
            break;
        default:
            // This returns from the helper only, before Avanti, so the line check of the calling
            // test also fails.
            QFAIL("unknown step");
        }
    }
    // Queued after the steps and just before Avanti, which draws it. On the 20th exercise nothing
    // draws it and it stays in the queue.
    queuePattern13(f);
    // On the number keypad the on-screen Avanti is disabled until a check, while the keyboard's A
    // works at once, so A serves all the number scripts.
    if (symbol)
        pressAvanti(f);
    else
        f.entry.numberKeypadKeyDown(0, { Qt::Key_A });
}

} // namespace

void TestSeriesEngine::seriesEndsAfter20HoweverEachIsLeft_data()
{
    QTest::addColumn<int>("trova");
    QTest::addColumn<QString>("script");
    // What the log line adds to its 41 characters of question.
    QTest::addColumn<QString>("ending");

    // The wrong answers, then the final answer ending in column 95, then what follows it.
    const auto ending = [](const QString& wrong, const QString& final, const QString& after) {
        // The blanks fill what is left of the 54 columns between the question and column 95. After
        // one wrong 7, 12 characters long, and with the answer 35, they are 54 - 12 - 2 = 40.
        return wrong + QString(95 - 41 - wrong.size() - final.size(), u' ') + final + after;
    };
    const QString unchecked = QStringLiteral("non verificato");
    // Ten blanks and the digit fill the field of 11, and "*" follows it.
    const QString wrong7 = QString(10, u' ') + QStringLiteral("7*");
    const QString wrongK = QString(10, u' ') + QStringLiteral("k*");
    // The clock is never moved in this test, so each time is 0. A blank marks the pupil's own
    // answer, "^" in the next text the program's.
    const QString right = QStringLiteral("  (sec.   0)");
    const QString given = QStringLiteral("^ (sec.   0)");
    QTest::newRow("number, right") << 1 << QStringLiteral("r") << ending({}, QStringLiteral("35"), right);
    QTest::newRow("number, SI after a wrong answer")
        << 1 << QStringLiteral("wI") << ending(wrong7, QStringLiteral("35"), given);
    // The third "N" opens the intervention notice, so the "I" after it stands for "OK" and not for
    // "SI".
    QTest::newRow("number, OK after three NO")
        << 1 << QStringLiteral("wNwNwNI") << ending(wrong7 + wrong7 + wrong7, QStringLiteral("35"), given);
    QTest::newRow("number, A before any key") << 1 << QString() << ending({}, unchecked, {});
    QTest::newRow("number, A on a digit not checked")
        << 1 << QStringLiteral("t") << ending({}, unchecked, {});
    QTest::newRow("number, A after a wrong answer and NO")
        << 1 << QStringLiteral("wN") << ending(wrong7, unchecked, {});
    QTest::newRow("symbol, right") << 2 << QStringLiteral("r") << ending({}, QStringLiteral("h"), right);
    QTest::newRow("symbol, SI after a wrong answer")
        << 2 << QStringLiteral("wI") << ending(wrongK, QStringLiteral("h"), given);
    QTest::newRow("symbol, Avanti on a symbol not checked")
        << 2 << QStringLiteral("c") << ending({}, unchecked, {});
    // The "c" is needed after "NO", because the new try starts with no symbol and Avanti has to be
    // enabled.
    QTest::newRow("symbol, Avanti after a wrong answer and NO")
        << 2 << QStringLiteral("wNc") << ending(wrongK, unchecked, {});
}

// A series has 20 exercises whichever way each was left: after the 20th
// the end notice, never an exercise 21, and 20 log lines, each with its
// last part.
void TestSeriesEngine::seriesEndsAfter20HoweverEachIsLeft()
{
    QFETCH(int, trova);
    QFETCH(QString, script);
    QFETCH(QString, ending);

    SeriesFixture f { qint16(trova) };
    startWithPattern13(f);
    // The same exercise is queued each time, so this one question fits all twenty lines.
    const QString question = f.line(1);
    for (int n = 1; n <= 20; ++n) {
        QCOMPARE(f.state.intNumeroEsercizio, qint16(n));
        QCOMPARE(f.display.counter(Counter::ExerciseNumber), QString::number(n));
        leaveExercise(f, script);
        // Compared only after leaving, because "non verificato" is written on the way out.
        QCOMPARE(f.line(n), question + ending);
        // After the 20th the end notice is in front, which is checked below.
        if (n < 20)
            QCOMPARE(f.display.activePanel(), trova == 1 ? Panel::NumberKeypad : Panel::SymbolKeypad);
    }
    QCOMPARE(f.state.intNumeroEsercizio, qint16(20));
    QCOMPARE(f.display.counter(Counter::ExerciseNumber), QStringLiteral("20"));
    QCOMPARE(f.display.activePanel(), Panel::EndNotice);
    QCOMPARE(f.line(21), QString());
    // The 21st exercise queued by the last "Avanti" was never drawn.
    QCOMPARE(f.random.remaining(), 5);

    // "Avanti" once more (the keyboard's A) changes nothing.
    f.engine.PreparaEsercizio();
    // A further request for an exercise is refused at 20: it neither counts on nor adds to the
    // finished line.
    QCOMPARE(f.state.intNumeroEsercizio, qint16(20));
    QCOMPARE(f.line(20), question + ending);
    QCOMPARE(f.display.activePanel(), Panel::EndNotice);

    // Uses the five draws left in the queue, four coefficients and a pattern, so nothing has to be
    // queued for this start.
    f.engine.NuovaSerie();
    QCOMPARE(f.state.intNumeroEsercizio, qint16(1));
    QCOMPARE(f.display.activePanel(), trova == 1 ? Panel::NumberKeypad : Panel::SymbolKeypad);
}

// The start window and the worksheet window set the find choice (and the
// draw) while the exercise window is open. The exercise on screen is still
// checked and closed on its own keypad: after its right answer none of its
// entry keys is left enabled, so it cannot be answered and counted again.
void TestSeriesEngine::findChoiceChangedDuringAnExerciseAppliesToTheNext_data()
{
    QTest::addColumn<int>("shownWith");
    QTest::addColumn<int>("changedTo");
    // The kind is passed as an int and turned back into ExerciseKind in the test.
    QTest::addColumn<int>("kind");
    QTest::newRow("symbol exercise, then find the number") << 2 << 1 << int(S);
    QTest::newRow("number exercise, then find the symbol") << 1 << 2 << int(N);
    QTest::newRow("number exercise, then number or symbol") << 1 << 3 << int(N);
}

void TestSeriesEngine::findChoiceChangedDuringAnExerciseAppliesToTheNext()
{
    QFETCH(int, shownWith);
    QFETCH(int, changedTo);
    QFETCH(int, kind);
    SeriesFixture f { qint16(shownWith) };
    f.queueExercise({ 3, 5, 1, 1 }, 13, ExerciseKind(kind));
    f.engine.startSeries();
    // Changed after the start, so the exercise in front was drawn under the old choice and must
    // keep its kind.
    f.state.intTrova = FindChoice(changedTo);
    // The random pick changes as well, as a new draw elsewhere would do; under choice 3 it must
    // not turn the open exercise into one of the other kind.
    f.state.intSceltaCasuale = RandomPick::Second;

    if (ExerciseKind(kind) == N) {
        f.screenKeys(QStringLiteral("35"));
        f.entry.TastoNumero(NumberKey::Verifica);
    } else {
        // Symbol 1 is h, the right one for 35.
        f.entry.TastoSimbolo(1);
        f.entry.TastoSimbolo(SymbolKey::Verifica);
    }
    QCOMPARE(f.series().intRisposteEsatte, qint16(1));
    const int lastEntryKey = ExerciseKind(kind) == N ? NumberKey::Verifica : SymbolKey::Verifica;
    // The keys from 0 to Verifica are the ones that enter or check an answer. If the new choice
    // were followed, the other keypad would be closed and these would stay enabled.
    for (int key = 0; key <= lastEntryKey; ++key)
        QVERIFY2(!f.display.keyEnabled(ExerciseKind(kind), key), qPrintable(QString::number(key)));
    QCOMPARE(f.engine.kind(), ExerciseKind(kind));
    QVERIFY(f.line(1).endsWith(QLatin1String(" (sec.   0)")));
    // A second time in the line would mean that the exercise was closed twice.
    QCOMPARE(f.line(1).count(QLatin1String("(sec.")), 1);
}

// The program's answer completes the exercise whether it came from "SI" or
// from "OK" after the third "NO": keyboard digits, the comma and the delete
// keys typed on the closed keypad (the focus is on "Avanti") change nothing,
// and "Verifica" stays disabled.
void TestSeriesEngine::afterTheInterventionTheKeyboardNoLongerEdits_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("wrongAnswers");
    // The expected counts include the intervention: one wrong answer and one more make 2, three
    // and one more make 4.
    QTest::newRow("SI after the first wrong answer") << 0 << 2;
    QTest::newRow("OK after the third NO") << 3 << 4;
}

void TestSeriesEngine::afterTheInterventionTheKeyboardNoLongerEdits()
{
    QFETCH(int, refusals);
    QFETCH(int, wrongAnswers);
    SeriesFixture f;
    f.queueExercise({ 3, 5, 1, 1 }, 13);
    f.engine.startSeries();
    f.screenKeys(QStringLiteral("7"));
    f.entry.TastoNumero(NumberKey::Verifica);
    for (int no = 0; no < refusals; ++no) {
        f.engine.Riprova();
        // The first two "NO" give the keypad back and a new wrong answer is needed to go on; the
        // third opens the notice, where nothing can be typed.
        if (no < 2) {
            f.screenKeys(QStringLiteral("7"));
            f.entry.TastoNumero(NumberKey::Verifica);
        }
    }
    f.engine.Intervieni();
    // Taken after the intervention, so that any later change can only come from the keys below.
    const QString line = f.line(1);
    const QString answer = f.series().strRispostaAlunno;

    // A digit or a comma accepted here would change the stored answer of an exercise that is
    // already logged.
    f.keyboardKeys(QStringLiteral("35,"), NumberKey::Avanti);
    f.entry.numberKeypadKeyDown(NumberKey::Avanti, { Qt::Key_Backspace });
    QCOMPARE(f.series().strRispostaAlunno, answer);
    QVERIFY(!f.display.keyEnabled(N, NumberKey::Verifica));
    QVERIFY(!f.display.keyEnabled(N, NumberKey::Cancella));
    QCOMPARE(f.line(1), line);
    // Still the count from the intervention: the keys were not taken for another try.
    QCOMPARE(f.series().intRisposteErrate, qint16(wrongAnswers));
}

// The worksheet window generates its lines into the same exercise record
// while an exercise may be on screen: the exercise is still checked,
// corrected and logged with its own answer, aligned as ever to end in
// column 95.
void TestSeriesEngine::aWorksheetMadeDuringAnExerciseLeavesItsAnswer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rightAnswer");
    QTest::addColumn<QString>("answer");
    QTest::newRow("number, intervention") << int(N) << false << QStringLiteral("35");
    // The symbol keeps its blanks, as the correction shows it; the log line holds it without them.
    QTest::newRow("symbol, intervention") << int(S) << false << QStringLiteral(" h ");
    QTest::newRow("number, right answer") << int(N) << true << QStringLiteral("35");
    QTest::newRow("symbol, right answer") << int(S) << true << QStringLiteral(" h ");
}

void TestSeriesEngine::aWorksheetMadeDuringAnExerciseLeavesItsAnswer()
{
    QFETCH(int, kind);
    QFETCH(bool, rightAnswer);
    QFETCH(QString, answer);
    SeriesFixture f { qint16(ExerciseKind(kind) == N ? 1 : 2) };
    f.queueExercise({ 3, 5, 1, 1 }, 13, ExerciseKind(kind));
    f.engine.startSeries();
    // These three fields are overwritten the way a worksheet would do it. They are longer than, or
    // different from, the exercise's own, so using them would give a wrong verdict, a wrong
    // correction or a line out of alignment.
    f.state.strComposizione = QStringLiteral("12 k    15 h    11 da    17 u  ");
    f.state.strRisultato = QStringLiteral("1.234.567");
    f.state.strSimboloRisultato = QStringLiteral(" da");

    if (ExerciseKind(kind) == N) {
        // 7 is wrong for 35, and in the branch below symbol 0, k, is wrong for h.
        f.screenKeys(rightAnswer ? answer : QStringLiteral("7"));
        f.entry.TastoNumero(NumberKey::Verifica);
    } else {
        f.entry.TastoSimbolo(rightAnswer ? 1 : 0);
        f.entry.TastoSimbolo(SymbolKey::Verifica);
    }
    QCOMPARE(f.display.resultWord, rightAnswer ? QStringLiteral("Esatto") : QStringLiteral("Errato"));
    if (!rightAnswer) {
        f.engine.Intervieni();
        // The correction has to come from the exercise on screen, not from the 1.234.567 or da now
        // in the state.
        QCOMPARE(f.display.correction(ExerciseKind(kind)), answer);
    }
    // A blank or "^" follows the answer directly, so the mark falls in column 96 whatever the
    // length of the answer.
    const QString logged = answer.trimmed() + (rightAnswer ? QLatin1Char(' ') : QLatin1Char('^'))
        + QStringLiteral(" (sec.   0)");
    QVERIFY2(f.line(1).endsWith(logged), qPrintable(f.line(1)));
    // The ending alone would also match a shifted line, so the length is checked too: 95 columns
    // up to the answer, then the mark and 11 characters of time, 107 in all.
    QCOMPARE(f.line(1).size(), 95 + logged.size() - answer.trimmed().size());
}

QTEST_APPLESS_MAIN(TestSeriesEngine)
#include "test_series_engine.moc"
