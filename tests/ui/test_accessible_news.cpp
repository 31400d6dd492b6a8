// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise_window.h"

#include "exercise_window_fixture.h"
#include "gui_test_main.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

// What the exercise window tells a pupil who listens with a screen reader
// (held by the focused key as its description, and shown as a notification
// where the focus stays), and what it reports as showing.

namespace {

QString accessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : u"<no accessible interface>"_s;
}

void type(QWidget* window, const QString& keys)
{
    for (QChar c : keys)
        QTest::keyClick(window->windowHandle(), c == u'\r' ? Qt::Key_Return : Qt::Key(c.toUpper().unicode()));
    QCoreApplication::processEvents();
}

} // namespace

class TestAccessibleNews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachActionIsSpoken_data();
    void eachActionIsSpoken();
    void windowIsNamedAndReportsOnlyWhatShows();
    void questionIsSaidAgainBackInFront();
    void newsWhereTheFocusComesBack();
};

void TestAccessibleNews::eachActionIsSpoken_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("news");
    QTest::addColumn<bool>("focusStays");

    const QString question = u"3 migliaia, 5 centinaia, 1 decina e 7 unità: trova il numero, in unità"_s;
    QTest::newRow("the first exercise") << QString() << question << true;
    QTest::newRow("a digit, the focus on Verifica") << u"3"_s << u"risposta 3 unità"_s << false;
    QTest::newRow("a second digit") << u"35"_s << u"risposta 35 unità"_s << true;
    QTest::newRow("a digit on a full answer") << u"1234567"_s << u"risposta completa"_s << true;
    QTest::newRow("a wrong answer checked") << u"1\r"_s << u"Errato. Ti aiuto ? SI, NO"_s << false;
    QTest::newRow("help refused: the question again") << u"1\r2\r"_s << question << false;
    QTest::newRow("help accepted: the program's answer")
        << u"1\r\r"_s << u"Intervengo io: 3 migliaia, 5 centinaia, 1 decina e 7 unità uguale 3.517 unità"_s
        << false;
    QTest::newRow("a right answer") << u"3517\r"_s << u"Esatto"_s << false;
    QTest::newRow("the next exercise at once") << u"3517\ra"_s << question << false;
}

void TestAccessibleNews::eachActionIsSpoken()
{
    QFETCH(QString, keys);
    QFETCH(QString, news);
    QFETCH(bool, focusStays);

    ExerciseWindowFixture f;
    f.queue({ 3, 5, 1, 7 }, 23);
    f.queue({ 3, 5, 1, 7 }, 23);
    f.open();
    QCoreApplication::processEvents();
    type(f.window, keys.chopped(qMin(1, keys.size())));
    const QString before = f.focusName();
    type(f.window, keys.right(1));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    // The news goes out one way only, so that it is said once: with the key
    // the focus moves to, or as a notification where the focus stays.
    auto* notification = f.find(u"spokenNews"_s);
    QVERIFY(notification);
    QCOMPARE(QAccessible::queryAccessibleInterface(notification)->role(), QAccessible::Notification);
    const bool stays = focusStays && !keys.isEmpty();
    if (stays)
        QCOMPARE(f.focusName(), before);
    QCOMPARE(accessibleText(focused, QAccessible::Description), stays ? QString() : news);
    QCOMPARE(notification->isVisible(), stays);
    if (stays)
        QCOMPARE(accessibleText(notification, QAccessible::Name), news);
    // Moving on with Space says the keys alone.
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != focused) {
        QCOMPARE(accessibleText(focused, QAccessible::Description), QString());
        QVERIFY(!notification->isVisible());
    }
}

void TestAccessibleNews::windowIsNamedAndReportsOnlyWhatShows()
{
    ExerciseWindowFixture f;
    f.open();
    QCOMPARE(accessibleText(f.window, QAccessible::Name),
        u"Componi i seguenti valori, Trova il numero, Usa i simboli ordinati, migliaia, centinaia, decine, unità"_s);
    QCOMPARE(
        QAccessible::queryAccessibleInterface(f.find(u"frmElaborazione"_s))->role(), QAccessible::StatusBar);
    for (const char* panel : { "FraSimboli", "fraAiuto", "fraIntervento", "fraAvviso" })
        QVERIFY2(
            QAccessible::queryAccessibleInterface(f.find(QLatin1String(panel)))->state().invisible, panel);
    QVERIFY(!QAccessible::queryAccessibleInterface(f.find(u"FraTastierino"_s))->state().invisible);
    QVERIFY(QAccessible::queryAccessibleInterface(f.find(u"fraSimbolo"_s))->state().invisible);
    QCOMPARE(f.panelInFront(), u"FraTastierino"_s);
    type(f.window, u"1\r"_s);
    QCOMPARE(f.panelInFront(), u"fraAiuto"_s);
    QVERIFY(QAccessible::queryAccessibleInterface(f.find(u"FraTastierino"_s))->state().invisible);
    QVERIFY(!QAccessible::queryAccessibleInterface(f.find(u"fraAiuto"_s))->state().invisible);
}

// Back from another window (the report), the question is said again, once,
// with the key that takes the focus or as a notification.
void TestAccessibleNews::questionIsSaidAgainBackInFront()
{
    ExerciseWindowFixture f;
    f.open();
    type(f.window, u"35"_s);
    QWidget report;
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    QApplication::setActiveWindow(&report);
    QTRY_VERIFY(!f.window->isActiveWindow());

    QApplication::setActiveWindow(f.window);
    QTRY_VERIFY(f.window->isActiveWindow());
    QCoreApplication::processEvents();
    const QString question = u"3 migliaia, 5 centinaia, 1 decina e 7 unità: trova il numero, in unità"_s;
    auto* notification = f.find(u"spokenNews"_s);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    const QString withKey = accessibleText(focused, QAccessible::Description);
    const QString shown
        = notification->isVisible() ? accessibleText(notification, QAccessible::Name) : QString();
    QCOMPARE(QStringList({ withKey, shown }).filter(question).size(), 1);
}

// "A" on the key "0" shows the next exercise: the keys are disabled and
// enabled again, and the focus leaves "0" and comes back to it within the
// action. A screen reader that catches up with the focus events late finds
// the focus where it was and says nothing of it, so the news goes out as
// the notification, and not with the key as well.
void TestAccessibleNews::newsWhereTheFocusComesBack()
{
    ExerciseWindowFixture f;
    f.queue({ 3, 5, 1, 7 }, 23);
    f.queue({ 4, 2, 6, 1 }, 23);
    f.open();
    QCoreApplication::processEvents();
    QCOMPARE(f.focusName(), u"Option2(0)"_s);
    type(f.window, u"a"_s);
    QCOMPARE(f.text(u"LblOperazione"_s), u"2"_s);
    QCOMPARE(f.focusName(), u"Option2(0)"_s);
    auto* notification = f.find(u"spokenNews"_s);
    QVERIFY(notification->isVisible());
    QCOMPARE(accessibleText(notification, QAccessible::Name),
        u"4 migliaia, 2 centinaia, 6 decine e 1 unità: trova il numero, in unità"_s);
    QCOMPARE(accessibleText(QApplication::focusWidget(), QAccessible::Description), QString());
}

COMPONI_GUI_TEST_MAIN(TestAccessibleNews)
#include "test_accessible_news.moc"
