// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;
struct TwipsRect;

// The about window's fill, which the instructions window shares.
inline const QColor kAboutFill(192, 255, 255);

// The about window's "C h i u d i" key, in the instructions window too: it
// closes its window, has the focus, and Enter presses it as Space does.
QPushButton* addAboutCloseButton(QWidget* window, TwipsRect at);

// "Autore": the program's version and licence, and where its manual and
// its sources are. The start window shows it modal; "C h i u d i" or the
// close box closes it, and nothing is stored.
class AboutWindow final : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
};
