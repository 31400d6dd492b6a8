// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_text.h"

#include "ui/controls.h"
#include "ui/layout_scaler.h"
#include "ui/program_look.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <optional>

#include <cmath>
#include <utility>

namespace {

// Below this a text would no longer be read from a pupil's seat. An answer
// never comes near it; the order band's longest text in capitals, over the
// longest unit names, needs a little less than 12 points.
constexpr double kSmallestPoints = 10.5;
constexpr double kStepPoints = 0.75;

// Kept on a label of a FittedText: its design font and box (a height of 0
// when it has none).
const char* const kFittedTextFont = "componiFittedTextFont";
const char* const kFittedTextBox = "componiFittedTextBox";

void keepOnLabel(QLabel* label, const QFont& font, int width, int height)
{
    label->setProperty(kFittedTextFont, font);
    label->setProperty(kFittedTextBox, QSize(width, height));
}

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
    keepOnLabel(m_label, m_font, m_width, m_height);
}

FittedText::FittedText(QLabel* label, int width, int height)
    : FittedText(label)
{
    m_width = width;
    m_height = height;
    keepOnLabel(m_label, m_font, m_width, m_height);
}

void FittedText::show(const QString& text)
{
    setDesignFont(m_label,
        largestFittingFont(m_font, shownText(text), m_width, kSmallestPoints, kStepPoints, m_height));
    setLabelText(m_label, text);
}

namespace {

// Kept on a control that fitShownText gave a smaller font: its design font
// before, the one it was given, and what that fit was for.
const char* const kUnfittedFont = "componiUnfittedFont";
const char* const kFittedFont = "componiFittedFont";
const char* const kFittedFor = "componiFittedFor";

// A caption may shrink this far, half a point at a time, as a key's does.
constexpr double kSmallestControlPoints = 6.0;
constexpr double kControlStepPoints = 0.5;

// Where a control draws its text, and how.
struct Room {
    QRect box;
    int flags = 0;
    QString text;
};

std::optional<Room> roomOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        return Room { label->contentsRect(), int(label->alignment()) | wrap, label->text() };
    }
    if (const auto* key = qobject_cast<const WrappingButton*>(control))
        return Room { key->captionBox(), Qt::AlignCenter | Qt::TextWordWrap, key->text() };
    if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        return Room { option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option),
            Qt::AlignLeft | Qt::AlignVCenter, option->text() };
    }
    return std::nullopt;
}

// The room a text takes laid out as the room lays it out.
QSize needed(const QFont& font, const Room& room, const QString& text)
{
    const QFontMetrics metrics(font);
    if (!(room.flags & Qt::TextWordWrap))
        return { metrics.horizontalAdvance(text), metrics.height() };
    return metrics.boundingRect(QRect(0, 0, room.box.width(), 1 << 20), room.flags, text).size();
}

bool fits(const QFont& font, const Room& room, const QSize& limit)
{
    const QSize taken = needed(font, room, room.text);
    return taken.width() <= limit.width() && taken.height() <= limit.height();
}

// The controls of the layout tables stand where their windows put them;
// a window's own parts, and controls a layout places, grow with their text.
bool standsFixed(const QWidget* control)
{
    const QString name = control->objectName();
    const QWidget* parent = control->parentWidget();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && parent && !parent->layout();
}

QFont scaled(QFont font, double scale)
{
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// The design font at which the room's text fits, the control drawing it at
// scale of its design size. The room the written text takes at the design
// font is room it may take too: a text shrinks only where the letters shown
// need more than the written ones.
QFont fittingDesignFont(QFont font, const Room& room, const QString& written, double scale)
{
    const QSize limit = room.box.size().expandedTo(needed(scaled(font, scale), room, written));
    while (!fits(scaled(font, scale), room, limit)
        && font.pointSizeF() - kControlStepPoints >= kSmallestControlPoints)
        font.setPointSizeF(font.pointSizeF() - kControlStepPoints);
    return font;
}

// A capital's accent (À, È) may rise above the ascent of its font, where a
// label's first line starts: a top-aligned label then draws its text that
// much lower, to keep the accent inside. The labels of the layout tables
// have no margins of their own.
void keepAccentsInside(QLabel* label, const QFont& drawn)
{
    if (!(label->alignment() & Qt::AlignTop))
        return;
    const QFontMetrics metrics(drawn);
    const int rise = std::max(0, -metrics.tightBoundingRect(label->text()).top() - metrics.ascent());
    if (label->contentsMargins().top() != rise)
        label->setContentsMargins(0, rise, 0, 0);
}

void setDesignFontIfOther(QWidget* control, const QFont& font)
{
    if (designFont(control) != font)
        setDesignFont(control, font);
}

void refitFittedText(QLabel* label)
{
    const QSize box = label->property(kFittedTextBox).toSize();
    setDesignFontIfOther(label,
        largestFittingFont(label->property(kFittedTextFont).value<QFont>(), label->text(), box.width(),
            kSmallestPoints, kStepPoints, box.height()));
}

// The design font from before the fit, unless the window has set another.
void giveBackFont(QWidget* control)
{
    const QVariant fitted = control->property(kFittedFont);
    if (fitted.isValid() && designFont(control) == fitted.value<QFont>())
        setDesignFont(control, control->property(kUnfittedFont).value<QFont>());
    control->setProperty(kUnfittedFont, QVariant());
    control->setProperty(kFittedFont, QVariant());
}

} // namespace

namespace {

// Kept on each control of a group that fitAsOne made: the group.
const char* const kFitGroup = "componiFitGroup";

// A control's fit: its design font before it, the font it fits at, and
// what that fit was for.
struct Fit {
    QFont unfitted;
    QFont fitting;
    QString key;
};

std::optional<Fit> fitOf(QWidget* control, const QString& written)
{
    auto* label = qobject_cast<QLabel*>(control);
    const QFont now = designFont(control);
    const double scale = now.pointSizeF() > 0 ? control->font().pointSizeF() / now.pointSizeF() : 1.0;
    const QVariant fitted = control->property(kFittedFont);
    // A design font set since the last fit is the one to fit from.
    const bool fittedNow = fitted.isValid() && fitted.value<QFont>() == now;
    const QFont unfitted = fittedNow ? control->property(kUnfittedFont).value<QFont>() : now;
    std::optional<Room> room = roomOf(control);
    // A control the window has yet to size fits once it has.
    if (!room || control->size().isEmpty())
        return std::nullopt;
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(room->text)
                            .arg(control->width())
                            .arg(control->height())
                            .arg(unfitted.toString())
                            .arg(scale);
    if (label) {
        keepAccentsInside(label, scaled(unfitted, scale));
        room = roomOf(control);
    }
    return Fit { unfitted, fittingDesignFont(unfitted, *room, written, scale), key };
}

void applyFit(QWidget* control, const Fit& fit)
{
    control->setProperty(kFittedFor, fit.key);
    if (fit.fitting == fit.unfitted) {
        giveBackFont(control);
        return;
    }
    control->setProperty(kUnfittedFont, fit.unfitted);
    control->setProperty(kFittedFont, fit.fitting);
    setDesignFontIfOther(control, fit.fitting);
}

} // namespace

// The group is kept by the members' names, which their parent finds as
// long as they live.
QList<QWidget*> fitGroup(QWidget* control)
{
    QList<QWidget*> group;
    QWidget* parent = control->parentWidget();
    for (const QString& name : control->property(kFitGroup).toStringList()) {
        if (auto* member = parent->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            group.append(member);
    }
    return group.isEmpty() ? QList<QWidget*> { control } : group;
}

void fitShownText(QWidget* control, const QString& written)
{
    if (!standsFixed(control))
        return;
    auto* label = qobject_cast<QLabel*>(control);
    if (label && label->property(kFittedTextFont).isValid()) {
        refitFittedText(label);
        keepAccentsInside(label, label->font());
        return;
    }
    // A group fits again, every member at the size the smallest needs,
    // when the fit of one of them is no longer what it was for.
    const QList<QWidget*> group = fitGroup(control);
    QList<Fit> fits;
    bool changed = false;
    for (QWidget* member : group) {
        const std::optional<Fit> fit = fitOf(member, member == control ? written : writtenText(member));
        if (!fit)
            return;
        changed = changed || member->property(kFittedFor).toString() != fit->key;
        fits.append(*fit);
    }
    if (!changed)
        return;
    const auto smallest = std::min_element(fits.begin(), fits.end(),
        [](const Fit& a, const Fit& b) { return a.fitting.pointSizeF() < b.fitting.pointSizeF(); });
    for (qsizetype i = 0; i < group.size(); ++i) {
        Fit fit = fits[i];
        if (group.size() > 1 && fit.unfitted.pointSizeF() > smallest->fitting.pointSizeF())
            fit.fitting.setPointSizeF(smallest->fitting.pointSizeF());
        applyFit(group[i], fit);
    }
}

void fitAsOne(const QList<QWidget*>& controls)
{
    QStringList names;
    for (const QWidget* control : controls)
        names << control->objectName();
    // A member fitted alone before is fitted with the group the next time.
    for (QWidget* control : controls) {
        control->setProperty(kFitGroup, names);
        control->setProperty(kFittedFor, QVariant());
    }
}

void showDesignedFont(QWidget* control)
{
    if (!standsFixed(control))
        return;
    control->setProperty(kFittedFor, QVariant());
    auto* label = qobject_cast<QLabel*>(control);
    if (label)
        label->setContentsMargins(0, 0, 0, 0);
    if (label && label->property(kFittedTextFont).isValid())
        refitFittedText(label);
    else
        giveBackFont(control);
}
