// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLine>
#include <QWidget>

// One red stroke of the cross drawn over a wrong answer: a line between two
// points of its parent, drawn above its siblings. It takes no mouse input, so
// the answer field under it behaves as if the line were not there.
class CrossLine : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPenWidth = 3;

    explicit CrossLine(QWidget* parent);

    // The end points, in the parent's coordinates.
    void setEnds(QPoint from, QPoint to);
    QLine ends() const { return m_ends; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_ends;
};
