// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mixing_random_source.h"

#include <QSet>
#include <QTest>

// Checks the range and spread of the numbers drawn, and that reseeding depends both on the seed
// and on what came before.
class TestMixingRandomSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsStayInTheUnitInterval();
    void reseedWithinOneClockTickStillMovesOn();
    void reseedDependsOnTheSeed();
};

void TestMixingRandomSource::drawsStayInTheUnitInterval()
{
    MixingRandomSource random(1);
    double lowest = 1.0;
    double highest = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double r = random.next();
        QVERIFY(r >= 0.0 && r < 1.0);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // With an even spread, about 100 of the 100000 draws fall below 0.001 and as many above 0.999.
    QVERIFY(lowest < 0.001);
    QVERIFY(highest > 0.999);
}

void TestMixingRandomSource::reseedWithinOneClockTickStillMovesOn()
{
    // A worksheet reseeds thirty times with the same clock reading.
    MixingRandomSource random(42);
    QSet<double> firstDraws;
    for (int i = 0; i < 30; ++i) {
        random.reseed(36000.25f);
        firstDraws.insert(random.next());
    }
    // The set keeps equal draws once, so 30 entries mean that no two reseeds gave the same first
    // draw.
    QCOMPARE(firstDraws.size(), 30);
}

void TestMixingRandomSource::reseedDependsOnTheSeed()
{
    MixingRandomSource a(7);
    MixingRandomSource b(7);
    a.reseed(100.0f);
    b.reseed(100.5f);
    // Both start from 7, so only the reseed values can part them.
    QVERIFY(a.next() != b.next());
}

QTEST_APPLESS_MAIN(TestMixingRandomSource)
#include "test_mixing_random_source.moc"
