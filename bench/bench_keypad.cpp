// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_figures.h"
#include "exercise_window_setup.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSamples = 501;

// One key pressed and released as the keyboard delivers it: through the
// window to the widget that has the focus. QtTest processes the events
// that follow each, so the repaint of what the key changed is included.
void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(window->windowHandle(), key, modifiers);
    QTest::keyRelease(window->windowHandle(), key, modifiers);
}

// The same key given straight to the focused widget, with nothing
// processed after it: the handling of the key without any painting.
void handleKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyPress(focused, key, modifiers);
    QTest::keyRelease(focused, key, modifiers);
}

// For context: a bare button whose key down writes its caption into a
// bare label.
class CaptionToLabel final : public QObject {
public:
    explicit CaptionToLabel(QLabel* label)
        : m_label(label)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_label->setText(static_cast<QPushButton*>(watched)->text());
        return false;
    }

private:
    QLabel* m_label;
};

} // namespace

// One key on the number keypad of the exercise window, from the key event
// to the answer field showing the digit, against the same answer field
// given the same text change alone and repainted.
class BenchKeypad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keyToAnswerField_data();
    void keyToAnswerField();

private:
    QTemporaryDir m_workDir;
};

void BenchKeypad::initTestCase()
{
    QVERIFY(m_workDir.isValid());
    QDir::setCurrent(m_workDir.path());
}

void BenchKeypad::keyToAnswerField_data()
{
    QTest::addColumn<int>("focusedKey");
    QTest::addColumn<int>("key");

    // A switch or keyboard pupil chooses the screen key 3 that has the focus.
    QTest::newRow("Enter on the screen key 3") << 3 << int(Qt::Key_Return);
    // A keyboard pupil types the digit with the focus on any key; the focus
    // then moves on to "Verifica".
    QTest::newRow("keyboard digit 3") << 0 << int(Qt::Key_3);
}

void BenchKeypad::keyToAnswerField()
{
    QFETCH(int, focusedKey);
    QFETCH(int, key);
    const auto qtKey = Qt::Key(key);

    BenchExerciseWindow exercise;
    QVERIFY(exercise.open());
    QWidget* window = exercise.window.get();
    auto* button = window->findChild<QPushButton*>(QStringLiteral("Option2(%1)").arg(focusedKey));
    auto* field = window->findChild<QLabel*>(QStringLiteral("LblRisultato"));
    QVERIFY(button && field);
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);

    // After each key the answer is deleted again (Backspace) and the focus
    // put back on the key, outside the timing, so every key types the first
    // digit of an empty answer from the same key.
    int typed = 0;
    const auto timeKeys = [&](const std::function<void()>& oneKey) {
        return medianMilliseconds(kSamples, oneKey, [&] {
            typed += field->text() == u"3";
            pressKey(window, Qt::Key_Backspace);
            button->setFocus();
            QCoreApplication::processEvents();
        });
    };
    const double figure = timeKeys([&] { pressKey(window, qtKey); });
    const double handling = timeKeys([&] { handleKey(qtKey); });
    QCOMPARE(typed, 2 * (kSamples + 5));

    const QString shown = QStringLiteral("3");
    const double baseline = medianMilliseconds(
        kSamples,
        [&] {
            field->setText(shown);
            QCoreApplication::processEvents();
        },
        [&] {
            typed += field->text() == shown;
            field->clear();
            QCoreApplication::processEvents();
        });
    QCOMPARE(typed, 3 * (kSamples + 5));

    // For context, a bare window: its button ignoring the key, then writing
    // its caption into a label beside it.
    QWidget bare;
    auto* bareButton = new QPushButton(QStringLiteral("3"), &bare);
    auto* bareLabel = new QLabel(&bare);
    bareLabel->setGeometry(bareButton->sizeHint().width() + 10, 0, 100, bareButton->sizeHint().height());
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    QVERIFY(bareLabel->isVisible());
    QApplication::setActiveWindow(&bare);
    bareButton->setFocus();
    QCOMPARE(QApplication::focusWidget(), bareButton);
    const double bareKey = medianMilliseconds(kSamples, [&] { pressKey(&bare, qtKey); });

    CaptionToLabel writer(bareLabel);
    bareButton->installEventFilter(&writer);
    const double withLabel = medianMilliseconds(
        kSamples, [&] { pressKey(&bare, qtKey); },
        [&] {
            typed += bareLabel->text() == shown;
            bareLabel->clear();
            QCoreApplication::processEvents();
        });
    QCOMPARE(typed, 4 * (kSamples + 5));

    report({ QStringLiteral("number keypad, %1, to the answer field painted")
                 .arg(QString::fromUtf8(QTest::currentDataTag())),
        QStringLiteral("the answer field's text change alone"), figure, baseline, QStringLiteral("ms"), 1.5,
        0.15 });
    std::printf("BENCH   of which handling the key without painting %.3f ms; context: a bare QPushButton "
                "ignoring the key %.3f ms, writing its caption into a QLabel %.3f ms\n",
        handling, bareKey, withLabel);
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchKeypad bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_keypad.moc"
