// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/exercise_choices.h"
#include "exercise/unit_systems.h"
#include "platform/message_box.h"
#include "platform/mixing_random_source.h"
#include "platform/qt_clock.h"
#include "platform/sound_player.h"
#include "state/program_state.h"
#include "ui/exercise_window.h"

#include <QApplication>
#include <QTest>

#include <memory>

// The exercise window on the thousands system, asking for numbers, with the
// program's own clock and random source; messages and the chime are
// silent, since no benchmark waits for them.
struct BenchExerciseWindow {
    struct SilentMessageBox final : MessageBox {
        void show(const QString&, Icon, const QString&) override { }
    };
    struct SilentSoundPlayer final : SoundPlayer {
        void play(const QString&) override { }
    };

    ProgramState state;
    QtClock clock;
    MixingRandomSource random;
    SilentMessageBox messages;
    SilentSoundPlayer sound;
    std::unique_ptr<ExerciseWindow> window;

    // True when the window is shown, exposed and active.
    bool open()
    {
        state.intLivello = 3;
        state.intCifre = 1;
        const auto titles = applyUnitSystem(state);
        if (!titles || !applyDigitCount(state))
            return false;
        applyFindChoice(state, 0);
        applyOrderChoice(state, 0);
        window = std::make_unique<ExerciseWindow>(state, random, clock, messages, sound, titles->unitNames);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        return true;
    }
};
