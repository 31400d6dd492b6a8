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

// Lets a window's buttons and list boxes be worked with Space and Enter alone. SwitchKeys gathers
// the controls once, in its constructor, and that list is the ring in which Space moves the focus.
// An event filter turns the two keys into focusNext() and press(), and a property on each control
// leads back to its SwitchKeys, so that spaceOn() and enterOn() reach the same two methods without
// a key event. Buttons of a choice array stand in the ring but keep their own key handling.
// FocusShownStyle makes the focus visible on the controls that get it.
constexpr const char* kSwitchKeys = "switchKeys";

// The styles draw the focus of a list box, an option circle or a plain
// button only after the keyboard has moved it (Tab, not the program); a
// switch user needs to see it always.
class FocusShownStyle final : public QProxyStyle {
public:
    // QProxyStyle's constructor takes a base style, not an owner, so the parent is set afterwards.
    // QWidget::setStyle() takes no ownership, so this parent is what deletes the style.
    explicit FocusShownStyle(QObject* owner) { setParent(owner); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto draw
            = [&](const QStyleOption* o) { QProxyStyle::drawPrimitive(element, o, painter, widget); };
        // The cast inside drawShown() fails for an option of another type, so at most one of the
        // two calls draws; when neither does, the element is drawn unchanged.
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
            // The lambda takes the base type so that drawShown() can call it like the others. The
            // cast back holds because it only receives the combo box copy or the original complex
            // option.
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
        // The option is const and belongs to the caller, so the flag goes on a copy. The copy has
        // the concrete type: one of the base type would lose the fields the style reads.
        Option shown(*typed);
        shown.state |= State_KeyboardFocusChange;
        draw(&shown);
        return true;
    }
};

class SwitchKeys final : public QObject {
public:
    SwitchKeys(QWidget* window, EntryChoice chooseEntry)
        : QObject(window)
        , m_chooseEntry(std::move(chooseEntry))
    {
        // Controls made after this walk are not in the ring and get no filter.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool takesKeys
                = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control);
            if (!takesKeys || control->focusPolicy() == Qt::NoFocus)
                continue;
            m_controls.append(control);
            // Held as a QPointer, so that of() gives null, not a dangling pointer, if the control
            // outlives this object.
            control->setProperty(kSwitchKeys, QVariant::fromValue(QPointer<QObject>(this)));
            // Leaves before the filter is installed, or Space and Enter would be taken from the
            // choice array.
            if (ChoiceArray::isChoiceButton(control))
                continue;
            control->installEventFilter(this);
            if (!qobject_cast<WrappingButton*>(control))
                control->setStyle(m_style);
        }
    }

    static SwitchKeys* of(const QWidget* control)
    {
        // The static_cast relies on the constructor being the only place that sets this property.
        // A control without it yields null.
        return static_cast<SwitchKeys*>(control->property(kSwitchKeys).value<QPointer<QObject>>().data());
    }

    void focusNext(QWidget* from)
    {
        // With four controls and the focus on index 2, the steps try 3, 0 and 1. Deleted, disabled
        // and hidden controls are passed over, and if none is left the focus stays where it is.
        const qsizetype at = m_controls.indexOf(from);
        for (qsizetype step = 1; step < m_controls.size(); ++step) {
            QWidget* next = m_controls.at((at + step) % m_controls.size());
            if (next && next->isEnabled() && next->isVisibleTo(next->window())) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    void press(QWidget* control) const
    {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
        } else if (auto* list = qobject_cast<QComboBox*>(control); list && list->count() > 0) {
            // Wraps to the first entry: with three entries, index 2 gives 0, and so does -1, when
            // nothing is selected. The count check above keeps the modulo from dividing by zero.
            const int next = (list->currentIndex() + 1) % list->count();
            // With a chooseEntry set, the list's index is not changed here; that is left to the
            // function.
            if (m_chooseEntry)
                m_chooseEntry(list, next);
            else
                list->setCurrentIndex(next);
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
        // Consumed, so that the control does not also act on the key in its own way.
        return true;
    }

private:
    EntryChoice m_chooseEntry;
    FocusShownStyle* m_style = new FocusShownStyle(this);
    // QPointers, since a control may be deleted before the window; its place then reads as null.
    QList<QPointer<QWidget>> m_controls;
};

} // namespace

void installSwitchKeys(QWidget* window, EntryChoice chooseEntry)
{
    // Not leaked: the window is its parent and deletes it.
    new SwitchKeys(window, std::move(chooseEntry));
}

bool movesOnSpace(const QWidget* control)
{
    return ChoiceArray::isChoiceButton(control) || control->property(kSwitchKeys).isValid();
}

void spaceOn(QWidget* key)
{
    // The array is asked first because a choice button in a window with switch keys carries the
    // property too, and its array's rules must win.
    if (ChoiceArray* array = ChoiceArray::of(key))
        array->space(array->indexOf(key));
    else if (SwitchKeys* keys = SwitchKeys::of(key))
        keys->focusNext(key);
}

void enterOn(QWidget* key)
{
    if (ChoiceArray* array = ChoiceArray::of(key))
        array->enter(array->indexOf(key));
    else if (const SwitchKeys* keys = SwitchKeys::of(key))
        keys->press(key);
    else if (auto* button = qobject_cast<QAbstractButton*>(key))
        button->click();
}

// Only a choice array's key acts on a release; the switch keys act on the
// press.
void releaseOn(QWidget* key)
{
    if (ChoiceArray* array = ChoiceArray::of(key))
        array->release(array->indexOf(key));
}
