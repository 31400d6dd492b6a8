// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/courier_font.h"

#include "fake_printer.h"

#include <QTest>

// Checks which font name CercaFontCourier returns for a printer's font list: each data row gives
// the list and the expected name, and the test puts the list on a fake printer as its one printer.
class TestCourierFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheFirstCourier_data();
    void findsTheFirstCourier();
};

void TestCourierFont::findsTheFirstCourier_data()
{
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("found");

    QTest::newRow("courier new only")
        << QStringList { QStringLiteral("Arial"), QStringLiteral("Courier New") }
        << QStringLiteral("Courier New");
    QTest::newRow("courier before courier new") << QStringList { QStringLiteral("Courier"),
        QStringLiteral("Courier New") } << QStringLiteral("Courier");
    // An empty name stands for no Courier found; another fixed-width font is no substitute.
    QTest::newRow("neither") << QStringList { QStringLiteral("Arial"), QStringLiteral("Liberation Mono") }
                             << QString();
    // These differ from a Courier name in case, a missing inner space and a trailing space, so a
    // looser comparison would find one and fail the row.
    QTest::newRow("case and spaces must match") << QStringList { QStringLiteral("courier new"),
        QStringLiteral("CourierNew"), QStringLiteral("Courier ") }
                                                << QString();
    QTest::newRow("no fonts at all") << QStringList {} << QString();
}

void TestCourierFont::findsTheFirstCourier()
{
    QFETCH(QStringList, fonts);
    QFETCH(QString, found);
    FakePrinter printer;
    printer.printers = { { QStringLiteral("P"), fonts } };
    QCOMPARE(CercaFontCourier(printer), found);
}

QTEST_APPLESS_MAIN(TestCourierFont)
#include "test_courier_font.moc"
