#include "state/program_state.h"
#include "ui/frm_inizio.h"

#include "gui_test_main.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Saves a picture of each window in its main states into the build folder
// (screenshots/), to be laid beside the windows' layout tables.
class TestScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startWindow_data();
    void startWindow();
    void aboutWindow();

private:
    void save(QWidget* window, const QString& name);
    QDir m_folder { QStringLiteral(COMPONI_SCREENSHOT_DIR) };
};

void TestScreenshots::initTestCase() { QVERIFY(m_folder.mkpath(u"."_s)); }

void TestScreenshots::save(QWidget* window, const QString& name)
{
    const QPixmap picture = window->grab();
    QCOMPARE(picture.size(), window->size());
    QVERIFY(picture.save(m_folder.filePath(name + u".png"_s)));
}

void TestScreenshots::startWindow_data()
{
    QTest::addColumn<QByteArray>("levelsFile");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("waitForCurtains");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("inizio_tendine") << QByteArray() << QStringList() << false << false;
    QTest::newRow("inizio") << QByteArray() << QStringList() << true << false;
    QTest::newRow("inizio_scelte") << QByteArray() << QStringList { u"Option1(2)"_s, u"Option2(2)"_s } << true
                                   << false;
    QTest::newRow("inizio_livello2_2cifre") << QByteArray(" 2  2 \r\n") << QStringList() << true << false;
    QTest::newRow("inizio_livello3") << QByteArray(" 3  1 \r\n") << QStringList { u"Option1(0)"_s } << true
                                     << false;
    QTest::newRow("inizio_livello9") << QByteArray(" 9  1 \r\n") << QStringList() << true << false;
    QTest::newRow("inizio_ingrandita") << QByteArray() << QStringList { u"Option1(1)"_s } << true << true;
}

void TestScreenshots::startWindow()
{
    QFETCH(QByteArray, levelsFile);
    QFETCH(QStringList, clicks);
    QFETCH(bool, waitForCurtains);
    QFETCH(bool, maximised);

    const QString fileName = QCoreApplication::applicationName() + u".dat"_s;
    QFile::remove(fileName);
    if (!levelsFile.isEmpty()) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(levelsFile);
    }
    ProgramState state;
    QPointer<FrmInizio> window = new FrmInizio(state);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    if (maximised)
        window->showMaximized();
    if (waitForCurtains) {
        auto* timer = window->findChild<QTimer*>(u"timerTendine"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 10000);
    }
    for (const QString& name : std::as_const(clicks))
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    save(window, QString::fromLatin1(QTest::currentDataTag()));
    window->close();
    QTRY_VERIFY(window.isNull());
}

void TestScreenshots::aboutWindow()
{
    ProgramState state;
    QPointer<FrmInizio> start = new FrmInizio(state);
    start->setAttribute(Qt::WA_DeleteOnClose);
    start->show();
    QVERIFY(QTest::qWaitForWindowExposed(start));
    start->findChild<QAction*>(u"mnuAutore"_s)->trigger();
    QWidget* about = QApplication::activeModalWidget();
    QVERIFY(about);
    QCOMPARE(about->objectName(), u"frmAutore"_s);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    save(about, u"autore"_s);
    start->close();
    QTRY_VERIFY(start.isNull());
}

COMPONI_GUI_TEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
