#include "ui/fitted_text.h"

#include "ui/controls.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// Below this a question would no longer be read from a pupil's seat.
constexpr double kSmallestPoints = 12.0;
constexpr double kStepPoints = 0.75;

} // namespace

FittedText::FittedText(QLabel* label)
    : m_label(label)
    , m_font(label->font())
    , m_width(label->width())
{
    m_label->setWordWrap(false);
}

void FittedText::show(const QString& text)
{
    QFont font = m_font;
    while (QFontMetrics(font).horizontalAdvance(text) > m_width && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - kStepPoints);
    m_label->setFont(font);
    setLabelText(m_label, text);
}
