// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/switch_keys.h"

#include "ui/choice_array.h"
#include "ui/controls.h"
#include "ui/held_keys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

constexpr const char* kSwitchKey = "switchKey";

// The styles draw the focus of a list box, an option circle or a plain
// button only after the keyboard has moved it (Tab, not the program); a
// switch user needs to see it always.
class FocusShownStyle final : public QProxyStyle {
public:
    explicit FocusShownStyle(QObject* owner) { setParent(owner); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto draw
            = [&](const QStyleOption* o) { QProxyStyle::drawPrimitive(element, o, painter, widget); };
        if (!drawShown<QStyleOptionFocusRect>(option, draw) && !drawShown<QStyleOptionButton>(option, draw))
            draw(option);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto draw
            = [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); };
        if (!drawShown<QStyleOptionButton>(option, draw))
            draw(option);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto draw = [&](const QStyleOption* o) {
            QProxyStyle::drawComplexControl(
                control, static_cast<const QStyleOptionComplex*>(o), painter, widget);
        };
        if (!drawShown<QStyleOptionComboBox>(option, draw))
            draw(option);
    }

private:
    template <typename Option, typename Draw>
    static bool drawShown(const QStyleOption* option, const Draw& draw)
    {
        const auto* typed = qstyleoption_cast<const Option*>(option);
        if (!typed)
            return false;
        Option shown(*typed);
        shown.state |= State_KeyboardFocusChange;
        draw(&shown);
        return true;
    }
};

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
            control->setProperty(kSwitchKey, true);
            if (ChoiceArray::isChoiceButton(control))
                continue;
            control->installEventFilter(this);
            if (!qobject_cast<WrappingButton*>(control))
                control->setStyle(m_style);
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
        if (event->type() == QEvent::KeyRelease || HeldKeys::isRepeat(key))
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

    FocusShownStyle* m_style = new FocusShownStyle(this);
    QList<QPointer<QWidget>> m_controls;
};

} // namespace

void installSwitchKeys(QWidget* window) { new SwitchKeys(window); }

bool movesOnSpace(const QWidget* control)
{
    return ChoiceArray::isChoiceButton(control) || control->property(kSwitchKey).toBool();
}
