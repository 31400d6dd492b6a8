// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_printer_service.h"

#include "printing/courier_font.h"
#include "printing/report_print.h"
#include "state/program_state.h"

#include "recording_message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the printer with DejaVu Sans as the one available font, and checks that no Courier is
// offered and that a report ends in a message instead of a PDF. main() builds a private fontconfig
// set-up in a temporary folder and moves there before the tests run. The environment has to be
// complete before the application is created.
constexpr const char* kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

// A machine whose only font is a proportional one: fontconfig has no
// fixed-pitch face to stand in for Courier New or Courier.
class TestQtPrinterWithoutMonoFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void neitherCourierIsOffered();
    void reportShowsTheCourierMessage();
};

void TestQtPrinterWithoutMonoFont::initTestCase()
{
    // Without the font the link made in main() points nowhere. A skip in initTestCase() also skips
    // the tests that follow.
    if (!QFile::exists(QString::fromLatin1(kSansFont)))
        QSKIP("DejaVu Sans is not installed (package fonts-dejavu-core)");
}

void TestQtPrinterWithoutMonoFont::neitherCourierIsOffered()
{
    QtPrinterService printer;
    QVERIFY(printer.fonts().contains(QStringLiteral("DejaVu Sans")));
    QVERIFY(!printer.fonts().contains(QStringLiteral("Courier New")));
    QVERIFY(!printer.fonts().contains(QStringLiteral("Courier")));
    QCOMPARE(CercaFontCourier(printer), QString());
}

void TestQtPrinterWithoutMonoFont::reportShowsTheCourierMessage()
{
    QtPrinterService printer;
    ProgramState state;
    state.intNumeroEsercizio = 1;
    state.strEserciziEseguiti[1] = QStringLiteral("3 h 5 da = 350 u");
    RecordingMessageBox messages;
    StampaEsercizio(state, printer, messages);

    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(
        messages.messages[0].text, QStringLiteral("Devi installare il font Courier o il font Courier New"));
    // main() has moved into the temporary folder, which starts without PDFs, so one found here
    // would come from a print in this program.
    QVERIFY(QDir::current().entryList({ QStringLiteral("*.pdf") }).isEmpty());
}

// fontconfig reads its configuration once, so the one-font set-up is made
// before the application starts.
int main(int argc, char* argv[])
{
    // Declared before the application and so destroyed after it, which keeps the font and its
    // configuration in place while Qt may still read them.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("fonts"));
    QFile::link(QString::fromLatin1(kSansFont), folder.filePath(QStringLiteral("fonts/DejaVuSans.ttf")));
    QFile config(folder.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig>\n<dir>%1/fonts</dir>\n<cachedir>%1/cache</cachedir>\n</fontconfig>\n")
            .arg(folder.path())
            .toUtf8());
    // Closing flushes the text to disk before fontconfig reads it.
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
    // A platform set by the caller is kept; otherwise the test runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QDir::setCurrent(folder.path());
    TestQtPrinterWithoutMonoFont test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_qt_printer_without_mono_font.moc"
