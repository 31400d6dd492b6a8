// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// main() for window tests: selects the offscreen platform when none is set,
// runs in a fresh temporary working folder (the levels file and PDFs land
// there), and fails the run when a message box that no test expects shows
// up: such a box is closed and reported, so a test never hangs on it.
#define COMPONI_GUI_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        QTemporaryDir workDir;                                                                               \
        QDir::setCurrent(workDir.path());                                                                    \
        bool unexpectedBox = false;                                                                          \
        QTimer watchdog;                                                                                     \
        QObject::connect(&watchdog, &QTimer::timeout, [&unexpectedBox] {                                     \
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {                 \
                qWarning("unexpected message box: %s", qPrintable(box->text()));                             \
                unexpectedBox = true;                                                                        \
                box->reject();                                                                               \
            }                                                                                                \
        });                                                                                                  \
        watchdog.start(200);                                                                                 \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        const int failures = QTest::qExec(&tc, argc, argv);                                                  \
        return failures != 0 || unexpectedBox ? 1 : 0;                                                       \
    }

// The same for tests that show and answer message boxes themselves: no
// watchdog closes them.
#define COMPONI_GUI_TEST_MAIN_WITH_MESSAGE_BOXES(TestObject)                                                 \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        QTemporaryDir workDir;                                                                               \
        QDir::setCurrent(workDir.path());                                                                    \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
