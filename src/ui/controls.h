// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/fonts.h"
#include "ui/twips.h"

#include <QColor>
#include <QPushButton>
#include <QWidget>

class QFrame;
class QLabel;
class QMenuBar;

// Builders for the controls of the windows' layout tables: a position in
// twips inside the parent, a font, a text colour. Labels are transparent,
// top-aligned and wrap their text at word boundaries.
struct TextLook {
    FontFace face;
    double points;
    bool bold;
    QColor colour;
};

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// The rectangle in pixels at 96 dpi.
constexpr QRect pixels(TwipsRect at) { return twipsRect(at.left, at.top, at.width, at.height); }

// Gives a window, a frame or a curtain a solid fill.
void setFill(QWidget* widget, const QColor& fill);

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, TwipsRect at,
    const TextLook& look, Qt::Alignment horizontal = Qt::AlignLeft);
// Gives a label made by the caller (of a class of its own) what addLabel
// gives the labels it makes.
void setUpLabel(QLabel* label, const QString& name, const QString& text, TwipsRect at, const TextLook& look,
    Qt::Alignment horizontal = Qt::AlignLeft);

// A frame without caption, with the fill of its window.
QFrame* addFrame(QWidget* parent, const QString& name, TwipsRect at, const QColor& fill);

// A button's caption, and the spoken form of it as the name a screen reader
// says (see spoken_form.h). Every caption the program sets goes through here,
// so the name never lags behind the caption.
void setCaption(QAbstractButton* button, const QString& caption);

// A label is read by its text, so labels have no name of their own; a label
// that can show a sign ("?", an arrow, spaced-out letters) takes its text
// through here, which keeps the text's spoken form as its name.
void setLabelText(QLabel* label, const QString& text);

// Buttons are drawn as push buttons whose caption wraps at word boundaries
// when it is wider than the button.
QPushButton* addButton(
    QWidget* parent, const QString& name, const QString& text, TwipsRect at, const TextLook& look);

// A filled rectangle with curved corners, the boxes and their shadows.
class RoundedBox final : public QWidget {
    Q_OBJECT

public:
    RoundedBox(QWidget* parent, const QString& name, TwipsRect at, const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

// A key's two fills: the highlight, and the normal face.
struct KeyFills {
    QColor highlight;
    QColor normal;
};

// The program's buttons draw themselves as designed, not as the style would:
// a solid face of their fill colour, a plain raised edge (light at the top
// and left, dark at the bottom and right; a pressed button's edge inverted;
// in high contrast a black outline two pixels wide),
// the caption centred in its font and colour, wrapped at word boundaries
// when wider than the button, and greyed on the same face when disabled.
// A key with a highlight fill shows it while it has the focus: the focus
// coming or going shows or hides it, and so may the key's choice array in
// between (see setKeyHighlighted). A key with the focus whose face shows
// some other fill shows a dark dotted rectangle inside its edge instead.
class WrappingButton final : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    // The normal face's colour; until one is set, the palette's button colour.
    void setFill(const QColor& fill);
    // The face's colour while the key shows the highlight; none by default.
    void setHighlightFill(const QColor& fill);
    void setHighlighted(bool highlighted);
    // The colour the face is drawn in now.
    QColor fill() const;
    // Where the caption is laid out; it is drawn no further than the edge.
    QRect captionBox() const;

    // The width of the edge and the inset of the focus rectangle, in pixels.
    static constexpr int kEdge = 2;
    static constexpr int kFocusInset = 5;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor m_fill;
    QColor m_highlightFill;
    bool m_highlighted = false;
};

// Sets the normal face colour of a button made by addButton (or the
// palette's button colour of any other).
void setButtonFill(QAbstractButton* button, const QColor& fill);

// Gives a key its fills, shown as WrappingButton shows them; any other
// button shows them as its palette's button colour.
void setKeyFills(QAbstractButton* key, const KeyFills& fills);
// Shows or hides a key's highlight until its focus next comes or goes.
void setKeyHighlighted(QAbstractButton* key, bool highlighted);

// A control of no choice array that the keyboard or a switch reaches shows
// the highlight fill while it has the focus, as the arrays' keys do: a key
// made by addButton as its face, any other control (an option circle)
// behind its caption.
void highlightOnFocus(QWidget* control);

// Where a fill would not show (a list box), a dark ring of kFocusRing
// pixels around the control marks it while it has the focus. The ring lies
// just outside the control, over its window's fill.
inline constexpr int kFocusRing = 3;
void ringOnFocus(QWidget* control);

// The menu entry the highlight stands on is framed by a dark border of
// kFocusRing pixels inside its place on the menu bar.
void frameHighlightedEntry(QMenuBar* menu);
