// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"
#include "ui/spoken_form.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSpokenForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spokenForm_data();
    void spokenForm();
};

void TestSpokenForm::spokenForm_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("comma key") << u","_s << u"virgola"_s;
    QTest::newRow("comma among blanks") << u" , "_s << u"virgola"_s;
    QTest::newRow("empty answer field") << u"?"_s << u"risposta vuota"_s;
    QTest::newRow("question mark in a sentence") << u"Ti aiuto ?"_s << u"Ti aiuto ?"_s;
    QTest::newRow("left arrow") << kArrowLeft << u"freccia a sinistra"_s;
    QTest::newRow("down arrow") << kArrowDown << u"freccia in giù"_s;
    QTest::newRow("spaced small letters") << u"C h i u d i"_s << u"Chiudi"_s;
    QTest::newRow("spaced capitals") << u"C H I U D I"_s << u"CHIUDI"_s;
    QTest::newRow("two spaced words") << u"E S E R C I Z I   E S E G U I T I "_s << u"ESERCIZI ESEGUITI"_s;
    QTest::newRow("symbol with its blanks") << u" k "_s << u"k"_s;
    QTest::newRow("two-letter symbol") << u" da"_s << u"da"_s;
    QTest::newRow("blank symbol of a three-symbol system") << u"    "_s << u"vuoto"_s;
    QTest::newRow("no caption") << QString() << u"vuoto"_s;
    QTest::newRow("plain word") << u"Verifica"_s << u"Verifica"_s;
    QTest::newRow("digit key") << u"7"_s << u"7"_s;
    QTest::newRow("words with a double blank") << u" NUMERO O  SIMBOLO "_s << u"NUMERO O SIMBOLO"_s;
    QTest::newRow("one-letter symbols stay apart") << u" u     d   c   m "_s << u"u d c m"_s;
    QTest::newRow("symbols in place order") << u" k     h   da  u "_s << u"k h da u"_s;
    QTest::newRow("composition") << u" 3 k    5 h    1 da   7 u "_s << u"3 k 5 h 1 da 7 u"_s;
    QTest::newRow("number with separators") << u"3.517,04"_s << u"3.517,04"_s;
}

void TestSpokenForm::spokenForm()
{
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(::spokenForm(caption), spoken);
}

QTEST_GUILESS_MAIN(TestSpokenForm)
#include "test_spoken_form.moc"
