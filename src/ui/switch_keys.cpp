#include "ui/switch_keys.h"

#include "ui/choice_array.h"
#include "ui/held_keys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class SwitchKeys final : public QObject {
public:
    explicit SwitchKeys(QWidget* window)
        : QObject(window)
    {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool takesKeys
                = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control);
            if (!takesKeys || control->focusPolicy() == Qt::NoFocus)
                continue;
            m_controls.append(control);
            if (!ChoiceArray::isChoiceButton(control))
                control->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool space = key.key() == Qt::Key_Space;
        if (!space && !ChoiceArray::isEnter(key))
            return false;
        // The release of Space would click a button; both keys act on their press.
        if (event->type() == QEvent::KeyRelease || HeldKeys::instance().isRepeat(key))
            return true;
        auto* control = static_cast<QWidget*>(watched);
        if (space)
            focusNext(control);
        else
            press(control);
        return true;
    }

private:
    void focusNext(QWidget* from)
    {
        const qsizetype at = m_controls.indexOf(from);
        for (qsizetype step = 1; step < m_controls.size(); ++step) {
            QWidget* next = m_controls.at((at + step) % m_controls.size());
            if (next && next->isEnabled() && next->isVisibleTo(next->window())) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    static void press(QWidget* control)
    {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
        } else if (auto* list = qobject_cast<QComboBox*>(control); list && list->count() > 0) {
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
            Q_EMIT list->activated(list->currentIndex());
        }
    }

    QList<QPointer<QWidget>> m_controls;
};

} // namespace

void installSwitchKeys(QWidget* window) { new SwitchKeys(window); }
