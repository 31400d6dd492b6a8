// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chime_file.h"
#include "platform/qt_sound_player.h"

#include <QAudioSink>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The header of a wave file: its format chunk and the header of a data
// chunk of dataBytes.
QByteArray waveHeader(quint16 format, quint16 bits, quint32 dataBytes)
{
    QByteArray header(44, '\0');
    char* h = header.data();
    std::memcpy(h, "RIFF", 4);
    qToLittleEndian<quint32>(36 + dataBytes, h + 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(format, h + 20);
    qToLittleEndian<quint16>(1, h + 22); // mono
    qToLittleEndian<quint32>(22050, h + 24);
    qToLittleEndian<quint32>(22050 * bits / 8, h + 28);
    qToLittleEndian<quint16>(bits / 8, h + 32);
    qToLittleEndian<quint16>(bits, h + 34);
    std::memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, h + 40);
    return header;
}

// The most resident memory this process has held, in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong() * 1024;
}

} // namespace

// This test runs with no sound server to talk to: the machine has no
// audio device as far as the player can tell.
class TestQtSoundPlayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chimeIsA16BitPcmWave();
    void chimeFileIsReadWhole();
    void missingFileStaysSilent();
    void everyPlayGoesToOneStreamWithoutSound();
    void refusedFileStaysSilent_data();
    void refusedFileStaysSilent();
};

void TestQtSoundPlayer::chimeIsA16BitPcmWave()
{
    QFile chime(QStringLiteral(COMPONI_CHIME));
    QVERIFY2(chime.open(QIODevice::ReadOnly), COMPONI_CHIME);
    const QByteArray header = chime.read(44);
    QCOMPARE(header.left(4), QByteArray("RIFF"));
    QCOMPARE(header.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 20), quint16(1)); // PCM
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 34), quint16(16)); // bits per sample
}

void TestQtSoundPlayer::chimeFileIsReadWhole()
{
    ChimeSound chime;
    QString error;
    QVERIFY2(readChimeFile(QStringLiteral(COMPONI_CHIME), chime, error), qPrintable(error));
    QCOMPARE(chime.sampleRate, 22050);
    QCOMPARE(chime.channels, 1);
    // The file holds a 44-byte header and the samples, nothing else.
    QCOMPARE(chime.samples.size() + 44, QFile(QStringLiteral(COMPONI_CHIME)).size());
    QVERIFY(QFile(QStringLiteral(COMPONI_CHIME)).size() < kMaxChimeFileBytes / 10);
}

void TestQtSoundPlayer::missingFileStaysSilent()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    QtSoundPlayer player;
    player.prepare(QStringLiteral("/nonexistent/positivo.wav"));
    player.play(QStringLiteral("/nonexistent/positivo.wav"));
    player.play(QStringLiteral("/nonexistent/positivo.wav"));
    QVERIFY(player.findChildren<QAudioSink*>().isEmpty());
}

void TestQtSoundPlayer::everyPlayGoesToOneStreamWithoutSound()
{
    // Nothing can be heard here; every right answer must still be taken
    // at once, and the chimes must not pile up.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    QtSoundPlayer player;
    player.prepare(QStringLiteral(COMPONI_CHIME));
    QCOMPARE(player.findChildren<QAudioSink*>().size(), 1);
    for (int answer = 1; answer <= 3; ++answer) {
        player.play(QStringLiteral(COMPONI_CHIME));
        QCOMPARE(player.findChildren<QAudioSink*>().size(), 1);
    }
}

void TestQtSoundPlayer::refusedFileStaysSilent_data()
{
    QTest::addColumn<QByteArray>("content");
    // Bytes of the file beyond its content, left as a hole: a sparse file.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    const QByteArray samples(2000, '\x10');
    QTest::newRow("1 GiB wave") << waveHeader(1, 16, 1 << 30) << qint64(44 + (1 << 30))
                                << QStringLiteral(
                                       "is 1073741868 bytes, more than the 1048576 a chime may take");
    QTest::newRow("1 MiB and a byte")
        << waveHeader(1, 16, kMaxChimeFileBytes - 43) << qint64(kMaxChimeFileBytes + 1)
        << QStringLiteral("more than the 1048576 a chime may take");
    QTest::newRow("8-bit wave") << waveHeader(1, 8, 2000) + samples << qint64(0)
                                << QStringLiteral("not 16-bit PCM");
    QTest::newRow("float wave") << waveHeader(3, 32, 2000) + samples << qint64(0)
                                << QStringLiteral("not 16-bit PCM");
    QTest::newRow("samples cut short")
        << waveHeader(1, 16, 20000) + samples << qint64(0) << QStringLiteral("runs past the end");
    QTest::newRow("not a wave") << QByteArray("ID3 and some sound of another kind") << qint64(0)
                                << QStringLiteral("no RIFF WAVE header");
}

void TestQtSoundPlayer::refusedFileStaysSilent()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("positivo.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    if (size)
        QVERIFY(file.resize(size));
    file.close();
    const qint64 residentBefore = peakResidentBytes();

    // The reason is logged once, at the series' start, and no answer plays.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^componi: the chime .*positivo.wav .*%1.*; no chime plays$")
                               .arg(QRegularExpression::escape(reason))));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^componi: ")));
    QtSoundPlayer player;
    player.prepare(path);
    for (int answer = 0; answer < 3; ++answer)
        player.play(path);
    QVERIFY(player.findChildren<QAudioSink*>().isEmpty());
    // Nothing of a large file is read.
    QVERIFY2(peakResidentBytes() - residentBefore < 8 * 1024 * 1024,
        qPrintable(QStringLiteral("the peak resident memory grew by %1 bytes")
                       .arg(peakResidentBytes() - residentBefore)));
}

QTEST_MAIN(TestQtSoundPlayer)
#include "test_qt_sound_player.moc"
