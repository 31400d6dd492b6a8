// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lettered_printer_service.h"
#include "app/program.h"
#include "app/scanning_control.h"
#include "exercise/unit_systems.h"
#include "platform/qt_printer_service.h"
#include "printing/worksheet_print.h"
#include "printing/worksheet_state.h"
#include "state/program_state.h"
#include "ui/auto_scanner.h"
#include "ui/controls.h"
#include "ui/exercise_window.h"
#include "ui/keyboard_input.h"
#include "ui/options_window.h"
#include "ui/program_look.h"
#include "ui/start_window.h"
#include "ui/worksheet_window.h"

#include "contrast_ratio.h"
#include "fake_services.h"
#include "gui_test_main.h"
#include "menu_entry.h"
#include "pdf_words.h"
#include "recording_message_box.h"
#include "started_program.h"
#include "switch_event.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include <memory>

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

namespace {

QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }
QString levelsFile() { return programName() + u".dat"_s; }
QString settingsFile() { return programName() + u".ini"_s; }

QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One run of the program on fakes, with the command line's scanning pace.
struct Run {
    ProgramState state;
    FakeServices fakes { 20 };
    Program program;
    ScanningControl& scanning = program.scanning();
    ProgramWindows& windows = program.windows();

    explicit Run(std::optional<milliseconds> commandLine = std::nullopt)
        : program(state, fakes.windowServices(), commandLine)
    {
        if (!waitForStartWindow(windows.start()))
            qWarning("start window not shown");
        windows.start()->finishCurtains();
    }

    OptionsWindow* openOptions()
    {
        clickMenuEntry(windows.start(), u"mnuOpzioni"_s);
        OptionsWindow* options = windows.options();
        if (options && QTest::qWaitForWindowExposed(options))
            QApplication::setActiveWindow(options);
        return options;
    }

    // Space and Enter, as a switch user types them: " " and "\r".
    static void type(const QString& keys)
    {
        for (const QChar key : keys) {
            QWidget* window = QApplication::activeWindow();
            QVERIFY(window);
            QTest::keyClick(window->windowHandle(), key == u'\r' ? Qt::Key_Return : Qt::Key_Space);
        }
    }

    QString startText(const QString& name) const
    {
        const auto* label = windows.start()->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
};

// The words with a lower-case letter that a window shows (its title, its
// labels, keys and menu entries), but for the unit symbols.
QStringList lowerCaseShown(QWidget* window)
{
    QStringList texts { window->windowTitle() };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->window() == window)
            texts << label->text();
    }
    for (const QAbstractButton* key : window->findChildren<QAbstractButton*>()) {
        if (key->isVisible() && key->window() == window)
            texts << key->text();
    }
    for (const QMenuBar* menu : window->findChildren<QMenuBar*>()) {
        for (const QAction* entry : menu->actions())
            texts << entry->text();
    }
    QStringList lower;
    for (const QString& text : std::as_const(texts)) {
        for (const QString& word : text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts)) {
            if (word != word.toUpper() && !isUnitSymbol(word))
                lower << word;
        }
    }
    return lower;
}

// The fill and the text colour of a place of a window's picture: the fill
// is the colour most of its pixels have, the text the one that stands out
// most against it.
struct TextColours {
    QRgb fill = 0;
    QRgb text = 0;
};

TextColours textColours(const QImage& picture, const QRect& place)
{
    QHash<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    }
    TextColours colours;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(colours.fill))
            colours.fill = it.key();
    }
    colours.text = colours.fill;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (contrast(colours.fill, it.key()) > contrast(colours.fill, colours.text))
            colours.text = it.key();
    }
    return colours;
}

// The lowest contrasts of a window's texts, read off its picture: of a
// text against its fill (a label keeps its colour in a disabled frame), of
// a greyed text (a disabled key or menu entry) against its fill, and between
// a greyed text and the other texts on the same fill.
struct LowestContrasts {
    std::pair<QString, double> enabled { QString(), 21.0 };
    std::pair<QString, double> greyed { QString(), 21.0 };
    std::pair<QString, double> greyedFromEnabled { QString(), 21.0 };
};

LowestContrasts lowestTextContrasts(QWidget* window)
{
    const QImage picture = window->grab().toImage();
    struct Place {
        QString name;
        QRect rect;
        bool greyed;
    };
    QList<Place> places;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->window() == window && !label->text().trimmed().isEmpty())
            places.append(
                { label->objectName(), QRect(label->mapTo(window, QPoint(0, 0)), label->size()), false });
    }
    for (QAbstractButton* key : window->findChildren<QAbstractButton*>()) {
        if (key->isVisible() && key->window() == window && !key->text().trimmed().isEmpty())
            places.append({ key->objectName(),
                QRect(key->mapTo(window, QPoint(0, 0)), key->size()).marginsRemoved({ 3, 3, 3, 3 }),
                !key->isEnabled() });
    }
    for (QMenuBar* menu : window->findChildren<QMenuBar*>()) {
        for (QAction* entry : menu->actions())
            places.append({ entry->objectName(),
                menu->actionGeometry(entry).translated(menu->mapTo(window, QPoint(0, 0))),
                !entry->isEnabled() });
    }
    QHash<QRgb, QRgb> enabledTextOn;
    for (const Place& place : std::as_const(places)) {
        if (!place.greyed) {
            const TextColours colours = textColours(picture, place.rect);
            enabledTextOn.insert(colours.fill, colours.text);
        }
    }
    LowestContrasts lowest;
    const auto lower = [](std::pair<QString, double>& kept, const QString& name, double ratio) {
        if (ratio < kept.second)
            kept = { name, ratio };
    };
    for (const Place& place : std::as_const(places)) {
        const TextColours colours = textColours(picture, place.rect);
        const double ratio = contrast(colours.fill, colours.text);
        if (!place.greyed) {
            lower(lowest.enabled, place.name, ratio);
            continue;
        }
        lower(lowest.greyed, place.name, ratio);
        lower(lowest.greyedFromEnabled, place.name,
            contrast(colours.text, enabledTextOn.value(colours.fill, qRgb(0, 0, 0))));
    }
    return lowest;
}

// The face of a key as the picture shows it, just inside its edge.
QRgb faceOf(QWidget* window, const QWidget* key)
{
    const QImage picture = window->grab().toImage();
    return picture.pixel(key->mapTo(window, QPoint(WrappingButton::kEdge + 1, WrappingButton::kEdge + 1)));
}

void saveShot(QWidget* window, const QString& name)
{
    QDir().mkpath(QStringLiteral(COMPONI_SCREENSHOT_DIR));
    QVERIFY(window->grab().save(QStringLiteral(COMPONI_SCREENSHOT_DIR "/") + name + u".png"_s));
}

} // namespace

// The options window in the whole program: each choice applies at once to
// the windows and is kept for the next run.
class TestProgramOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void choicesApplyAtOnceAndHoldInTheNextRun();
    void commandLinePaceHoldsForItsRun();
    void walkingThroughChangesNothing();
    void oneChoiceKeepsWhatTheTeacherWrote();
    void theSwitchChangesThePaceItScansAt();
    void capitalsAndContrastShowAtOnceAndInTheNextRun_data();
    void capitalsAndContrastShowAtOnceAndInTheNextRun();
    void openExerciseRefitsAtOnce();
    void backToTheDesignedLookChangesNoPixel();
    void worksheetPrintsInCapitals();
};

void TestProgramOptions::init()
{
    QFile::remove(levelsFile());
    QFile::remove(settingsFile());
}

void TestProgramOptions::choicesApplyAtOnceAndHoldInTheNextRun()
{
    {
        Run run;
        QVERIFY(!run.scanning.scanner());
        QVERIFY(run.openOptions());
        // The seventh unit system, two digits, the chime off, full screen,
        // the letters and colours as they are, a step every 2 seconds; then
        // "Chiudi".
        Run::type(u"      \r \r \r \r\r\r    \r\r"_s);
        QTRY_VERIFY(!run.windows.options());

        QCOMPARE(readBytes(levelsFile()), QByteArray(" 7  2 \r\n"));
        QCOMPARE(
            readBytes(settingsFile()), QByteArray("[Opzioni]\nsuono=no\nschermo_intero=si\nscansione=2\n"));
        // The start window shows the new unit system and digits.
        QCOMPARE(run.windows.start()->windowTitle(), u"SISTEMA METRICO: composizione"_s);
        QCOMPARE(
            run.windows.start()->unitNames().simplified(), u"grammi, decigrammi, centigrammi, milligrammi"_s);
        QCOMPARE(run.startText(u"lblCifre"_s), u"2 cifre"_s);
        QCOMPARE(run.state.intCoeffMax, qint16(19));
        QTRY_VERIFY(run.windows.start()->isFullScreen());
        QCOMPARE(run.scanning.interval(), std::optional(milliseconds(2000)));
        QVERIFY(run.scanning.scanner());

        // A right answer is silent now, in an exercise window that opens full
        // screen. The scanner would step while the test types: it stops, for
        // this run only.
        run.scanning.choose(std::nullopt);
        QApplication::setActiveWindow(run.windows.start());
        Run::type(u"\r\r\r"_s);
        ExerciseWindow* exercise = run.windows.exercise();
        QVERIFY(exercise);
        QVERIFY(QTest::qWaitForWindowExposed(exercise));
        QApplication::setActiveWindow(exercise);
        QTRY_VERIFY(exercise->isFullScreen());
        const QString answer = QString(run.state.strRisultato).remove(u'.');
        for (const QChar c : answer)
            QTest::keyClick(
                exercise->windowHandle(), c == u',' ? Qt::Key_Comma : Qt::Key(Qt::Key_0 + c.digitValue()));
        QTest::keyClick(exercise->windowHandle(), Qt::Key_V);
        QTest::keyClick(exercise->windowHandle(), Qt::Key_Return);
        QCOMPARE(exercise->series().intRisposteEsatte, qint16(1));
        QCOMPARE(run.fakes.sound.played, QStringList());
    }
    // The next run starts as the last one was set up.
    Run next;
    QCOMPARE(next.state.intLivello, qint16(7));
    QCOMPARE(next.state.intCifre, qint16(2));
    QTRY_VERIFY(next.windows.start()->isFullScreen());
    QCOMPARE(next.scanning.interval(), std::optional(milliseconds(2000)));
    QVERIFY(next.scanning.scanner());
    QCOMPARE(readBytes(settingsFile()), QByteArray("[Opzioni]\nsuono=no\nschermo_intero=si\nscansione=2\n"));
}

// A pace given on the command line holds over the stored one, and is not
// stored when another choice is made; a scanning choice replaces it.
void TestProgramOptions::commandLinePaceHoldsForItsRun()
{
    writeBytes(settingsFile(), "[Opzioni]\nscansione=3\n");
    Run run(milliseconds(1000));
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(1000)));
    QVERIFY(run.openOptions());
    OptionsWindow* options = run.windows.options();
    QCOMPARE(options->findChild<QLabel*>(u"lblScansione"_s)->text(),
        u"Scansione automatica: un passo ogni 1 secondo, chiesta all'avvio per questa volta"_s);
    // The pace in force chosen again: it still holds for this run only.
    options->findChild<QWidget*>(u"optScansione(2)"_s)->setFocus();
    Run::type(u"\r"_s);
    QVERIFY(run.scanning.fromCommandLine());
    QVERIFY(!QFile::exists(settingsFile()) || readBytes(settingsFile()).contains("scansione=3"));
    QCOMPARE(options->findChild<QLabel*>(u"lblScansione"_s)->text(),
        u"Scansione automatica: un passo ogni 1 secondo, chiesta all'avvio per questa volta"_s);
    // The chime off.
    options->findChild<QWidget*>(u"optSuono(1)"_s)->setFocus();
    Run::type(u"\r"_s);
    QCOMPARE(readBytes(settingsFile()), QByteArray("[Opzioni]\nscansione=3\nsuono=no\n"));
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(1000)));
    // "Spenta": scanning stops now and is stored off. Back on the group the
    // pace was chosen in, the first Enter only ends the group's hold of the
    // Enter that chose there, as in every group of keys.
    options->findChild<QWidget*>(u"optScansione(0)"_s)->setFocus();
    Run::type(u"\r\r"_s);
    QCOMPARE(run.scanning.interval(), std::nullopt);
    QVERIFY(!run.scanning.scanner());
    QCOMPARE(readBytes(settingsFile()), QByteArray("[Opzioni]\nscansione=no\nsuono=no\n"));
}

// What the program writes on its standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
        : m_saved(::dup(STDERR_FILENO))
    {
        if (m_file.open())
            ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { take(); }
    QByteArray take()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    QTemporaryFile m_file;
    int m_saved;
};

// A settings file written by hand, with comments, a key the program does
// not know, Windows line ends and "sì": it is read as the teacher meant it,
// the unknown key is told of once on standard error, and one choice in
// "Opzioni" adds its own line and leaves every other byte as it was.
void TestProgramOptions::oneChoiceKeepsWhatTheTeacherWrote()
{
    const QByteArray teacher = "; Impostazioni della classe 3B\r\n"
                               "[Opzioni]\r\n"
                               "; il suono resta acceso\r\n"
                               "Suono = sì ; per la verifica\r\n"
                               "volume_registro=7\r\n"
                               "schermo_intero=no\r\n";
    writeBytes(settingsFile(), teacher);
    StandardErrorCapture standardError;
    Run run;
    QCOMPARE(standardError.take(),
        (programName() + u": "_s + settingsFile()
            + u", riga 5: \"volume_registro\" non è una scelta di questo programma: la riga resta com'è e non conta\n"_s)
            .toLocal8Bit());
    QVERIFY(run.openOptions());
    OptionsWindow* options = run.windows.options();
    QCOMPARE(options->findChild<QLabel*>(u"lblSuono"_s)->text(), u"Suono: acceso"_s);
    options->findChild<QWidget*>(u"optColori(1)"_s)->setFocus();
    Run::type(u"\r"_s);
    QCOMPARE(coloursShown(), Settings::Colours::HighContrast);
    QCOMPARE(readBytes(settingsFile()), teacher + "colori=contrasto\r\n");
    // The chime chosen off: its line changes, and only its value.
    options->findChild<QWidget*>(u"optSuono(1)"_s)->setFocus();
    Run::type(u"\r"_s);
    QCOMPARE(readBytes(settingsFile()),
        QByteArray(teacher).replace("Suono = sì ;", "Suono = no ;") + "colori=contrasto\r\n");
    QCOMPARE(
        QDir().entryList({ u"."_s + settingsFile() + u"*"_s }, QDir::Files | QDir::Hidden), QStringList());
}

// Enter on every choice in force, down to "Chiudi": no settings file is
// made and the levels file stays as it was; the chime still plays.
void TestProgramOptions::walkingThroughChangesNothing()
{
    Run run;
    const QByteArray levels = readBytes(levelsFile());
    QVERIFY(run.openOptions());
    Run::type(u"\r\r\r\r\r\r\r\r"_s);
    QTRY_VERIFY(!run.windows.options());
    QVERIFY(!QFile::exists(settingsFile()));
    QCOMPARE(readBytes(levelsFile()), levels);
    QVERIFY(!run.windows.start()->isFullScreen());
    QVERIFY(!run.scanning.scanner());
}

// With scanning on, the switch itself chooses another pace and then no
// scanning: the scanner that took the press makes way for one at the new
// pace, which passes the release on, and then for none.
void TestProgramOptions::theSwitchChangesThePaceItScansAt()
{
    Run run(milliseconds(1000));
    QVERIFY(run.openOptions());
    OptionsWindow* options = run.windows.options();
    options->findChild<QWidget*>(u"optScansione(4)"_s)->setFocus();
    sendSwitch(QEvent::KeyPress, Qt::Key_Return, false, 1000);
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(2000)));
    QVERIFY(run.scanning.scanner());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"cmdChiudi"_s);
    sendSwitch(QEvent::KeyRelease, Qt::Key_Return, false, 1100);
    QCOMPARE(readBytes(settingsFile()), QByteArray("[Opzioni]\nscansione=2\n"));

    // Back on the group the last press chose in, the first press only ends
    // the group's hold of that press, as in every group of keys.
    options->findChild<QWidget*>(u"optScansione(0)"_s)->setFocus();
    sendSwitch(QEvent::KeyPress, Qt::Key_Return, false, 2000);
    sendSwitch(QEvent::KeyRelease, Qt::Key_Return, false, 2100);
    QCOMPARE(run.scanning.interval(), std::optional(milliseconds(2000)));
    sendSwitch(QEvent::KeyPress, Qt::Key_Return, false, 3000);
    sendSwitch(QEvent::KeyRelease, Qt::Key_Return, false, 3100);
    QCOMPARE(run.scanning.interval(), std::nullopt);
    QVERIFY(!run.scanning.scanner());
    QCOMPARE(readBytes(settingsFile()), QByteArray("[Opzioni]\nscansione=no\n"));
    // Without scanning, Enter is a key again: on "Chiudi" it closes.
    QCOMPARE(QApplication::focusWidget()->objectName(), u"cmdChiudi"_s);
    QTest::keyClick(options->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!run.windows.options());
}

void TestProgramOptions::capitalsAndContrastShowAtOnceAndInTheNextRun_data()
{
    QTest::addColumn<bool>("capitals");
    QTest::addColumn<bool>("contrastChosen");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("stored");
    // From the options window's first key: Enter on the choices in force
    // down to the letters, then the choice.
    QTest::newRow("capitals") << true << false << u"\r\r\r\r \r"_s
                              << QByteArray("[Opzioni]\nlettere=maiuscole\n");
    QTest::newRow("high contrast") << false << true << u"\r\r\r\r\r \r"_s
                                   << QByteArray("[Opzioni]\ncolori=contrasto\n");
    QTest::newRow("both") << true << true << u"\r\r\r\r \r \r"_s
                          << QByteArray("[Opzioni]\nlettere=maiuscole\ncolori=contrasto\n");
}

// The choice shows at once on the windows open (the start window and the
// exercise window behind it), and from the start in the next run, in every
// window opened then; in capitals no word in lower case is left but the
// unit symbols, in high contrast every enabled text stands at least 7:1
// against its fill and the highlighted key at least 3:1 against a plain
// one; a greyed text (a disabled key, a disabled menu entry) is still read,
// at least 4.5:1 against its fill, and told from an enabled one, at least
// 3:1 from the enabled texts' colour.
void TestProgramOptions::capitalsAndContrastShowAtOnceAndInTheNextRun()
{
    QFETCH(bool, capitals);
    QFETCH(bool, contrastChosen);
    QFETCH(QString, keys);
    QFETCH(QByteArray, stored);
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    const auto check = [&](QWidget* window, const QString& picture) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        if (capitals)
            QCOMPARE(lowerCaseShown(window), QStringList());
        else
            QVERIFY(!lowerCaseShown(window).isEmpty());
        if (contrastChosen) {
            const LowestContrasts lowest = lowestTextContrasts(window);
            qInfo("%s: lowest text contrast %.2f:1 (%s), greyed %.2f:1 (%s), greyed from enabled %.2f:1 (%s)",
                qPrintable(picture), lowest.enabled.second, qPrintable(lowest.enabled.first),
                lowest.greyed.second, qPrintable(lowest.greyed.first), lowest.greyedFromEnabled.second,
                qPrintable(lowest.greyedFromEnabled.first));
            QVERIFY2(lowest.enabled.second >= 7.0, qPrintable(lowest.enabled.first));
            QVERIFY2(lowest.greyed.second >= 4.5, qPrintable(lowest.greyed.first));
            QVERIFY2(lowest.greyedFromEnabled.second >= 3.0, qPrintable(lowest.greyedFromEnabled.first));
        }
        saveShot(window, u"look_%1_%2"_s.arg(row, picture));
    };
    {
        Run run;
        QApplication::setActiveWindow(run.windows.start());
        Run::type(u"\r\r\r"_s);
        ExerciseWindow* exercise = run.windows.exercise();
        QVERIFY(exercise);
        QVERIFY(QTest::qWaitForWindowExposed(exercise));
        QVERIFY(!lowerCaseShown(exercise).isEmpty());
        exercise->close();
        QApplication::setActiveWindow(run.windows.start());
        QVERIFY(run.openOptions());
        Run::type(keys);
        QCOMPARE(readBytes(settingsFile()), stored);
        check(run.windows.options(), u"options"_s);
        if (contrastChosen) {
            // The highlight stands on the chosen key.
            OptionsWindow* options = run.windows.options();
            const QWidget* highlighted = QApplication::focusWidget();
            const QWidget* plain = options->findChild<QWidget*>(u"optSistema(5)"_s);
            QVERIFY(highlighted && plain && highlighted != plain);
            const double ratio = contrast(faceOf(options, highlighted), faceOf(options, plain));
            qInfo("highlighted key %s against a plain one: %.2f:1", qPrintable(highlighted->objectName()),
                ratio);
            QVERIFY(ratio >= 3.0);
        }
        check(run.windows.start(), u"start_at_once"_s);
    }
    // The next run: the start window, the exercise window and the worksheet window.
    Run next;
    check(next.windows.start(), u"start"_s);
    QApplication::setActiveWindow(next.windows.start());
    Run::type(u"\r\r\r"_s);
    ExerciseWindow* exercise = next.windows.exercise();
    QVERIFY(exercise);
    QApplication::setActiveWindow(exercise);
    check(exercise, u"exercise"_s);
    if (contrastChosen) {
        const QWidget* highlighted = QApplication::focusWidget();
        const QWidget* plain = exercise->findChild<QWidget*>(u"Option1(3)"_s);
        QVERIFY(highlighted && plain && highlighted != plain);
        const double ratio = contrast(faceOf(exercise, highlighted), faceOf(exercise, plain));
        qInfo("exercise window: highlighted key %s against a plain one: %.2f:1",
            qPrintable(highlighted->objectName()), ratio);
        QVERIFY(ratio >= 3.0);
    }
    exercise->close();
    QApplication::setActiveWindow(next.windows.start());
    clickMenuEntry(next.windows.start(), u"mnuSchede"_s);
    QTRY_VERIFY(next.windows.worksheets());
    check(next.windows.worksheets(), u"worksheets"_s);
}

// The one-line labels of a window whose text runs wider than the label, at
// the font it is drawn in, with the widths.
QStringList textsWiderThanTheirLabel(QWidget* window)
{
    QStringList wider;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().trimmed().isEmpty())
            continue;
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        if (width > label->width())
            wider << u"%1 \"%2\" %3 > %4"_s.arg(label->objectName(), label->text())
                         .arg(width)
                         .arg(label->width());
    }
    return wider;
}

// The fonts of the exercise window's bands, named.
QStringList bandFonts(const ExerciseWindow* exercise)
{
    QStringList fonts;
    for (const QString& name : { u"Label1"_s, u"Label2"_s }) {
        const auto* band = exercise->findChild<QLabel*>(name);
        fonts << name + u": "_s + (band ? band->text() + u" in "_s + band->font().toString() : u"none"_s);
    }
    return fonts;
}

// Capitals chosen while an exercise window is open, on the longest unit
// names: its bands and its question fit their labels at once, at the sizes
// an exercise window opened in capitals gives them; the letters as written
// again give back the sizes it had.
void TestProgramOptions::openExerciseRefitsAtOnce()
{
    writeBytes(levelsFile(), " 9  1 \r\n");
    Run run;
    QApplication::setActiveWindow(run.windows.start());
    Run::type(u"\r\r\r"_s);
    QPointer<ExerciseWindow> exercise = run.windows.exercise();
    QVERIFY(exercise);
    QVERIFY(QTest::qWaitForWindowExposed(exercise));
    const QStringList asWritten = bandFonts(exercise);
    QApplication::setActiveWindow(run.windows.start());
    QVERIFY(run.openOptions());
    Run::type(u"\r\r\r\r \r"_s);
    QCOMPARE(lettersShown(), Settings::Letters::Capitals);
    QCOMPARE(lowerCaseShown(exercise), QStringList());
    QCOMPARE(textsWiderThanTheirLabel(exercise), QStringList());
    const QStringList refitted = bandFonts(exercise);
    QVERIFY(refitted != asWritten);
    saveShot(exercise, u"look_capitals_refitted_exercise"_s);

    exercise->close();
    QTRY_VERIFY(exercise.isNull());
    run.windows.options()->close();
    QTRY_VERIFY(!run.windows.options());
    QApplication::setActiveWindow(run.windows.start());
    // The start window is back on "Numero": the first Enter only ends the
    // column's hold of the Enter that chose there before, as in every group
    // of keys; then the number, the order and "Vai".
    Run::type(u"\r\r\r\r"_s);
    exercise = run.windows.exercise();
    QVERIFY(exercise);
    QVERIFY(QTest::qWaitForWindowExposed(exercise));
    QCOMPARE(bandFonts(exercise), refitted);

    QApplication::setActiveWindow(run.windows.start());
    QVERIFY(run.openOptions());
    QTest::mouseClick(run.windows.options()->findChild<QPushButton*>(u"optLettere(0)"_s), Qt::LeftButton);
    QCOMPARE(bandFonts(exercise), asWritten);
}

// With capitals and high contrast chosen and then the letters as written
// and the peach colours again, the start window is what it was, pixel for
// pixel.
void TestProgramOptions::backToTheDesignedLookChangesNoPixel()
{
    Run run;
    QCoreApplication::processEvents();
    const QImage designed = run.windows.start()->grab().toImage();
    QVERIFY(run.openOptions());
    Run::type(u"\r\r\r\r \r \r"_s);
    QCOMPARE(lettersShown(), Settings::Letters::Capitals);
    QCOMPARE(coloursShown(), Settings::Colours::HighContrast);
    QCoreApplication::processEvents();
    QVERIFY(run.windows.start()->grab().toImage() != designed);
    OptionsWindow* options = run.windows.options();
    QTest::mouseClick(options->findChild<QPushButton*>(u"optLettere(0)"_s), Qt::LeftButton);
    QTest::mouseClick(options->findChild<QPushButton*>(u"optColori(0)"_s), Qt::LeftButton);
    QCOMPARE(lettersShown(), Settings::Letters::AsWritten);
    QCOMPARE(coloursShown(), Settings::Colours::Peach);
    options->close();
    QTRY_VERIFY(!run.windows.options());
    QApplication::setActiveWindow(run.windows.start());
    run.windows.start()->findChild<QWidget*>(u"Option1(0)"_s)->setFocus();
    QCoreApplication::processEvents();
    const QImage after = run.windows.start()->grab().toImage();
    if (after != designed) {
        designed.save(QStringLiteral(COMPONI_SCREENSHOT_DIR "/look_designed_before.png"));
        after.save(QStringLiteral(COMPONI_SCREENSHOT_DIR "/look_designed_after.png"));
    }
    QCOMPARE(after, designed);
    QVERIFY(readBytes(settingsFile()).endsWith("lettere=normali\ncolori=pesca\n"));
}

// A worksheet printed in capitals, read back from its PDF: the headings and
// every word in capitals, the unit symbols in their own case.
void TestProgramOptions::worksheetPrintsInCapitals()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    QtPrinterService pdf;
    LetteredPrinterService printer(pdf);
    printer.setCapitals(true);
    WorksheetState sheet;
    sheet.intNumeroOperazioni = 10;
    sheet.intCopiaScheda = WorksheetCopy::Pupil;
    for (int i = 1; i <= 10; ++i)
        sheet.strRigheStampa[size_t(i)] = u"%1)   3 h  5 da  1 u  = ........ u"_s.arg(i, 2);
    RecordingMessageBox messages;
    StampaScheda(sheet, printer, messages, u"Trova il numero"_s, u"Simboli ordinati"_s);
    const QString file = pdf.lastPdfFile();
    QDir::setCurrent(previous);
    QVERIFY(!file.isEmpty());
    QStringList words;
    for (const PdfWord& word : wordsOf(file))
        words << word.text;
    QVERIFY2(words.contains(u"TROVA"_s) && words.contains(u"SIMBOLI"_s) && words.contains(u"ORDINATI"_s),
        qPrintable(words.join(u' ')));
    QVERIFY(words.contains(u"da"_s) && words.contains(u"h"_s) && words.contains(u"u"_s));
    QStringList lower;
    for (const QString& word : std::as_const(words)) {
        if (word != word.toUpper() && !isUnitSymbol(word))
            lower << word;
    }
    QCOMPARE(lower, QStringList());
    QDir().mkpath(QStringLiteral(COMPONI_SCREENSHOT_DIR));
    const QString kept = QStringLiteral(COMPONI_SCREENSHOT_DIR "/look_capitals_worksheet.pdf");
    QFile::remove(kept);
    QVERIFY(QFile::copy(file, kept));
    QCOMPARE(QProcess::execute(u"pdftoppm"_s,
                 { u"-r"_s, u"60"_s, u"-png"_s, u"-singlefile"_s, kept,
                     QStringLiteral(COMPONI_SCREENSHOT_DIR "/look_capitals_worksheet") }),
        0);
}

COMPONI_GUI_TEST_MAIN(TestProgramOptions)
#include "test_program_options.moc"
