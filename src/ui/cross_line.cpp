// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cross_line.h"

#include <QPainter>

CrossLine::CrossLine(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void CrossLine::setEnds(QPoint from, QPoint to)
{
    m_ends = QLine(from, to);
    // The widget covers the line's box with room for the pen on every side.
    const int margin = kPenWidth;
    setGeometry(QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin));
    raise();
    update();
}

void CrossLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, kPenWidth));
    painter.drawLine(m_ends.translated(-pos()));
}
