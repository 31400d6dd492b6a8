#include "ui/frm_stampa_esercizio_tre.h"

#include "state/program_state.h"
#include "ui/shared_printer_choice.h"

#include "fake_printer.h"
#include "gui_test_main.h"
#include "recording_message_box.h"

#include <QDir>
#include <QPointer>

// Saves a picture of the report window showing a series of twenty into the
// build folder (screenshots/), to be laid beside its layout table.
class TestScreenshotFrmStampaEsercizioTre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportOfTwenty();
};

void TestScreenshotFrmStampaEsercizioTre::reportOfTwenty()
{
    // Lines as the series log lays them out, with a wrong answer among them.
    ProgramState state;
    state.intNumeroEsercizio = 20;
    for (int i = 1; i <= 20; ++i) {
        const bool wrong = i % 7 == 0;
        state.strEserciziEseguiti[size_t(i)]
            = QStringLiteral("%1)  %2 h  %3 da  %4 u  = %5 u   %6   %7 sec.")
                  .arg(i, 2)
                  .arg(i % 9 + 1)
                  .arg((i * 3) % 10)
                  .arg((i * 7) % 10)
                  .arg((i % 9 + 1) * 100 + ((i * 3) % 10) * 10 + (i * 7) % 10, 5)
                  .arg(wrong ? QStringLiteral("Errato") : QStringLiteral("Esatto"))
                  .arg(i + 3, 3);
    }
    FakePrinter printer;
    RecordingMessageBox messages;
    SharedPrinterChoice choice(printer);
    QPointer<FrmStampaEsercizioTre> window = new FrmStampaEsercizioTre(state, printer, messages, choice);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QDir folder(QStringLiteral(COMPONI_SCREENSHOT_DIR));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QPixmap picture = window->grab();
    QCOMPARE(picture.size(), window->size());
    QVERIFY(picture.save(folder.filePath(QStringLiteral("stampa_esercizio.png"))));
    delete window.data();
}

COMPONI_GUI_TEST_MAIN(TestScreenshotFrmStampaEsercizioTre)
#include "test_screenshot_frm_stampa_esercizio_tre.moc"
