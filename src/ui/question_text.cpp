// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/question_text.h"

#include "ui/controls.h"
#include "ui/layout_scaler.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Below this a question would no longer be read from a pupil's seat.
constexpr double kSmallestPoints = 12.0;
constexpr double kStepPoints = 0.75;

// In spaces of the font drawn: between a coefficient and its symbol,
// between two parts, and between the composition and the "=" after it.
constexpr double kJointSpaces = 0.6;
constexpr double kPartGapSpaces = 3.0;
constexpr double kClearSpaces = 2.0;

struct Part {
    QString coefficient;
    QString symbol;
    double left = 0;
    double symbolLeft = 0;
    double right = 0;
};

// The parts of a composition ("10  t  12  q"), each a coefficient and the
// symbol after it, laid out from 0.
QList<Part> layoutParts(const QFontMetricsF& metrics, const QString& text)
{
    QList<Part> parts;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const bool number = word.front().isDigit();
        if (number || parts.isEmpty())
            parts.append({ number ? word : QString(), number ? QString() : word });
        else
            parts.last().symbol += (parts.last().symbol.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    const double space = metrics.horizontalAdvance(u' ');
    double x = 0;
    for (Part& part : parts) {
        if (&part != &parts.front())
            x += kPartGapSpaces * space;
        part.left = x;
        x += metrics.horizontalAdvance(part.coefficient);
        if (!part.coefficient.isEmpty() && !part.symbol.isEmpty())
            x += kJointSpaces * space;
        part.symbolLeft = x;
        x += metrics.horizontalAdvance(part.symbol);
        part.right = x;
    }
    return parts;
}

double partsWidth(const QList<Part>& parts) { return parts.isEmpty() ? 0 : parts.last().right; }

double clearance(const QFontMetricsF& metrics) { return kClearSpaces * metrics.horizontalAdvance(u' '); }

// Where the parts start: centred in the label less the room kept clear
// before the "=".
double partsLeft(const QFontMetricsF& metrics, const QList<Part>& parts, int width)
{
    return (width - clearance(metrics) - partsWidth(parts)) / 2;
}

// The width a composition takes at the font, the room before the "="
// included; never less than its text written out, as a plain label would
// draw it.
double neededWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    const double drawn = partsWidth(layoutParts(metrics, text)) + clearance(metrics);
    return std::max(drawn, metrics.horizontalAdvance(text));
}

// The largest size, from the font's own down in steps, at which the
// composition fits the width; the smallest when none does. Its width grows
// nearly in proportion to its size, so the search starts a step above the
// size the first measure foresees.
QFont fittingFont(QFont font, const QString& text, int width, double step, double smallest)
{
    const double widest = neededWidth(font, text);
    if (widest <= width || font.pointSizeF() <= smallest)
        return font;
    const double foreseen = std::floor(font.pointSizeF() * width / widest / step) * step;
    font.setPointSizeF(std::clamp(foreseen + step, smallest, font.pointSizeF() - step));
    while (neededWidth(font, text) > width && font.pointSizeF() - step >= smallest)
        font.setPointSizeF(font.pointSizeF() - step);
    return font;
}

} // namespace

QuestionText::QuestionText(Shape shape, QWidget* parent)
    : QLabel(parent)
    , m_shape(shape)
{
}

void QuestionText::shareBaseline(const QList<QuestionText*>& line)
{
    for (QuestionText* label : line) {
        label->m_line.clear();
        for (QuestionText* mate : line)
            label->m_line.append(mate);
    }
}

void QuestionText::show(const QString& text)
{
    setLabelText(this, text);
    refit();
}

// The composition takes the width its label has now: in a window shown
// larger than its design it may grow more than the window's scale.
void QuestionText::refit()
{
    // A label being made, or with no text yet, has nothing to fit.
    if (m_shape != Shape::Parts || text().isEmpty())
        return;
    // Measured at the size drawn, which is not quite in proportion to the
    // design size; the steps and the smallest size are the design's, drawn
    // at the window's scale.
    const QFont designed = designFont(this);
    const double scale = designed.pointSizeF() > 0 ? font().pointSizeF() / designed.pointSizeF() : 1.0;
    QFont largest = m_designFont;
    largest.setPointSizeF(m_designFont.pointSizeF() * scale);
    QFont fitting = m_designFont;
    const QFont drawn = fittingFont(largest, text(), width(), kStepPoints * scale, kSmallestPoints * scale);
    fitting.setPointSizeF(drawn.pointSizeF() / scale);
    if (fitting != designed)
        setDesignFont(this, fitting);
}

int QuestionText::baseline() const
{
    int lowest = y() + QFontMetrics(font()).ascent();
    for (const QPointer<QuestionText>& mate : m_line) {
        if (mate)
            lowest = std::max(lowest, mate->y() + QFontMetrics(mate->font()).ascent());
    }
    return lowest - y();
}

QList<QRect> QuestionText::partBoxes() const
{
    const QFontMetricsF metrics(font());
    const QList<Part> parts = layoutParts(metrics, text());
    const double left = partsLeft(metrics, parts, width());
    const double top = baseline() - metrics.ascent();
    QList<QRect> boxes;
    for (const Part& part : parts)
        boxes.append(QRectF(left + part.left, top, part.right - part.left, metrics.height()).toAlignedRect());
    return boxes;
}

void QuestionText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    const int line = baseline();
    if (m_shape == Shape::Whole) {
        const double left
            = alignment() & Qt::AlignHCenter ? (width() - metrics.horizontalAdvance(text())) / 2 : 0;
        painter.drawText(QPointF(left, line), text());
        return;
    }
    const QList<Part> parts = layoutParts(metrics, text());
    const double left = partsLeft(metrics, parts, width());
    for (const Part& part : parts) {
        painter.drawText(QPointF(left + part.left, line), part.coefficient);
        painter.drawText(QPointF(left + part.symbolLeft, line), part.symbol);
    }
}

void QuestionText::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

// A window's new scale may give a composition another size; a new size may
// lower the line's baseline, where the others draw too.
void QuestionText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    refit();
    for (const QPointer<QuestionText>& mate : std::as_const(m_line)) {
        if (mate && mate != this)
            mate->update();
    }
}

QuestionText* addQuestionText(QWidget* parent, QuestionText::Shape shape, const QString& name,
    const QString& text, TwipsRect at, const TextLook& look, Qt::Alignment horizontal)
{
    auto* label = new QuestionText(shape, parent);
    setUpLabel(label, name, text, at, look, horizontal);
    label->setWordWrap(false);
    growWithWindow(label);
    label->m_designFont = label->font();
    return label;
}
