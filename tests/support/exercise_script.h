// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scripted_random_source.h"
#include "series/exercise_display.h"
#include "state/program_state.h"

#include <array>

// The decimal system of thousands (" k ", " h ", " da", " u ") with
// one-digit coefficients, on which the series tests script their exercises.
inline void useThousandsSystem(ProgramState& state)
{
    state.intLivello = 3;
    state.intTipoSistema = SystemKind::FourSymbols;
    state.intCoeffMax = 9;
    state.strSimbolo1 = QStringLiteral(" k ");
    state.strSimbolo2 = QStringLiteral(" h ");
    state.strSimbolo3 = QStringLiteral(" da");
    state.strSimbolo4 = QStringLiteral(" u ");
}

// Queues the draws of the next exercise of that system: the coefficients of
// places 1 to 4 (up to intCoeffMax), an ordered four-symbol pattern (13 to 46) and, with find
// choice 3, the kind.
inline void queueExercise(ScriptedRandomSource& random, const ProgramState& state,
    std::array<int, 4> coefficients, int pattern, ExerciseKind kind = ExerciseKind::Number)
{
    for (int c : coefficients)
        random.queue(ScriptedRandomSource::forDraw(c, state.intCoeffMax));
    if (state.intOrdine == OrderChoice::Both)
        random.queue(ScriptedRandomSource::forDraw(1, 2));
    random.queue(ScriptedRandomSource::forDraw(pattern - 12, 34));
    if (state.intTrova == FindChoice::Either)
        random.queue(ScriptedRandomSource::forDraw(kind == ExerciseKind::Number ? 1 : 2, 2));
}
