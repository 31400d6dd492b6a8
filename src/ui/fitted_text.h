// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The font at the largest size, from its own down to smallest in steps of
// step points, at which text fits in width pixels (and its line in height
// pixels, when a height is given); at smallest when none does.
QFont largestFittingFont(
    QFont font, const QString& text, int width, double smallest, double step, int height = 0);

// A label of the layout tables that shows its text on one line, whole. A
// text wider than the label's design width is drawn at the largest smaller
// size that fits, so no part of a question or an answer is ever cut off or
// wrapped out of sight. That size depends on the text only; a window shown
// smaller than its design size draws it smaller in proportion (see
// setDesignFont).
class FittedText {
public:
    FittedText() = default;
    // Takes the label's font and width now as its design ones.
    explicit FittedText(QLabel* label);
    // The text must also fit a design box of its own inside the label (in
    // pixels at design size): narrower, where something stands over the
    // label's sides, and no taller than the line can be drawn whole,
    // descenders included.
    FittedText(QLabel* label, int width, int height);

    void show(const QString& text);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
    QFont m_font;
    int m_width = 0;
    int m_height = 0;
};

// A control of the layout tables whose text the letters in force show
// wider than it is written (in capitals): fitShownText gives it the largest
// font, from its design font down, at which the text it shows now stands
// whole where the control draws it (wrapped where the control wraps, every
// line within its height), or takes no more room than the written text
// does at the design font: a label in its rectangle, a key inside its edge,
// an option circle beside its circle; a label of a FittedText in its box,
// as show() fits it. A text that fits at the design font keeps it. A
// window's scale, and a design font the window sets later, are followed.
// showDesignedFont gives a control the font it had before, a label of a
// FittedText the one show() gives its text.
void fitShownText(QWidget* control, const QString& written);
// Controls of one parent, each with a name of its own, that fitShownText
// fits as one: each at the size the one that needs the smallest is fitted
// at (where its own design font is larger).
void fitAsOne(const QList<QWidget*>& controls);
// The controls fitted as one with the control, itself among them.
QList<QWidget*> fitGroup(QWidget* control);
void showDesignedFont(QWidget* control);
