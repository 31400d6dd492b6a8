// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_window.h"

#include "gui_test_main.h"
#include "state/program_state.h"
#include "ui/window_platform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

// Lets a Settings value be a column of test data and be read back out of the QVariant a signal spy
// records.
Q_DECLARE_METATYPE(Settings)

namespace {

// The window over a state read from a levels file of `level` and `digits`.
struct Shown {
    // Declared before the window, so it is destroyed after it: the window writes the chosen level
    // and digits into this very object, as the tests check.
    ProgramState state;
    std::unique_ptr<OptionsWindow> window;

    // Levels and digit counts start at 1 and key indexes at 0, so level 11 is the key
    // optSistema(10) and 2 digits are optCifre(1).
    Shown(int level, int digits, const Settings& settings, bool fromCommandLine = false)
    {
        state.strNomeEseguibile = u"componi"_s;
        state.intLivello = qint16(level);
        state.intCifre = qint16(digits);
        window = std::make_unique<OptionsWindow>(state, settings, fromCommandLine);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("options window not shown");
        // Without an active window QApplication has no focus widget, and focused() would answer
        // "-" whatever the window had highlighted.
        QApplication::setActiveWindow(window.get());
    }

    // Null when no key has that name; eachChoiceIsTold() counts on this to find the end of a
    // group.
    QPushButton* key(const QString& name) const { return window->findChild<QPushButton*>(name); }
    // A missing label gives a text that names it, so the comparison fails with a readable message
    // instead of the test crashing on a null pointer.
    QString heading(const QString& name) const
    {
        const auto* label = window->findChild<QLabel*>(name);
        return label ? label->text() : u"<no %1>"_s.arg(name);
    }
    QString focused() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : u"-"_s;
    }
    // The key goes to the native window's handle rather than to one button, so Qt delivers it to
    // whatever holds the focus, as it would a real key press.
    void press(Qt::Key key) const { QTest::keyClick(window->windowHandle(), key); }
};

// A file that is missing or can't be opened reads as empty, which differs from every content the
// tests expect.
QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY here marks the running test as failed but returns only from this helper, so the
// caller goes on to its next picture.
void save(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral(COMPONI_SCREENSHOT_DIR));
    QVERIFY(window->grab().save(QStringLiteral(COMPONI_SCREENSHOT_DIR "/") + name));
}

} // namespace

// Most tests build a Shown of their own, act on it with keys and read back the focus, the
// headings, the state, the signals or the levels file. Nothing is carried from one to the next but
// that file, which init() removes.
class TestOptionsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void opensOnTheChoicesInForce_data();
    void opensOnTheChoicesInForce();
    void unitSystemAndDigitsGoToTheLevelsFile();
    void eachChoiceIsTold_data();
    void eachChoiceIsTold();
    void choosingTheSameChangesNothing();
    void keysAreNamedForAScreenReader();
    void everyTextIsShownWhole_data();
    void everyTextIsShownWhole();
    void spaceStaysInItsGroup();
    void closes_data();
    void closes();
    void layoutScales();
    void pictures();
};

// Qt Test calls this before each test function and before each row of its data, so a levels file
// found later was written by the running row itself.
void TestOptionsWindow::init() { QFile::remove(u"componi.dat"_s); }

void TestOptionsWindow::opensOnTheChoicesInForce_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("digits");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("fromCommandLine");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("headings");
    // The headings stand in the order in which opensOnTheChoicesInForce() collects them: units,
    // digits, sound, windows, scanning. Settings {} stands for sound on, normal windows and no
    // scanning.
    QTest::newRow("first run") << 1 << 1 << Settings {} << false << u"optSistema(0)"_s
                               << QStringList { u"Sistema di unità: unità, decimi, centesimi, millesimi"_s,
                                      u"Cifre di ogni coefficiente: 1 cifra"_s, u"Suono: acceso"_s,
                                      u"Finestre: normali"_s, u"Scansione automatica: spenta"_s };
    // The pace is held in milliseconds and shown in seconds with a decimal comma: 2500 becomes
    // "2,5 secondi".
    QTest::newRow("a metric system set up")
        << 11 << 2 << Settings { false, milliseconds(2500), true } << false << u"optSistema(10)"_s
        << QStringList { u"Sistema di unità: litri, decilitri, centilitri, millilitri"_s,
               u"Cifre di ogni coefficiente: 2 cifre"_s, u"Suono: spento"_s, u"Finestre: a schermo intero"_s,
               u"Scansione automatica: un passo ogni 2,5 secondi"_s };
    // The true in this row is what adds "chiesta all'avvio per questa volta" to the scanning
    // heading. The pace of 1000 ms also covers the singular, "1 secondo".
    QTest::newRow("the command line's pace")
        << 3 << 1 << Settings { true, milliseconds(1000), false } << true << u"optSistema(2)"_s
        << QStringList { u"Sistema di unità: migliaia, centinaia, decine, unità"_s,
               u"Cifre di ogni coefficiente: 1 cifra"_s, u"Suono: acceso"_s, u"Finestre: normali"_s,
               u"Scansione automatica: un passo ogni 1 secondo, chiesta all'avvio per questa volta"_s };
    // Written by hand into the levels file: no key is the choice in force.
    QTest::newRow("levels outside the keys")
        << 15 << 3 << Settings { true, milliseconds(1250), false } << false << u"optSistema(0)"_s
        << QStringList { u"Sistema di unità: numero 15"_s, u"Cifre di ogni coefficiente: 3 cifre"_s,
               u"Suono: acceso"_s, u"Finestre: normali"_s,
               u"Scansione automatica: un passo ogni 1,25 secondi"_s };
}

void TestOptionsWindow::opensOnTheChoicesInForce()
{
    QFETCH(int, level);
    QFETCH(int, digits);
    QFETCH(Settings, settings);
    QFETCH(bool, fromCommandLine);
    QFETCH(QString, focused);
    QFETCH(QStringList, headings);
    const Shown shown(level, digits, settings, fromCommandLine);
    QCOMPARE(shown.window->objectName(), u"frmOpzioni"_s);
    QCOMPARE(shown.window->windowTitle(), u"Opzioni"_s);
    QCOMPARE(shown.focused(), focused);
    QStringList shownHeadings;
    for (const QString& name :
        { u"lblSistema"_s, u"lblCifre"_s, u"lblSuono"_s, u"lblSchermo"_s, u"lblScansione"_s })
        shownHeadings << shown.heading(name);
    QCOMPARE(shownHeadings, headings);
}

// Enter on a unit system and on a digit count: the levels file holds them
// at once, in its own form, and the highlight goes on to the next group.
void TestOptionsWindow::unitSystemAndDigitsGoToTheLevelsFile()
{
    Shown shown(1, 1, Settings {});
    QSignalSpy levels(shown.window.get(), &OptionsWindow::levelsChanged);
    QSignalSpy settings(shown.window.get(), &OptionsWindow::settingsChanged);
    // Space only moves the highlight, here from key 0 to key 8. The level changes with the Return
    // that follows, to 8 + 1 = 9.
    for (int i = 0; i < 8; ++i)
        shown.press(Qt::Key_Space);
    QCOMPARE(shown.focused(), u"optSistema(8)"_s);
    shown.press(Qt::Key_Return);
    QCOMPARE(shown.state.intLivello, qint16(9));
    // The level and then the digits, each with a space before and after it, closed by a carriage
    // return and a line feed. The comparison is byte for byte, so the spacing counts.
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 9  1 \r\n"));
    QCOMPARE(shown.focused(), u"optCifre(0)"_s);
    QCOMPARE(
        shown.heading(u"lblSistema"_s), u"Sistema di unità: chilogrammi ettogrammi, decagrammi, grammi"_s);
    shown.press(Qt::Key_Space);
    shown.press(Qt::Key_Return);
    QCOMPARE(shown.state.intCifre, qint16(2));
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 9  2 \r\n"));
    QCOMPARE(shown.focused(), u"optSuono(0)"_s);
    // One signal for each Return; the nine presses of Space sent none. Units and digits are told
    // through levelsChanged alone, so the other spy must stay empty.
    QCOMPARE(levels.size(), 2);
    QCOMPARE(settings.size(), 0);
    // A click chooses as Enter does.
    QTest::mouseClick(shown.key(u"optSistema(4)"_s), Qt::LeftButton);
    QCOMPARE(shown.state.intLivello, qint16(5));
    QCOMPARE(readBytes(u"componi.dat"_s), QByteArray(" 5  2 \r\n"));
}

// Each row's inForce is Settings {} with one value changed, which shows that a choice leaves the
// others alone. The next key is 0 of the following group, its default choice; after scanning, the
// last group, it is "Chiudi".
void TestOptionsWindow::eachChoiceIsTold_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Settings>("inForce");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("next");
    QTest::newRow("chime off") << u"optSuono(1)"_s << Settings { false, std::nullopt, false } << u"lblSuono"_s
                               << u"Suono: spento"_s << u"optSchermo(0)"_s;
    QTest::newRow("full screen") << u"optSchermo(1)"_s << Settings { true, std::nullopt, true }
                                 << u"lblSchermo"_s << u"Finestre: a schermo intero"_s << u"optLettere(0)"_s;
    QTest::newRow("capitals") << u"optLettere(1)"_s
                              << Settings { true, std::nullopt, false, Settings::Letters::Capitals }
                              << u"lblLettere"_s << u"Lettere: maiuscole"_s << u"optColori(0)"_s;
    QTest::newRow("high contrast") << u"optColori(1)"_s
                                   << Settings { true, std::nullopt, false, Settings::Letters::AsWritten,
                                          Settings::Colours::HighContrast }
                                   << u"lblColori"_s << u"Colori: ad alto contrasto"_s
                                   << u"optScansione(0)"_s;
    // From key 1 on, optScansione(n) stands for n times 500 ms: key 1 is 500 ms and key 10 is 5000
    // ms. Key 0 is no scanning.
    QTest::newRow("shortest pace") << u"optScansione(1)"_s << Settings { true, milliseconds(500), false }
                                   << u"lblScansione"_s
                                   << u"Scansione automatica: un passo ogni 0,5 secondi"_s << u"cmdChiudi"_s;
    QTest::newRow("longest pace") << u"optScansione(10)"_s << Settings { true, milliseconds(5000), false }
                                  << u"lblScansione"_s << u"Scansione automatica: un passo ogni 5 secondi"_s
                                  << u"cmdChiudi"_s;
}

// Each choice is told to whoever applies it, shown in its group's heading
// and in every key's description, and the highlight goes on.
void TestOptionsWindow::eachChoiceIsTold()
{
    QFETCH(QString, key);
    QFETCH(Settings, inForce);
    QFETCH(QString, heading);
    QFETCH(QString, told);
    QFETCH(QString, next);
    Shown shown(1, 1, Settings {});
    QSignalSpy settings(shown.window.get(), &OptionsWindow::settingsChanged);
    shown.key(key)->setFocus();
    shown.press(Qt::Key_Return);
    QCOMPARE(settings.size(), 1);
    // The first signal's first argument, which carries the whole Settings and not just the value
    // that changed.
    QCOMPARE(settings.at(0).at(0).value<Settings>(), inForce);
    QCOMPARE(shown.heading(heading), told);
    QCOMPARE(shown.key(key)->accessibleDescription(), told);
    QCOMPARE(shown.focused(), next);
    // The mark goes from the key of the earlier choice to the chosen one.
    const QString group = key.left(key.indexOf(u'('));
    // Runs over the group's keys until key() finds none. For "optSuono(1)" the group is
    // "optSuono", and of its keys 0 and 1 only key 1 may begin with the mark.
    for (int i = 0; QPushButton* other = shown.key(u"%1(%2)"_s.arg(group).arg(i)); ++i)
        QCOMPARE(other->text().startsWith(u"\u2713 "_s), other == shown.key(key));
    // The levels file is not touched by these.
    QVERIFY(!QFile::exists(u"componi.dat"_s));
}

// Enter on every group's choice in force walks the window down to "Chiudi"
// and changes nothing.
void TestOptionsWindow::choosingTheSameChangesNothing()
{
    Shown shown(2, 1, Settings {});
    QSignalSpy levels(shown.window.get(), &OptionsWindow::levelsChanged);
    QSignalSpy settings(shown.window.get(), &OptionsWindow::settingsChanged);
    QStringList walked { shown.focused() };
    // Seven groups, one Return each: with the key focused at the start, the walk holds eight
    // names. It begins at optSistema(1) because the level is 2.
    for (int group = 0; group < 7; ++group) {
        shown.press(Qt::Key_Return);
        walked << shown.focused();
    }
    QCOMPARE(walked,
        (QStringList { u"optSistema(1)"_s, u"optCifre(0)"_s, u"optSuono(0)"_s, u"optSchermo(0)"_s,
            u"optLettere(0)"_s, u"optColori(0)"_s, u"optScansione(0)"_s, u"cmdChiudi"_s }));
    QCOMPARE(shown.state.intLivello, qint16(2));
    // A signal for an unchanged choice is allowed here, provided that it carries the settings
    // already in force. The as_const keeps the loop from detaching the spy's list.
    for (const QList<QVariant>& told : std::as_const(settings))
        QCOMPARE(told.at(0).value<Settings>(), Settings {});
}

void TestOptionsWindow::keysAreNamedForAScreenReader()
{
    const Shown shown(4, 1, Settings {});
    const QList<QPushButton*> keys = shown.window->findChildren<QPushButton*>();
    // One term per group from units to scanning, and the last 1 for "Chiudi": 34 keys in all. A
    // key added to the window must be added here too.
    QCOMPARE(keys.size(), 12 + 2 + 2 + 2 + 2 + 2 + 11 + 1);
    for (const QPushButton* key : keys) {
        QVERIFY2(!key->accessibleName().isEmpty(), qPrintable(key->objectName()));
        // "Chiudi" belongs to no group and so may lack a description; every other key needs one.
        QVERIFY2(key->objectName() == u"cmdChiudi" || !key->accessibleDescription().isEmpty(),
            qPrintable(key->objectName()));
    }
    QCOMPARE(shown.key(u"optSistema(4)"_s)->accessibleName(), u"ettometri, decametri, metri"_s);
    // The key of the choice in force bears the mark.
    QCOMPARE(shown.key(u"optSistema(3)"_s)->accessibleName(),
        u"\u2713 metri, decimetri, centimetri, millimetri"_s);
    // The description repeats the group's heading, so it tells the choice in force (level 4, key
    // 3) even on key 4, whose own name is another unit system.
    QCOMPARE(shown.key(u"optSistema(4)"_s)->accessibleDescription(),
        u"Sistema di unità: metri, decimetri, centimetri, millimetri"_s);
    QCOMPARE(shown.key(u"optScansione(3)"_s)->accessibleName(), u"1,5 secondi"_s);
    QCOMPARE(shown.key(u"optScansione(2)"_s)->accessibleName(), u"1 secondo"_s);
}

void TestOptionsWindow::everyTextIsShownWhole_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("digits");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("fromCommandLine");
    QTest::newRow("first run") << 1 << 1 << Settings {} << false;
    QTest::newRow("the longest texts") << 9 << 2 << Settings { false, milliseconds(1250), true } << true;
}

// No text is cut off: every label is tall enough for its text wrapped at its
// width, and every caption's words fit inside its key's edge, its lines
// inside its height.
void TestOptionsWindow::everyTextIsShownWhole()
{
    QFETCH(int, level);
    QFETCH(int, digits);
    QFETCH(Settings, settings);
    QFETCH(bool, fromCommandLine);
    const Shown shown(level, digits, settings, fromCommandLine);
    for (const QLabel* label : shown.window->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        // The height of 10000 leaves the text free to wrap into as many lines as it needs at the
        // label's width. The width is checked as well because a single word wider than the label
        // can't be wrapped and would stick out.
        const QRect needed
            = metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
        QVERIFY2(needed.height() <= label->height() && needed.width() <= label->width(),
            qPrintable(label->objectName() + u": "_s + label->text()));
    }
    // The edge and one pixel on each side.
    constexpr int margin = 2 * 3;
    for (const QPushButton* key : shown.window->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(key->font());
        const QString name = key->objectName() + u": "_s + key->text();
        // Wrapping breaks lines between words, so each word must fit the key's width by itself,
        // less the margin of 6: a key 100 pixels wide leaves 94 for its longest word.
        for (const QString& word : key->text().split(u' '))
            QVERIFY2(metrics.horizontalAdvance(word) <= key->width() - margin, qPrintable(name));
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, key->width() - margin, 10000), Qt::AlignCenter | Qt::TextWordWrap, key->text());
        QVERIFY2(needed.height() <= key->height() - margin, qPrintable(name));
    }
}

// Space goes round the keys of the group the highlight is in; digits and
// letters do nothing.
void TestOptionsWindow::spaceStaysInItsGroup()
{
    Shown shown(1, 1, Settings {});
    shown.key(u"optSuono(0)"_s)->setFocus();
    shown.press(Qt::Key_Space);
    QCOMPARE(shown.focused(), u"optSuono(1)"_s);
    // The group has two keys, so the second Space comes back round to the first instead of going
    // on to optSchermo(0).
    shown.press(Qt::Key_Space);
    QCOMPARE(shown.focused(), u"optSuono(0)"_s);
    for (const Qt::Key key : { Qt::Key_2, Qt::Key_S, Qt::Key_Right })
        shown.press(key);
    QCOMPARE(shown.focused(), u"optSuono(0)"_s);
    // The highlight has been on "spento" and back, yet the heading is unchanged: moving alone
    // chooses nothing.
    QCOMPARE(shown.heading(u"lblSuono"_s), u"Suono: acceso"_s);
}

void TestOptionsWindow::closes_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Chiudi") << false;
    QTest::newRow("Escape") << true;
}

void TestOptionsWindow::closes()
{
    QFETCH(bool, escape);
    Shown shown(1, 1, Settings {});
    QPushButton* close = shown.key(u"cmdChiudi"_s);
    QCOMPARE(close->text(), u"Chiudi"_s);
    close->setFocus();
    shown.press(escape ? Qt::Key_Escape : Qt::Key_Return);
    // The window is still looked at after it has closed, and Shown owns it, so it must not delete
    // itself on closing.
    QTRY_VERIFY(!shown.window->isVisible());
}

// Enlarged, every control keeps its place in proportion and its font.
void TestOptionsWindow::layoutScales()
{
    Shown shown(1, 1, Settings {});
    QPushButton* key = shown.key(u"optScansione(10)"_s);
    const QRect before = key->geometry();
    // The size the window opens with is taken as its design size, from which the factor of 1.5 is
    // reckoned.
    const QSize design = shown.window->size();
    const QFont font = key->font();
    shown.window->resize(design * 3 / 2);
    QTRY_COMPARE(shown.window->size(), design * 3 / 2);
    const QRect after = key->geometry();
    // One pixel either way is allowed for rounding: a left edge at 101 should come to 151.5, and
    // both 151 and 152 pass.
    QVERIFY(qAbs(after.left() - before.left() * 1.5) <= 1);
    QVERIFY(qAbs(after.top() - before.top() * 1.5) <= 1);
    QVERIFY(qAbs(after.width() - before.width() * 1.5) <= 1);
    QVERIFY(qAbs(after.height() - before.height() * 1.5) <= 1);
    QCOMPARE(key->font(), font);
    // Nothing stands outside the window, before or after.
    for (const QWidget* control : shown.window->findChildren<QWidget*>())
        QVERIFY2(shown.window->rect().contains(control->geometry()), qPrintable(control->objectName()));
}

// Each block closes its window before the next opens, since Shown is destroyed at the closing
// brace. These pictures are for looking at: the test checks only that they could be saved.
void TestOptionsWindow::pictures()
{
    {
        const Shown shown(1, 1, Settings {});
        save(shown.window.get(), u"options_window.png"_s);
    }
    {
        Shown shown(9, 2, Settings { false, milliseconds(2000), true });
        // Key 4 is the 2000 ms given above, so the picture shows the highlight on the choice in
        // force.
        shown.key(u"optScansione(4)"_s)->setFocus();
        save(shown.window.get(), u"options_window_set_up.png"_s);
    }
    {
        Shown shown(1, 1, Settings { true, milliseconds(1500), false }, true);
        shown.window->resize(shown.window->size() * 13 / 10);
        // Gives the event loop time to handle the resize before the window is grabbed.
        QTest::qWait(50);
        save(shown.window.get(), u"options_window_enlarged.png"_s);
    }
}

COMPONI_GUI_TEST_MAIN(TestOptionsWindow)
#include "test_options_window.moc"
