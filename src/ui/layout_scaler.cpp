// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_scaler.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>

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
    m_proporzioni.clear();
    collect(m_innerArea);

    const QSize inner = m_innerArea->size();
    for (const QPointer<QWidget>& control : std::as_const(m_controls)) {
        RecordProporzioni record;
        if (!inner.isEmpty()) {
            const QRect g = control->geometry();
            record.Larghezza = float(g.width()) / float(inner.width());
            record.Altezza = float(g.height()) / float(inner.height());
            record.Alto = float(g.top()) / float(inner.height());
            record.Sinistra = float(g.left()) / float(inner.width());
        }
        m_proporzioni.append(record);
    }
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
        const RecordProporzioni& p = m_proporzioni[i];
        control->setGeometry(scaled(inner.width(), p.Sinistra), scaled(inner.height(), p.Alto),
            scaled(inner.width(), p.Larghezza), scaled(inner.height(), p.Altezza));
    }
    Q_EMIT rescaled();
}

bool LayoutScaler::eventFilter(QObject* watched, QEvent* event)
{
    const bool resized = watched == m_innerArea && event->type() == QEvent::Resize;
    const bool minimisedOrRestored
        = watched == m_innerArea->window() && event->type() == QEvent::WindowStateChange;
    if ((resized || minimisedOrRestored) && !m_controls.isEmpty())
        rescale();
    return QObject::eventFilter(watched, event);
}
