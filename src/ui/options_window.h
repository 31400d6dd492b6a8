// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/settings_file.h"

#include <QWidget>

#include <QList>
#include <QStringList>

#include <memory>

class ChoiceArray;
class QLabel;
class QPushButton;
struct ProgramState;

// "Opzioni", where a teacher sets the program up: the unit system (all
// twelve) and the digits, which go to the levels file as the start window's
// own clicks do, and the chime, full screen, the letters (as written or in
// capitals), the colours (peach or high contrast) and automatic scanning. Every
// choice is a group of big keys with the highlight of the program's other
// windows: Space moves the highlight in the group, Enter (or a click)
// chooses, and the highlight goes on to the next group, down to "Chiudi".
// Each group's heading shows the choice in force, and each key tells it to
// a screen reader as its description. A choice applies at once; Escape, the
// close box or "Chiudi" closes the window.
class OptionsWindow final : public QWidget {
    Q_OBJECT

public:
    // The settings in force, with the scanning pace the command line gave
    // for this run, if any (then scanningFromCommandLine is true).
    OptionsWindow(ProgramState& state, const Settings& inForce, bool scanningFromCommandLine,
        QWidget* parent = nullptr);
    ~OptionsWindow() override;

Q_SIGNALS:
    // intLivello or intCifre changed and went to the levels file.
    void levelsChanged();
    // Another choice changed; these are the settings now in force.
    void settingsChanged(const Settings& inForce);

private:
    // One group of keys under its heading.
    struct Group {
        QLabel* heading = nullptr;
        QString title;
        QList<QPushButton*> keys;
        QStringList captions;
        std::unique_ptr<ChoiceArray> choices;
        // The key of the choice in force, -1 when none is.
        int current = -1;
    };

    struct GroupLayout;

    void buildGroups();
    void addGroup(const GroupLayout& layout);
    void moveOn(const Group& chosen);
    void showChoices();
    void showChoice(Group& group, int current, const QString& shown);
    void settingChanged();

    ProgramState& m_state;
    Settings m_inForce;
    bool m_scanningFromCommandLine;
    // In the order the highlight goes through them.
    struct {
        Group units;
        Group digits;
        Group chime;
        Group fullScreen;
        Group letters;
        Group colours;
        Group scanning;
        Group close;
    } m_groups;
};
