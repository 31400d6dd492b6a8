// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/exercise_window.h"

#include "exercise/exercise_choices.h"
#include "exercise/unit_systems.h"
#include "exercise_script.h"
#include "fake_clock.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"
#include "scripted_random_source.h"
#include "state/program_state.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The exercise window on the thousands system with fakes all round, opened
// as the start window opens it. Widgets are found by their names.
struct ExerciseWindowFixture {
    static inline const QString kUnitNames = QStringLiteral(" migliaia,    centinaia, decine, unità");

    ProgramState state;
    FakeClock clock;
    ScriptedRandomSource random;
    RecordingMessageBox messages;
    RecordingSoundPlayer sound;
    QPointer<ExerciseWindow> window;
    // The start window's unit names, which the order band shows.
    QString unitNames = kUnitNames;

    explicit ExerciseWindowFixture(qint16 trova = 1, qint16 ordine = 1)
    {
        useThousandsSystem(state);
        state.intTrova = FindChoice(trova);
        state.intOrdine = OrderChoice(ordine);
        state.strTrova = QStringLiteral(" Trova il numero");
        state.strUsaSimboli = QStringLiteral(" Usa i simboli ordinati");
    }
    ~ExerciseWindowFixture() { delete window; }
    ExerciseWindowFixture(const ExerciseWindowFixture&) = delete;
    ExerciseWindowFixture& operator=(const ExerciseWindowFixture&) = delete;

    // The unit system of the level (1 to 12) and the digits of a coefficient.
    void useSystem(qint16 level, qint16 digits)
    {
        state.intLivello = level;
        if (const auto titles = applyUnitSystem(state))
            unitNames = titles->unitNames;
        state.intCifre = digits;
        applyDigitCount(state);
    }

    void queue(std::array<int, 4> coefficients, int pattern, ExerciseKind kind = ExerciseKind::Number)
    {
        queueExercise(random, state, coefficients, pattern, kind);
    }

    // Opens the window on a first exercise: "3 k 5 h 1 da 7 u" in u (3.517)
    // unless another one has been queued.
    void open()
    {
        if (random.remaining() == 0)
            queue({ 3, 5, 1, 7 }, 23);
        window = new ExerciseWindow(state, random, clock, messages, sound, unitNames);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }

    template <typename T = QWidget> T* find(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            qWarning("no widget %s", qPrintable(name));
        return widget;
    }
    QPushButton* key(const char* array, int index) const
    {
        return find<QPushButton>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    }
    QString text(const QString& name) const
    {
        QWidget* w = find(name);
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (auto* button = qobject_cast<QPushButton*>(w))
            return button->text();
        return QStringLiteral("<no text>");
    }

    // The objectName of the panel in front: the one drawn at the middle of
    // the keypad area.
    QString panelInFront() const
    {
        QWidget* inner = window->centralWidget();
        QWidget* w = inner->childAt(
            find(QStringLiteral("lblriferimento"))->geometry().bottomRight() + QPoint(100, 100));
        while (w && w->parentWidget() != inner)
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    QString focusName() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};
