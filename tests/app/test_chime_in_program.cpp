// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "fake_services.h"
#include "gui_test_main.h"
#include "platform/loaded_sound_player.h"
#include "private_pulse_server.h"
#include "started_program.h"
#include "state/program_state.h"
#include "ui/exercise_window.h"
#include "ui/start_window.h"

#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

constexpr int kRate = PrivatePulseServer::kRecordingRate;

qsizetype samples(double seconds) { return qsizetype(seconds * kRate); }
double seconds(qsizetype samples) { return double(samples) / kRate; }

// The chime opens with a short C6, which nothing else in it plays: where
// that note rises, a chime starts, even over the fading G6 of the chime
// before. The note is measured on blocks of 20 ms, 5 ms apart.
constexpr double kFirstNote = 1046.5;
const qsizetype kBlock = samples(0.020);
const qsizetype kHop = samples(0.005);
// The note reaches about half of full scale; silence on a null sink is zero.
constexpr int kAudible = 2000;
// The longest a pupil may wait for the chime after the answer.
constexpr double kLatest = 0.2;
constexpr int kRecorderLatencyMs = 2000;

} // namespace

// The chime as a pupil hears it in the whole program: the windows as the
// program builds them, the sound module opened by the exercise window from
// the built modules' folder, the right answers typed on the keyboard, and what a
// sound server of the test's own plays recorded from its null sink.
class TestChimeInProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyRightAnswerIsHeard_data();
    void everyRightAnswerIsHeard();

private:
    // Where the chime that follows an answer given at `answer` is heard
    // first (the end of the first block that holds its first note), at most
    // `before` samples on; nothing when no chime starts there.
    std::optional<qsizetype> chimeStart(qsizetype answer, qsizetype before);

    PrivatePulseServer m_pulse;
};

void TestChimeInProgram::initTestCase()
{
    if (const QString why = m_pulse.start(); !why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no sound server of our own can run here: ") + why));
    // The recorder asks for a latency of two seconds, as a plain parec
    // does: without a client that asks for less, the null sink then mixes
    // two seconds at a time, and a chime's stream that is closed before the
    // sink comes to it is never heard.
    const QString recording = m_pulse.startRecording(kRecorderLatencyMs);
    QVERIFY2(recording.isEmpty(), qPrintable(recording));
    QVERIFY2(
        QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("positivo.wav"))),
        "the chime is not beside the test program");
}

void TestChimeInProgram::everyRightAnswerIsHeard_data()
{
    // The seconds from one right answer to the next.
    QTest::addColumn<QList<double>>("gaps");
    QTest::newRow("0.5 to 1 s apart") << QList<double> { 0.87, 0.5, 1.0, 0.6, 0.87, 0.75, 0.55, 0.9, 0.65,
        1.0, 0.5, 0.8, 0.7, 0.95, 0.6, 0.87 };
    QTest::newRow("every 0.5 s") << QList<double>(12, 0.5);
    QTest::newRow("0.87 s, one pause") << QList<double> { 0.87, 0.87, 0.87, 1.7, 0.87, 0.87, 0.87, 0.87 };
}

void TestChimeInProgram::everyRightAnswerIsHeard()
{
    QFETCH(QList<double>, gaps);

    ProgramState state;
    FakeServices fakes;
    LoadedSoundPlayer sound({ QStringLiteral(COMPONI_MODULE_DIR) });
    Program program(state, { fakes.random, fakes.clock, fakes.messages, sound, fakes.printer });
    ProgramWindows& windows = program.windows();
    StartWindow* start = windows.start();
    QVERIFY(waitForStartWindow(start));
    // "numero", "simboli ordinati", "Vai".
    for (const char* key : { "Option1(0)", "Option2(0)", "Option3(0)" })
        QTest::mouseClick(start->findChild<QPushButton*>(QLatin1String(key)), Qt::LeftButton);
    ExerciseWindow* window = windows.exercise();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QApplication::setActiveWindow(window);

    const auto press = [window](Qt::Key key) { QTest::keyClick(window->windowHandle(), key); };
    const auto typeAnswer = [&] {
        for (QChar c : window->series().strRispostaEsatta) {
            if (c == u',')
                press(Qt::Key_Comma);
            else if (c.isDigit())
                press(Qt::Key(Qt::Key_0 + c.digitValue()));
        }
        press(Qt::Key_V);
    };

    // The chime's stream is open before the first answer. Before it, the
    // recorder alone let the null sink mix two seconds ahead, which the
    // sink cannot take back as a sound card's server does (it rewinds for a
    // new stream): the pupil reads the first exercise for a few seconds, as
    // a pupil does, and the samples are timed from then on.
    QTRY_COMPARE(m_pulse.streams(), 1);
    QTest::qWait(kRecorderLatencyMs + 1000);
    m_pulse.retime();

    // When Enter on "Verifica" was pressed for each answer, on the
    // recording's clock.
    QList<double> answerTimes;
    typeAnswer();
    double next = m_pulse.clockSeconds() + 0.3;
    for (int answer = 0; answer <= gaps.size(); ++answer) {
        while (m_pulse.clockSeconds() < next)
            QTest::qWait(std::max(1, int(1000 * (next - m_pulse.clockSeconds()))));
        answerTimes.append(m_pulse.clockSeconds());
        press(Qt::Key_Return);
        QCOMPARE(window->series().intRisposteEsatte, qint16(answer + 1));
        if (answer < gaps.size()) {
            next = answerTimes.last() + gaps[answer];
            press(Qt::Key_A);
            typeAnswer();
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_pulse.recordedSamples() >= m_pulse.sampleAt(answerTimes.last() + 1.0), 10000);
    QList<qsizetype> answeredAt;
    for (double time : answerTimes)
        answeredAt.append(m_pulse.sampleAt(time));

    QString table;
    QTextStream out(&table);
    out << "\nanswer  time s  gap s  chime after ms  loudest sample in 0.2 s\n";
    int late = 0;
    for (int i = 0; i < answeredAt.size(); ++i) {
        const qsizetype at = answeredAt[i];
        const qsizetype until = i + 1 < answeredAt.size() ? answeredAt[i + 1] : at + samples(1.0);
        const std::optional<qsizetype> chime = chimeStart(at, until - at);
        const bool heard = chime && *chime - at <= samples(kLatest);
        if (!heard)
            ++late;
        out << QStringLiteral("%1  %2  %3  %4  %5%6\n")
                   .arg(i + 1, 6)
                   .arg(seconds(at - answeredAt.first()), 6, 'f', 2)
                   .arg(i ? QString::number(seconds(at - answeredAt[i - 1]), 'f', 2) : QStringLiteral("-"), 5)
                   .arg(chime ? QString::number(qRound(1000 * seconds(*chime - at))) : QStringLiteral("none"),
                       14)
                   .arg(m_pulse.peak(at, samples(kLatest)), 23)
                   .arg(heard ? QString() : QStringLiteral("  not heard in time"));
    }
    out.flush();
    qInfo("%s", qPrintable(table));
    QVERIFY2(late == 0,
        qPrintable(QStringLiteral("%1 of %2 right answers without a chime within %3 s")
                       .arg(late)
                       .arg(answeredAt.size())
                       .arg(kLatest)));
}

std::optional<qsizetype> TestChimeInProgram::chimeStart(qsizetype answer, qsizetype before)
{
    for (qsizetype block = answer; block + kBlock <= answer + before; block += kHop) {
        if (m_pulse.toneLevel(block, kBlock, kFirstNote) >= kAudible)
            return block + kBlock;
    }
    return std::nullopt;
}

COMPONI_GUI_TEST_MAIN(TestChimeInProgram)
#include "test_chime_in_program.moc"
