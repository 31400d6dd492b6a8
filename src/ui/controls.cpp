#include "ui/controls.h"

#include "ui/spoken_form.h"
#include "ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QRect pixels(TwipsRect at) { return twipsRect(at.left, at.top, at.width, at.height); }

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

void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(contents, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(), caption,
        QPalette::ButtonText);
}
