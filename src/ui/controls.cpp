// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include "ui/spoken_form.h"
#include "ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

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
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(pixels(at));
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    applyLook(label, look, QPalette::WindowText);
    return label;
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
    painter.setBrush(m_fill);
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

QColor WrappingButton::fill() const { return m_fill.isValid() ? m_fill : palette().color(QPalette::Button); }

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
    ring(face, outerTopLeft, outerBottomRight);
    ring(face.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

} // namespace

void WrappingButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect face = rect();
    const QColor faceColour = fill();
    painter.fillRect(face, faceColour);
    const bool pressed = isDown() || isChecked();
    drawEdge(painter, face, faceColour, pressed);

    if (hasFocus()) {
        QPen dotted(kFocusMark, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        const int inset = kFocusInset;
        painter.drawRect(face.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter.drawRect(face.adjusted(inset + 1, inset + 1, -inset - 2, -inset - 2));
    }

    // A pressed caption sinks by one pixel, as the edge does. The caption
    // may run over the focus mark on a small key, never over the edge.
    const int shift = pressed ? 1 : 0;
    const int margin = kEdge + 1;
    const QRect caption = face.adjusted(margin + shift, margin + shift, -margin + shift, -margin + shift);
    painter.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::ButtonText) : kGreyedCaption);
    painter.setFont(font());
    painter.drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, text());
}
