// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QRect>

struct TextLook;
struct TwipsRect;

// A label of a question's line: the composition, "=", the given part and
// the answer field, side by side. Its text stays the program's own (what
// the series log, the tests and a screen reader read); only the drawing
// differs from a plain label's:
// - the labels of a line draw their texts on one baseline, the lowest of
//   their own, whatever size each is drawn at;
// - a composition is drawn as its parts, each coefficient close to its
//   symbol and the parts well apart, its last symbol two spaces clear of
//   the "=" after it. It is drawn at the largest size, from its design
//   font (grown with the window) down, at which it fits its label.
// Its text grows with the window, past the design size too.
class QuestionText final : public QLabel {
    Q_OBJECT

public:
    enum class Shape { Whole, Parts };

    QuestionText(Shape shape, QWidget* parent);

    // The labels of one line, which share its baseline.
    static void shareBaseline(const QList<QuestionText*>& line);

    // Shows a text; a composition at the size that fits it.
    void show(const QString& text);

    // Where the text is drawn, in the label's coordinates: the baseline,
    // and each part of a composition from the left of its coefficient to
    // the right of its symbol, ascent to descent.
    int baseline() const;
    QList<QRect> partBoxes() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend QuestionText* addQuestionText(QWidget* parent, QuestionText::Shape shape, const QString& name,
        const QString& text, TwipsRect at, const TextLook& look, Qt::Alignment horizontal);

    void refit();

    Shape m_shape;
    QFont m_designFont;
    QList<QPointer<QuestionText>> m_line;
};

// A question label of the layout tables, as addLabel makes a label, on
// one line.
QuestionText* addQuestionText(QWidget* parent, QuestionText::Shape shape, const QString& name,
    const QString& text, TwipsRect at, const TextLook& look, Qt::Alignment horizontal);
