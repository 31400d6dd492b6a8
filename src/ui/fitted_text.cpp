// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_text.h"

#include "ui/controls.h"
#include "ui/layout_scaler.h"
#include "ui/program_look.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include <cmath>
#include <utility>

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
    if (fits(font) || font.pointSizeF() <= smallest)
        return font;
    // Each smaller size is foreseen from this one measure, without loading
    // the face at that size: the advances and the line of a face grow in
    // proportion to its size, but for each glyph's advance, kerning and the
    // ascent and descent being kept in 64ths of a pixel and the pixel size
    // in hundredths. A size is measured only when that leaves it in doubt.
    // A face hinted to whole pixels (a whole ascent and descent) grows in
    // steps, not in proportion: every size is measured.
    const QFontMetricsF design(font);
    const bool proportional
        = design.ascent() != std::round(design.ascent()) || design.descent() != std::round(design.descent());
    const double designPoints = font.pointSizeF();
    const double designPixels = QFontInfo(font).pixelSize();
    const double designAdvance = design.horizontalAdvance(text);
    const double advanceSlack = (3.0 * double(text.size()) + 2) / 64;
    constexpr double kLineSlack = 1.0 / 64;
    do {
        font.setPointSizeF(font.pointSizeF() - step);
        const double ratio = font.pointSizeF() / designPoints;
        const double pixelSizeSlack = 0.01 / (designPixels * ratio);
        // The least and the most a length measured in whole pixels can come to.
        const auto span = [ratio, pixelSizeSlack](double designLength, double slack) {
            return std::pair { qRound(designLength * ratio * (1 - pixelSizeSlack) - slack),
                qRound(designLength * ratio * (1 + pixelSizeSlack) + slack) };
        };
        const auto [leastAdvance, mostAdvance] = span(designAdvance, advanceSlack);
        const auto [leastAscent, mostAscent] = span(design.ascent(), kLineSlack);
        const auto [leastDescent, mostDescent] = span(design.descent(), kLineSlack);
        const bool surelyFits = mostAdvance <= width && (height <= 0 || mostAscent + mostDescent <= height);
        const bool surelyNot = leastAdvance > width || (height > 0 && leastAscent + leastDescent > height);
        if (proportional ? surelyFits || (!surelyNot && fits(font)) : fits(font))
            return font;
    } while (font.pointSizeF() > smallest);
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
