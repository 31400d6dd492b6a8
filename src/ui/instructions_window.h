// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// "Istruzioni": how the program is used, in plain lines for a teacher or an
// older pupil: a series and its end, changing the unit system and the
// digits, the keys of the mouse, of each keypad, of two switches and of
// automatic scanning, the options, the worksheets, printing and the files
// the program keeps. The start window shows it modal; "C h i u d i" (with the
// mouse, Enter or Space), Escape or the close box closes it.
class InstructionsWindow final : public QWidget {
    Q_OBJECT

public:
    explicit InstructionsWindow(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
