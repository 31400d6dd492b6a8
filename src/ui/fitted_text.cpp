// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_text.h"

#include "ui/controls.h"
#include "ui/layout_scaler.h"
#include "ui/program_look.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// Below this a question would no longer be read from a pupil's seat.
constexpr double kSmallestPoints = 12.0;
constexpr double kStepPoints = 0.75;

} // namespace

QFont largestFittingFont(QFont font, const QString& text, int width, double smallest, double step, int height)
{
    const auto fits = [&text, width, height](const QFont& f) {
        const QFontMetrics metrics(f);
        return metrics.horizontalAdvance(text) <= width && (height <= 0 || metrics.height() <= height);
    };
    while (!fits(font) && font.pointSizeF() > smallest)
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

FittedText::FittedText(QLabel* label, int width, int height)
    : FittedText(label)
{
    m_width = width;
    m_height = height;
}

void FittedText::show(const QString& text)
{
    setDesignFont(m_label,
        largestFittingFont(m_font, shownText(text), m_width, kSmallestPoints, kStepPoints, m_height));
    setLabelText(m_label, text);
}
