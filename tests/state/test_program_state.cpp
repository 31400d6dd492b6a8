// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_state.h"

#include <QTest>

// Checks the starting values of ProgramState and that its accessors taking a place from 1 to 4
// reach the separately named numbered fields. Each test builds its own state, so their order does
// not matter.
class TestProgramState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsEmpty();
    void placeAccessorsReachTheNamedFields();
};

void TestProgramState::startsEmpty()
{
    const ProgramState s;
    QCOMPARE(s.intTrova, FindChoice::None);
    QCOMPARE(s.intOrdine, OrderChoice::None);
    QVERIFY(s.strTrova.isEmpty());
    QVERIFY(s.strUsaSimboli.isEmpty());
    QCOMPARE(s.intNumeroEsercizio, qint16(0));
    // Valid indexes run from 0 to 60.
    QCOMPARE(int(s.strEserciziEseguiti.size()), 61);
    for (const QString& line : s.strEserciziEseguiti)
        QVERIFY(line.isEmpty());
}

void TestProgramState::placeAccessorsReachTheNamedFields()
{
    ProgramState s;
    for (int place = 1; place <= 4; ++place) {
        // Every place gets a distinct value, 11 to 14 here, so a mixed-up place shows in the
        // comparisons.
        s.intCoeff(place) = qint16(10 + place);
        s.strCoeff(place) = QString::number(place);
        s.strSimbolo(place) = QString(place, QLatin1Char('x'));
    }
    QCOMPARE(s.intCoeff1, qint16(11));
    QCOMPARE(s.intCoeff4, qint16(14));
    QCOMPARE(s.strCoeff2, QStringLiteral("2"));
    QCOMPARE(s.strSimbolo3, QStringLiteral("xxx"));
    // The const view requires strSimbolo to be callable on a read-only state too.
    QCOMPARE(std::as_const(s).strSimbolo(4), QStringLiteral("xxxx"));
}

QTEST_APPLESS_MAIN(TestProgramState)
#include "test_program_state.moc"
