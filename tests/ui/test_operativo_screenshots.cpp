/*
 * Drives the exercise window into seven states by keystrokes and writes a picture of each. Every
 * data row gives the kind of exercise, the keys to send, whether to maximise and the panel
 * expected in front. The window is grabbed only after that panel is confirmed, so a wrong state
 * fails its row and leaves no new picture.
 */
#include "exercise_window_fixture.h"
#include "gui_test_main.h"

#include <QDir>

// Pictures of the exercise window in each panel state, into the build folder.
class TestOperativoScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_folder.mkpath(QStringLiteral("."))); }
    void exerciseWindow_data();
    void exerciseWindow();

private:
    QDir m_folder { QStringLiteral(COMPONI_SCREENSHOT_DIR) };
};

void TestOperativoScreenshots::exerciseWindow_data()
{
    QTest::addColumn<int>("trova");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("panel");
    QTest::newRow("operativo_tastierino") << 1 << "0," << false << "FraTastierino";
    QTest::newRow("operativo_simboli") << 2 << "" << false << "FraSimboli";
    QTest::newRow("operativo_aiuto") << 1 << "12V\r" << false << "fraAiuto";
    QTest::newRow("operativo_intervento") << 1 << "12V\rN\r12V\rN\r12V\rN\r" << false << "fraIntervento";
    QTest::newRow("operativo_avviso") << 1 << QString(19, u'A') + QStringLiteral("3517V\r") << false << "fraAvviso";
    QTest::newRow("operativo_esatto") << 1 << "3517V\r" << false << "FraTastierino";
    QTest::newRow("operativo_ingrandita") << 1 << "12V\rS\r" << true << "FraTastierino";
}

void TestOperativoScreenshots::exerciseWindow()
{
    QFETCH(int, trova);
    QFETCH(QString, keys);
    QFETCH(bool, maximised);
    QFETCH(QString, panel);
    ExerciseWindowFixture f { qint16(trova) };
    f.state.strTrova = trova == 1 ? QStringLiteral(" Trova il numero") : QStringLiteral(" Trova il simbolo");
    // Every exercise is "3 k 5 h 1 da 7 u" in u, or its symbol when the symbol is to be found.
    for (int n = 0; n < 21; ++n)
        f.queue({ 3, 5, 1, 7 }, trova == 1 ? 23 : 38);
    f.open();
    if (maximised) {
        f.window->showMaximized();
        QTRY_VERIFY(f.window->isMaximized());
    }
    // The Qt::Key values of digits, capitals and the comma equal their character codes, so 'V'
    // converts directly, while Return has a code of its own. The key strings must therefore hold
    // capitals, not small letters.
    for (QChar c : keys)
        QTest::keyClick(f.window->windowHandle(), c == u'\r' ? Qt::Key_Return : Qt::Key(c.unicode()));
    QCOMPARE(f.panelInFront(), panel);
    const QPixmap picture = f.window->grab();
    // The row's tag becomes the file name, as in operativo_aiuto.png, so tags must be unique and
    // fit for a file name.
    QVERIFY(picture.save(m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"))));
}

COMPONI_GUI_TEST_MAIN(TestOperativoScreenshots)
#include "test_operativo_screenshots.moc"
