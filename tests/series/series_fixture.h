// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise_script.h"
#include "fake_clock.h"
#include "recording_display.h"
#include "recording_message_box.h"
#include "recording_sound_player.h"
#include "scripted_random_source.h"
#include "series/answer_entry.h"
#include "series/series_engine.h"
#include "state/program_state.h"

#include <Qt>

#include <array>

// A series on the decimal system of thousands (" k ", " h ", " da", " u ",
// one-digit coefficients) with fakes all round. Exercises come from the
// ordered four-symbol patterns (13 to 46), which queueExercise forces.
struct SeriesFixture {
    static inline const QString kSoundFile = QStringLiteral("/opt/componi/positivo.wav");

    ProgramState state;
    FakeClock clock;
    ScriptedRandomSource random;
    RecordingMessageBox messages;
    RecordingSoundPlayer sound;
    RecordingDisplay display;
    SeriesEngine engine { state, random, clock, messages, sound, display, kSoundFile };
    AnswerEntry entry { engine };

    explicit SeriesFixture(qint16 trova = 1, qint16 ordine = 1)
    {
        state.intTrova = FindChoice(trova);
        state.intOrdine = OrderChoice(ordine);
        useThousandsSystem(state);
    }

    void queueExercise(std::array<int, 4> coefficients, int pattern, ExerciseKind kind = ExerciseKind::Number)
    {
        ::queueExercise(random, state, coefficients, pattern, kind);
    }

    // Presses on-screen number keys given as text: digits, ",", and "C" for "Cancella".
    void screenKeys(const QString& keys)
    {
        for (QChar c : keys)
            entry.TastoNumero(c == u',' ? NumberKey::Comma
                    : c == u'C'         ? NumberKey::Cancella
                                        : c.digitValue());
    }

    // Types on the physical keyboard while Option2(focusedKey) has the focus:
    // digits of the main row and ",".
    void keyboardKeys(const QString& keys, int focusedKey = 0)
    {
        for (QChar c : keys)
            entry.numberKeypadKeyDown(
                focusedKey, { c == u',' ? int(Qt::Key_Comma) : int(Qt::Key_0) + c.digitValue() });
    }

    QString line(int n) const { return state.strEserciziEseguiti.at(n); }
    const SeriesState& series() const { return engine.series(); }
};
