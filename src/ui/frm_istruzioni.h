// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// "Istruzioni": how the program is used, in a few plain lines for a teacher
// or a parent: a series, the keys for the mouse, the keyboard, two switches
// and automatic scanning, the worksheets, printing and where the levels
// file is kept. The start window shows it modal; "C h i u d i" (with the
// mouse, Enter or Space), Escape or the close box closes it.
class FrmIstruzioni final : public QWidget {
    Q_OBJECT

public:
    explicit FrmIstruzioni(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
