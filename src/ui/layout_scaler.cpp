// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_scaler.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QMainWindow>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Kept on each control: the font it is designed with, and the share of that
// size its window draws text at now.
constexpr const char* kDesignFont = "componiDesignFont";
constexpr const char* kFontScale = "componiFontScale";
// Kept on a control whose text grows with the window (growWithWindow).
constexpr const char* kGrows = "componiGrowsWithWindow";

// Below its design size a control's place is rounded to whole pixels, and
// so is the place of each line of its text: it keeps this many pixels of
// room for that, so that a text that just fits its design box fits the
// smaller one as well.
constexpr int kRoundingRoom = 2;

QFont scaledFont(QFont font, double scale)
{
    if (scale != 1.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// The scale of a control's text in a window drawn at `scale` of its size.
double textScale(const QWidget* control, double scale)
{
    if (scale >= 1.0)
        return scale;
    const auto room = [](int pixels) {
        return pixels > 2 * kRoundingRoom ? double(pixels - kRoundingRoom) / pixels : 1.0;
    };
    return scale * std::min(room(control->width()), room(control->height()));
}

void applyScale(QWidget* control, double scale)
{
    if (!control->property(kDesignFont).isValid())
        control->setProperty(kDesignFont, control->font());
    const double own = textScale(control, scale);
    control->setProperty(kFontScale, own);
    control->setFont(scaledFont(control->property(kDesignFont).value<QFont>(), own));
}

} // namespace

void setDesignFont(QWidget* control, const QFont& font)
{
    control->setProperty(kDesignFont, font);
    const QVariant scale = control->property(kFontScale);
    control->setFont(scaledFont(font, scale.isValid() ? scale.toDouble() : 1.0));
}

QFont designFont(const QWidget* control)
{
    const QVariant design = control->property(kDesignFont);
    return design.isValid() ? design.value<QFont>() : control->font();
}

void growWithWindow(QWidget* control) { control->setProperty(kGrows, true); }

void keepDesignSize(QWidget* window, QSize design)
{
    window->setMaximumSize(design);
    window->resize(design);
    (new LayoutScaler(window))->capture();
}

LayoutScaler::LayoutScaler(QWidget* innerArea)
    : QObject(innerArea)
    , m_innerArea(innerArea)
{
    m_innerArea->installEventFilter(this);
}

void LayoutScaler::skip(QWidget* control) { m_skipped.insert(control); }

// Controls are the named widgets; a widget's own unnamed parts (or Qt's
// "qt_" helpers) and separate windows such as a list's pop-up are not. A
// widget of the inner area itself is always a control of the layout
// tables, so one left without its name is a mistake that would stay
// unscaled.
void LayoutScaler::collect(QWidget* container)
{
    for (QObject* child : container->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || m_skipped.contains(control))
            continue;
        const QString name = control->objectName();
        if (name.isEmpty() && container == m_innerArea)
            qWarning("LayoutScaler: a %s in %s has no object name and is not scaled",
                control->metaObject()->className(), qPrintable(m_innerArea->window()->objectName()));
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        m_controls.append(control);
        collect(control);
    }
}

void LayoutScaler::capture()
{
    // The window is known only once the inner area sits in it.
    if (m_innerArea->window() != m_innerArea)
        m_innerArea->window()->installEventFilter(this);
    m_controls.clear();
    m_proportions.clear();
    m_designSize = m_innerArea->size();
    if (auto* window = qobject_cast<QMainWindow*>(m_innerArea->window()); window && window->menuWidget())
        window->menuWidget()->setProperty(kDesignFont, window->menuWidget()->font());
    record();
}

void LayoutScaler::captureAdded()
{
    record();
    // The scale in force is given anew, to the added controls as well.
    m_fontScale = 1.0;
    m_growScale = 1.0;
    rescale();
}

// Records the controls not recorded yet, against the design size.
void LayoutScaler::record()
{
    const QList<QPointer<QWidget>> recorded = m_controls;
    m_controls.clear();
    collect(m_innerArea);
    const QSize inner = m_designSize;
    QList<RecordProporzioni> proportions;
    for (const QPointer<QWidget>& control : std::as_const(m_controls)) {
        if (const qsizetype known = recorded.indexOf(control); known >= 0) {
            proportions.append(m_proportions.at(known));
            continue;
        }
        if (!control->property(kDesignFont).isValid())
            control->setProperty(kDesignFont, control->font());
        RecordProporzioni record;
        if (!inner.isEmpty()) {
            const QRect g = control->geometry();
            record.width = float(g.width()) / float(inner.width());
            record.height = float(g.height()) / float(inner.height());
            record.top = float(g.top()) / float(inner.height());
            record.left = float(g.left()) / float(inner.width());
        }
        proportions.append(record);
    }
    m_proportions = proportions;
}

QSize LayoutScaler::innerSize() const
{
    return m_innerArea->window()->isMinimized() ? QSize(0, 0) : m_innerArea->size();
}

void LayoutScaler::rescale()
{
    const QSize inner = innerSize();
    const auto scaled = [](int size, float fraction) { return qRound(double(size) * double(fraction)); };
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        QWidget* control = m_controls[i];
        // A list-and-text box keeps its height and place.
        if (!control || qobject_cast<QComboBox*>(control))
            continue;
        const RecordProporzioni& p = m_proportions[i];
        control->setGeometry(scaled(inner.width(), p.left), scaled(inner.height(), p.top),
            scaled(inner.width(), p.width), scaled(inner.height(), p.height));
    }
    scaleFonts(inner);
    Q_EMIT rescaled();
}

// A minimised window keeps the sizes it had.
void LayoutScaler::scaleFonts(QSize inner)
{
    if (inner.isEmpty() || m_designSize.isEmpty())
        return;
    const double grow = std::min(
        double(inner.width()) / m_designSize.width(), double(inner.height()) / m_designSize.height());
    const double scale = std::min(1.0, grow);
    if (scale == m_fontScale && grow == m_growScale)
        return;
    m_fontScale = scale;
    m_growScale = grow;
    for (QWidget* control : std::as_const(m_controls)) {
        // A list-and-text box keeps its height, and so its text.
        if (control && !qobject_cast<QComboBox*>(control))
            applyScale(control, control->property(kGrows).toBool() ? grow : scale);
    }
    // The menu bar's entries must stay on the bar, which is as wide as
    // the window.
    if (auto* window = qobject_cast<QMainWindow*>(m_innerArea->window()); window && window->menuWidget())
        window->menuWidget()->setFont(
            scaledFont(window->menuWidget()->property(kDesignFont).value<QFont>(), scale));
}

bool LayoutScaler::eventFilter(QObject* watched, QEvent* event)
{
    const bool resized = watched == m_innerArea && event->type() == QEvent::Resize;
    const bool minimisedOrRestored
        = watched == m_innerArea->window() && event->type() == QEvent::WindowStateChange;
    if ((resized || minimisedOrRestored) && m_designSize.isValid())
        rescale();
    return QObject::eventFilter(watched, event);
}
