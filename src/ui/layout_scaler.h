// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>

class QFont;
class QWidget;

// Where a control stands as fractions of its window's inner area. Left and
// top are measured inside the control's container (the frame it sits in, or
// the window) and still divided by the window's inner size, so a control of
// a frame keeps its place in the frame as the frame grows with the window.
struct RecordProporzioni {
    float width = 0;
    float height = 0;
    float top = 0;
    float left = 0;
};

// Keeps a window's layout in proportion when the window is resized,
// maximised, minimised or restored. The inner area is the widget holding the
// controls (a main window's central widget, or the window itself); every
// named widget inside it is a control. Text keeps its design size in a
// window at its design size or larger (but see growWithWindow); in a window shown smaller (a screen
// too small for it) every control's text shrinks with the window, by the
// smaller of its two ratios to the design size, so that it stays whole
// inside its control.
//
// Capture once the controls stand at their design places inside an inner
// area of design size; from then on every resize of the inner area, and every
// minimise and restore of the window, moves all controls again.
class LayoutScaler final : public QObject {
    Q_OBJECT

public:
    explicit LayoutScaler(QWidget* innerArea);

    // A control the window places itself (a line with end points, a docked
    // curtain): it is neither recorded nor moved. Call before capture().
    void skip(QWidget* control);

    // Records the proportions of every control, in the order in which the
    // controls were created. A widget of the inner area without an object
    // name is no control: it is left unscaled, with a warning.
    void capture();

    // Records as well the controls made since the capture, standing at
    // their design places as in an inner area of the captured size, and
    // moves every control to the inner area's size now.
    void captureAdded();

    // Moves every control to its fractions of the inner area's size now; a
    // minimised window has an empty inner area. Runs on its own at every
    // resize, minimise and restore.
    void rescale();

    const QList<RecordProporzioni>& proportions() const { return m_proportions; }

    // The share of its design size the text is drawn at now: 1 at the
    // design size and above.
    double fontScale() const { return m_fontScale; }

Q_SIGNALS:
    // After every rescale, for the window's own placements that follow it.
    void rescaled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize innerSize() const;
    void collect(QWidget* container);
    void record();
    void scaleFonts(QSize inner);

    QWidget* m_innerArea;
    QSize m_designSize;
    double m_fontScale = 1.0;
    double m_growScale = 1.0;
    QSet<QWidget*> m_skipped;
    QList<QPointer<QWidget>> m_controls;
    QList<RecordProporzioni> m_proportions;
};

// Sets the font a control is designed with. A control of a window shown
// smaller than its design size draws it smaller, in the window's proportion;
// every font the program gives a control of a scaled window after the
// capture goes through here.
void setDesignFont(QWidget* control, const QFont& font);
// The font the control is designed with: the one setDesignFont or the
// capture recorded, or its font when neither has.
QFont designFont(const QWidget* control);

// A control whose text grows with its window too, where the others keep
// their design size (a question, read from a pupil's seat): in a window
// shown larger than its design size it is drawn larger, by the smaller of
// the window's two ratios to the design size.
void growWithWindow(QWidget* control);

// Gives a window of fixed size its design size, which it never grows past;
// a screen too small for it may show it smaller, and its layout and text
// then shrink in proportion. The window's controls must stand at their
// design places.
void keepDesignSize(QWidget* window, QSize design);
