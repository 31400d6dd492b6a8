#include "ui/exercise_window_opener.h"

#include "ui/frm_inizio.h"
#include "ui/frm_operativo.h"
#include "ui/window_platform.h"

ExerciseWindowOpener::ExerciseWindowOpener(FrmInizio& start, ProgramState& state, RandomSource& random,
    const Clock& clock, MessageBox& messages, SoundPlayer& sound)
    : QObject(&start)
    , m_start(start)
    , m_state(state)
    , m_random(random)
    , m_clock(clock)
    , m_messages(messages)
    , m_sound(sound)
{
    connect(&m_start, &FrmInizio::vaiScelto, this, &ExerciseWindowOpener::open);
}

void ExerciseWindowOpener::open()
{
    const bool isNew = !m_window;
    showWindow(m_window, [this] {
        auto* window = new FrmOperativo(m_state, m_random, m_clock, m_messages, m_sound, m_start.nomiUnita());
        centreOnScreen(window);
        connect(window, &FrmOperativo::closed, &m_start, [this] {
            m_start.show();
            m_start.raise();
            m_start.activateWindow();
        });
        return window;
    });
    if (isNew)
        Q_EMIT opened(m_window);
}
