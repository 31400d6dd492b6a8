/*
 * Drives a worksheet window, with a fake printer behind it, through the clicks listed in a data
 * row, then grabs it and saves the picture under the row's tag. initTestCase makes the folder
 * before the rows run, since a save into a missing folder fails. The row without clicks shows the
 * window as it opens.
 */
#include "fake_printer.h"
#include "gui_test_main.h"
#include "worksheet_window_fixture.h"

#include <QDir>

using namespace Qt::StringLiterals;

// Saves a picture of the worksheet window fresh and with each copy shown
// into the build folder (screenshots/), to be laid beside its layout table.
class TestScreenshotsSchede : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void worksheetWindow_data();
    void worksheetWindow();

private:
    QDir m_folder { QStringLiteral(COMPONI_SCREENSHOT_DIR) };
};

void TestScreenshotsSchede::initTestCase() { QVERIFY(m_folder.mkpath(u"."_s)); }

void TestScreenshotsSchede::worksheetWindow_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("schede") << QStringList();
    QTest::newRow("schede_alunni") << QStringList { u"Option1(2)"_s, u"Option2(2)"_s,
        u"CmdVisualizzaSchedaAlunni"_s };
    QTest::newRow("schede_docenti") << QStringList { u"Option1(2)"_s, u"Option2(2)"_s,
        u"CmdVisualizzaSchedaDocenti"_s };
}

void TestScreenshotsSchede::worksheetWindow()
{
    QFETCH(QStringList, clicks);

    FakePrinter printer;
    WorksheetWindow w(printer);
    QVERIFY(w.show());
    for (const QString& name : std::as_const(clicks))
        w.click(w.get(name));
    const QPixmap picture = w.window->grab();
    // The picture's size is in device pixels, so this holds at a pixel ratio of 1.
    QCOMPARE(picture.size(), w.window->size());
    QVERIFY(picture.save(m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".png"_s)));
}

COMPONI_GUI_TEST_MAIN(TestScreenshotsSchede)
#include "test_screenshots_schede.moc"
