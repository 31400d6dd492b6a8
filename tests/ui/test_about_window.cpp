// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"
#include "ui/twips.h"

#include "componi_version.h"

#include "close_key_check.h"
#include "gui_test_main.h"

#include <QFile>
#include <QLabel>

using namespace Qt::StringLiterals;

// Checks the about window twice over: once shown on the stack and read label by label, then once
// for each way of closing it, on a heap window handed to checkClosesBy().
class TestAboutWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsWhatTheProgramIs();
    void closes_data();
    void closes();
};

// The version, the licence and where the manual and the sources are, each
// caption beside its value and every text whole; no address that leads
// nowhere.
void TestAboutWindow::showsWhatTheProgramIs()
{
    AboutWindow about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.objectName(), u"frmAutore"_s);
    QCOMPARE(about.windowTitle(), u"Autore"_s);
    QCOMPARE(about.size(), twipsSize(6975, 3510));
    QCOMPARE(about.palette().color(QPalette::Window), QColor(192, 255, 255));
    const QList<std::pair<QString, QString>> lines {
        { u"Versione:"_s, QStringLiteral(COMPONI_VERSION) },
        { u"Licenza:"_s, u"GNU GPL 3 o successiva"_s },
        { u"Manuale:"_s, u"man componi, README"_s },
        { u"Sorgenti:"_s, u"forniti con il programma"_s },
    };
    for (int i = 0; i < lines.size(); ++i) {
        const auto* caption = about.findChild<QLabel*>(u"Label%1"_s.arg(2 * i + 1));
        const auto* value = about.findChild<QLabel*>(u"Label%1"_s.arg(2 * i + 2));
        QVERIFY(caption && value);
        QCOMPARE(caption->text(), lines[i].first);
        QCOMPARE(value->text(), lines[i].second);
        QCOMPARE(value->y(), caption->y());
        for (const QLabel* label : { caption, value }) {
            QVERIFY2(about.rect().contains(label->geometry()), qPrintable(label->text()));
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                qPrintable(label->text()));
        }
    }
    // Two labels for each line and no more, so a label added to the window without a line in the
    // table fails here.
    QCOMPARE(about.findChildren<QLabel*>().size(), 2 * lines.size());
    QCOMPARE(about.findChild<QLabel*>(u"Label4"_s)->palette().color(QPalette::WindowText), QColor(0, 0, 192));

    // The licence named is the one the sources carry.
    QFile licence(QStringLiteral(COMPONI_SOURCE_DIR "/COPYING"));
    // COPYING is read from the source folder compiled into the test, so that folder must still be
    // there when the test runs.
    QVERIFY(licence.open(QIODevice::ReadOnly));
    const QByteArray text = licence.readAll();
    QVERIFY(text.contains("GNU GENERAL PUBLIC LICENSE"));
    QVERIFY(text.contains("Version 3, 29 June 2007"));

    // The window does not scale: it cannot be resized.
    about.resize(900, 700);
    QCOMPARE(about.size(), twipsSize(6975, 3510));
}

// The words must be the ones checkClosesBy() compares. "close box" matches none of its branches
// and so reaches the last one, window->close().
void TestAboutWindow::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse on Chiudi") << u"mouse"_s;
    QTest::newRow("Space on Chiudi") << u"space"_s;
    QTest::newRow("Enter on Chiudi") << u"enter"_s;
    QTest::newRow("close box") << u"close box"_s;
}

void TestAboutWindow::closes()
{
    QFETCH(QString, how);
    // Nothing here deletes the window: checkClosesBy() waits for its QPointer to turn null, so
    // closing has to destroy the window as well as hide it.
    checkClosesBy(new AboutWindow, how);
}

COMPONI_GUI_TEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
