// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"
#include "ui/author_contact.h"
#include "ui/twips.h"

#include "close_key_check.h"
#include "gui_test_main.h"

#include <QLabel>

using namespace Qt::StringLiterals;

class TestAboutWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheAuthorsAddresses();
    void closes_data();
    void closes();
};

void TestAboutWindow::showsTheAuthorsAddresses()
{
    AboutWindow about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.objectName(), u"frmAutore"_s);
    QCOMPARE(about.windowTitle(), u"Autore"_s);
    QCOMPARE(about.size(), twipsSize(6975, 3510));
    QCOMPARE(about.findChild<QLabel*>(u"Label1"_s)->text(), u"Sito dell'autore:"_s);
    QCOMPARE(about.findChild<QLabel*>(u"Label2"_s)->text(), kAuthorSite);
    QCOMPARE(about.findChild<QLabel*>(u"Label3"_s)->text(), u"Email:"_s);
    QCOMPARE(about.findChild<QLabel*>(u"Label4"_s)->text(), kAuthorEmail);
    QCOMPARE(about.findChild<QLabel*>(u"Label4"_s)->geometry(), twipsRect(180, 2310, 5955, 510));
    QCOMPARE(about.palette().color(QPalette::Window), QColor(192, 255, 255));

    // The window does not scale: it cannot be resized.
    about.resize(900, 700);
    QCOMPARE(about.size(), twipsSize(6975, 3510));
}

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
    checkClosesBy(new AboutWindow, how);
}

COMPONI_GUI_TEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
