// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include "ui/program_look.h"
#include "ui/spoken_form.h"
#include "ui/twips.h"
#include "ui/window_colours.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>

namespace {

// A label keeps its colour in a disabled frame; a disabled button greys its caption.
void applyLook(QWidget* widget, const TextLook& look, QPalette::ColorRole role)
{
    widget->setFont(programFont(look.face, look.points, look.bold));
    QPalette palette = widget->palette();
    if (role == QPalette::ButtonText) {
        palette.setColor(QPalette::Active, role, look.colour);
        palette.setColor(QPalette::Inactive, role, look.colour);
    } else {
        palette.setColor(role, look.colour);
    }
    widget->setPalette(palette);
}

} // namespace

void setFill(QWidget* widget, const QColor& fill)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, fill);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setCaption(QAbstractButton* button, const QString& caption)
{
    button->setText(caption);
    button->setAccessibleName(spokenForm(caption));
}

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text.trimmed().isEmpty() ? QString() : spokenForm(text));
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, TwipsRect at,
    const TextLook& look, Qt::Alignment horizontal)
{
    auto* label = new QLabel(parent);
    setUpLabel(label, name, text, at, look, horizontal);
    return label;
}

void setUpLabel(QLabel* label, const QString& name, const QString& text, TwipsRect at, const TextLook& look,
    Qt::Alignment horizontal)
{
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(pixels(at));
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    applyLook(label, look, QPalette::WindowText);
}

QFrame* addFrame(QWidget* parent, const QString& name, TwipsRect at, const QColor& fill)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(pixels(at));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setFill(frame, fill);
    return frame;
}

QPushButton* addButton(
    QWidget* parent, const QString& name, const QString& text, TwipsRect at, const TextLook& look)
{
    auto* button = new WrappingButton(parent);
    setCaption(button, text);
    button->setObjectName(name);
    button->setGeometry(pixels(at));
    applyLook(button, look, QPalette::ButtonText);
    return button;
}

RoundedBox::RoundedBox(QWidget* parent, const QString& name, TwipsRect at, const QColor& fill)
    : QWidget(parent)
    , m_fill(fill)
{
    setObjectName(name);
    setGeometry(pixels(at));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shownFill(m_fill));
    const qreal radius = qMin(width(), height()) / 8.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void WrappingButton::setFill(const QColor& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void WrappingButton::setHighlightFill(const QColor& fill)
{
    m_highlightFill = fill;
    update();
}

void WrappingButton::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

QColor WrappingButton::fill() const
{
    if (m_highlighted && m_highlightFill.isValid())
        return m_highlightFill;
    return m_fill.isValid() ? m_fill : palette().color(QPalette::Button);
}

void WrappingButton::focusInEvent(QFocusEvent* event)
{
    setHighlighted(true);
    QPushButton::focusInEvent(event);
}

void WrappingButton::focusOutEvent(QFocusEvent* event)
{
    setHighlighted(false);
    QPushButton::focusOutEvent(event);
}

QRect WrappingButton::captionBox() const
{
    return rect().marginsRemoved({ kEdge + 1, kEdge, kEdge + 1, kEdge });
}

void setButtonFill(QAbstractButton* button, const QColor& fill)
{
    if (auto* flat = qobject_cast<WrappingButton*>(button)) {
        flat->setFill(fill);
        return;
    }
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, fill);
    button->setPalette(palette);
}

namespace {

constexpr const char* kNormalFill = "normalFill";
constexpr const char* kHighlightFill = "highlightFill";

// A button that draws no face of its own shows a key's fills as its
// palette's button colour, the highlight while it has the focus.
class PaletteFills final : public QObject {
public:
    explicit PaletteFills(QAbstractButton* key)
        : QObject(key)
    {
        key->installEventFilter(this);
    }

    static void show(QAbstractButton* key, bool highlighted)
    {
        setButtonFill(key, key->property(highlighted ? kHighlightFill : kNormalFill).value<QColor>());
    }

protected:
    // A key on its way out is no longer a button when its last focus-out
    // comes, and keeps no fill.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* key = qobject_cast<QAbstractButton*>(watched);
        if (key && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            show(key, event->type() == QEvent::FocusIn);
        return false;
    }
};

} // namespace

void setKeyFills(QAbstractButton* key, const KeyFills& fills)
{
    if (auto* flat = qobject_cast<WrappingButton*>(key)) {
        flat->setFill(fills.normal);
        flat->setHighlightFill(fills.highlight);
        return;
    }
    key->setProperty(kNormalFill, fills.normal);
    key->setProperty(kHighlightFill, fills.highlight);
    new PaletteFills(key);
    PaletteFills::show(key, false);
}

void setKeyHighlighted(QAbstractButton* key, bool highlighted)
{
    if (auto* flat = qobject_cast<WrappingButton*>(key))
        flat->setHighlighted(highlighted);
    else
        PaletteFills::show(key, highlighted);
}

namespace {

const QColor kEdgeLight(255, 255, 255);
const QColor kEdgeShadow(128, 128, 128);
const QColor kEdgeDark(64, 64, 64);
const QColor kGreyedCaption(128, 128, 128);
const QColor kFocusMark(0, 0, 0);

// Two rings of one pixel: the outer one light over dark, the inner one the
// fill's lighter shade over a shadow. Pressed, the rings swap their sides.
void drawEdge(QPainter& painter, const QRect& face, const QColor& fill, bool pressed)
{
    const QColor outerTopLeft = pressed ? kEdgeDark : kEdgeLight;
    const QColor outerBottomRight = pressed ? kEdgeLight : kEdgeDark;
    const QColor innerTopLeft = pressed ? kEdgeShadow : fill.lighter(110);
    const QColor innerBottomRight = pressed ? fill.lighter(110) : kEdgeShadow;
    const auto ring = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
        painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    };
    // In high contrast a light ring would vanish on the white behind the
    // key: both rings are the text's black all round, an outline as plain
    // as the caption.
    if (coloursShown() == Settings::Colours::HighContrast) {
        ring(face, kContrastText, kContrastText);
        ring(face.adjusted(1, 1, -1, -1), kContrastText, kContrastText);
        return;
    }
    ring(face, outerTopLeft, outerBottomRight);
    ring(face.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

// In capitals a word of a caption may be wider than its key: the caption
// is then drawn at the largest size, half a point at a time, at which every
// word fits.
QFont captionFont(QFont font, const QString& caption, int width)
{
    constexpr double kSmallest = 6;
    if (lettersShown() != Settings::Letters::Capitals)
        return font;
    const QStringList words = caption.split(u' ', Qt::SkipEmptyParts);
    const auto fits = [&words, width](const QFont& f) {
        const QFontMetrics metrics(f);
        return std::all_of(words.begin(), words.end(),
            [&](const QString& w) { return metrics.horizontalAdvance(w) <= width; });
    };
    while (!fits(font) && font.pointSizeF() - 0.5 >= kSmallest)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

} // namespace

void WrappingButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect face = rect();
    const QColor designedFace = fill();
    const QColor faceColour = shownFill(designedFace);
    painter.fillRect(face, faceColour);
    const bool pressed = isDown() || isChecked();
    drawEdge(painter, face, faceColour, pressed);

    if (hasFocus() && designedFace != kPeachHighlight) {
        QPen dotted(kFocusMark, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        const int inset = kFocusInset;
        painter.drawRect(face.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter.drawRect(face.adjusted(inset + 1, inset + 1, -inset - 2, -inset - 2));
    }

    // The caption takes the face inside the edge, less a pixel on either
    // side where a letter's ink may reach past its advance; pressed, it
    // sinks by one pixel, as the edge does. It may run over the dotted mark
    // on a small key, never over the edge.
    const int shift = pressed ? 1 : 0;
    const QRect inside = face.marginsRemoved({ kEdge, kEdge, kEdge, kEdge });
    painter.setClipRect(inside);
    const QRect caption = captionBox().translated(shift, shift);
    const QColor captionColour = palette().color(QPalette::Active, QPalette::ButtonText);
    painter.setPen(isEnabled() ? shownTextColour(captionColour, faceColour) : shownGreyed(kGreyedCaption));
    const QString shown = shownText(text());
    painter.setFont(captionFont(font(), shown, caption.width()));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, shown);
}

namespace {

// Gives an option circle (or any control that draws no face of its own)
// the highlight fill behind it while it has the focus.
class FocusFill final : public QObject {
public:
    explicit FocusFill(QWidget* control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            // A button fills its background in its button colour.
            QPalette palette = control->palette();
            palette.setColor(control->backgroundRole(), kPeachHighlight);
            control->setPalette(palette);
            control->setAutoFillBackground(true);
        } else if (event->type() == QEvent::FocusOut) {
            control->setAutoFillBackground(false);
        }
        return false;
    }
};

// A sibling of the control, in front of it, that covers only the ring
// around it and draws the ring while the control has the focus.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* control)
        : QWidget(control->parentWidget())
        , m_control(control)
    {
        setObjectName(QStringLiteral("qt_focus_ring"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        follow();
        setVisible(control->hasFocus());
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            follow();
            raise();
            show();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kFocusMark);
    }

private:
    void follow()
    {
        setGeometry(m_control->geometry().marginsAdded({ kFocusRing, kFocusRing, kFocusRing, kFocusRing }));
        const QRegion whole(rect());
        setMask(whole.subtracted(
            QRegion(rect().marginsRemoved({ kFocusRing, kFocusRing, kFocusRing, kFocusRing }))));
    }

    QWidget* m_control;
};

// Frames the highlighted entry of a menu bar, whatever the style draws
// under it.
class FramedEntryStyle final : public QProxyStyle {
public:
    explicit FramedEntryStyle(QObject* owner) { setParent(owner); }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_MenuBarItem || !(option->state & State_Selected))
            return;
        const QRect place = option->rect;
        const QRect inside = place.marginsRemoved({ kFocusRing, kFocusRing, kFocusRing, kFocusRing });
        painter->save();
        painter->setClipRegion(QRegion(place).subtracted(QRegion(inside)));
        painter->fillRect(place, kFocusMark);
        painter->restore();
    }
};

} // namespace

void highlightOnFocus(QWidget* control)
{
    if (auto* key = qobject_cast<WrappingButton*>(control))
        key->setHighlightFill(kPeachHighlight);
    else
        new FocusFill(control);
}

void ringOnFocus(QWidget* control) { new FocusRing(control); }

void frameHighlightedEntry(QMenuBar* menu) { menu->setStyle(new FramedEntryStyle(menu)); }
