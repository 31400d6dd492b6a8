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

FittedText::FittedText(QLabel* label, int width, int height)
    : FittedText(label)
{
    m_width = width;
    m_height = height;
}

void FittedText::show(const QString& text)
{
    QFont font = m_font;
    const auto fits = [this, &text](const QFont& f) {
        const QFontMetrics metrics(f);
        return metrics.horizontalAdvance(text) <= m_width && (m_height <= 0 || metrics.height() <= m_height);
    };
    while (!fits(font) && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - kStepPoints);
    m_label->setFont(font);
    setLabelText(m_label, text);
}
