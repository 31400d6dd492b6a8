#include "ui/fitted_text.h"

#include "ui/controls.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// Below this a question would no longer be read from a pupil's seat.
constexpr double kSmallestPoints = 12.0;
constexpr double kStepPoints = 0.75;

} // namespace

QFont largestFittingFont(QFont font, const QString& text, int width, double smallest, double step)
{
    while (QFontMetrics(font).horizontalAdvance(text) > width && font.pointSizeF() > smallest)
        font.setPointSizeF(font.pointSizeF() - step);
    return font;
}

FittedText::FittedText(QLabel* label)
    : m_label(label)
    , m_font(label->font())
    , m_width(label->width())
{
    m_label->setWordWrap(false);
}

void FittedText::show(const QString& text)
{
    m_label->setFont(largestFittingFont(m_font, text, m_width, kSmallestPoints, kStepPoints));
    setLabelText(m_label, text);
}
