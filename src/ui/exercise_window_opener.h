#pragma once

#include "ui/frm_operativo.h"

#include <QObject>
#include <QPointer>

class Clock;
class FrmInizio;
class MessageBox;
class RandomSource;
class SoundPlayer;
struct ProgramState;

// Opens the exercise window for the start window's "Vai": it is made the
// first time, and while it lives "Vai" only brings it to the front. However
// it is closed ("Esci", its close box, the start window's exit), the start
// window comes back to the front, which as it becomes active puts its focus
// on its first choice and the exercise number to 0.
class ExerciseWindowOpener final : public QObject {
    Q_OBJECT

public:
    ExerciseWindowOpener(FrmInizio& start, ProgramState& state, RandomSource& random, const Clock& clock,
        MessageBox& messages, SoundPlayer& sound);

    void open();
    FrmOperativo* window() const { return m_window; }

Q_SIGNALS:
    // A new exercise window, for whoever shows its report.
    void opened(FrmOperativo* window);

private:
    FrmInizio& m_start;
    ProgramState& m_state;
    RandomSource& m_random;
    const Clock& m_clock;
    MessageBox& m_messages;
    SoundPlayer& m_sound;
    QPointer<FrmOperativo> m_window;
};
