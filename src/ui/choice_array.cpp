// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choice_array.h"

#include "ui/controls.h"
#include "ui/held_keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr const char* kChoiceArray = "choiceArray";

KeyPress keyPressOf(const QKeyEvent& event)
{
    return { event.key(), event.modifiers().testFlag(Qt::KeypadModifier) };
}

} // namespace

ChoiceArray::ChoiceArray(const QList<QPushButton*>& buttons, Behaviour behaviour, QObject* parent)
    : QObject(parent)
    , m_buttons(buttons)
    , m_behaviour(std::move(behaviour))
{
    for (QPushButton* b : m_buttons) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        b->setProperty(kChoiceArray, QVariant::fromValue(QPointer<ChoiceArray>(this)));
        connect(
            b, &QAbstractButton::clicked, this, [this, b] { pressedByAction(int(m_buttons.indexOf(b))); });
        setKeyFills(b, m_behaviour.fills);
    }
}

bool ChoiceArray::canTakeFocus(int i) const
{
    const QPushButton* b = button(i);
    return b->isEnabled() && b->isVisibleTo(b->window());
}

void ChoiceArray::focusButton(int i)
{
    if (i >= 0 && i < count() && canTakeFocus(i))
        button(i)->setFocus(Qt::OtherFocusReason);
}

void ChoiceArray::setHighlighted(int i, bool highlighted) { setKeyHighlighted(button(i), highlighted); }

bool ChoiceArray::isChoiceButton(const QObject* widget) { return widget->property(kChoiceArray).isValid(); }

ChoiceArray* ChoiceArray::of(const QWidget* widget)
{
    return widget ? widget->property(kChoiceArray).value<QPointer<ChoiceArray>>().data() : nullptr;
}

int ChoiceArray::indexOf(const QWidget* widget) const
{
    return int(m_buttons.indexOf(static_cast<const QPushButton*>(widget)));
}

bool ChoiceArray::isEnter(const QKeyEvent& event) { return ::isEnter(event.key()); }

bool ChoiceArray::standardKey(int i, KeyPress key)
{
    const int digit = digitOf(key.key);
    if (digit >= 1 && digit <= 3) {
        focusButton(digit - 1);
        return true;
    }
    if (::isEnter(key.key)) {
        if (m_behaviour.choose)
            m_behaviour.choose(i);
        return true;
    }
    return false;
}

bool ChoiceArray::eventFilter(QObject* watched, QEvent* event)
{
    // A button on its way out is no longer one when its last events come
    // (the focus-out that ~QWidget sends): it takes nothing more.
    auto* key = qobject_cast<QPushButton*>(watched);
    const int i = key ? int(m_buttons.indexOf(key)) : -1;
    if (i < 0)
        return false;
    // A disabled button, or one in a disabled frame, takes no key or mouse input.
    if (event->isInputEvent() && !button(i)->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        button(i)->setDown(false);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Tab and Shift+Tab keep their usual move between controls.
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
            return false;
        // A held key arrives as pairs of repeated presses and releases, and
        // acts once, whichever array or window the first press moved the
        // focus to; only the real release at the end lets the array act
        // again.
        if (event->type() == QEvent::KeyPress && !HeldKeys::isRepeat(key))
            keyPressed(i, keyPressOf(key), key.text() == QLatin1String(" "));
        else if (event->type() == QEvent::KeyRelease && !key.isAutoRepeat())
            keyReleased(i);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A quick second press is a press like any other: a pupil clicking
        // twice means two choices. The button still shows itself pressed.
        mousePressed(i);
        return false;
    case QEvent::MouseButtonRelease:
        // The press chose already: the button's own click must not follow.
        mouseReleased(i);
        return true;
    default:
        return false;
    }
}

void ChoiceArray::space(int i)
{
    if (button(i)->isEnabled())
        keyPressed(i, { Qt::Key_Space, false }, true);
}

void ChoiceArray::enter(int i)
{
    if (button(i)->isEnabled())
        keyPressed(i, { Qt::Key_Return, false }, false);
}

void ChoiceArray::release(int i)
{
    if (button(i)->isEnabled())
        keyReleased(i);
}

// One key press, as the program sees it: the key down, then the character it
// types.
void ChoiceArray::keyPressed(int i, KeyPress key, bool typesSpace)
{
    if (!m_keyDownBlocked) {
        const bool accepted = m_behaviour.keyDown ? m_behaviour.keyDown(i, key) : standardKey(i, key);
        if (accepted) {
            if (m_behaviour.alsoHolds)
                m_behaviour.alsoHolds->m_keyDownBlocked = true;
            if (m_behaviour.followUp)
                m_behaviour.followUp(i);
            m_keyDownBlocked = true;
        }
    }
    if (typesSpace)
        spaceTyped(i);
}

void ChoiceArray::keyReleased(int i)
{
    clearGuards();
    button(i)->setDown(false);
}

void ChoiceArray::clearGuards()
{
    m_keyDownBlocked = false;
    m_keyPressBlocked = false;
}

void ChoiceArray::spaceTyped(int i)
{
    if (m_keyPressBlocked)
        return;
    int j = next(i);
    if (m_behaviour.space == SpaceRule::SkipUnavailable) {
        while (j != i && !canTakeFocus(j))
            j = next(j);
    }
    button(j)->setFocus(Qt::OtherFocusReason);
    m_keyPressBlocked = true;
    if (m_behaviour.afterSpace)
        m_behaviour.afterSpace(j);
}

void ChoiceArray::mousePressed(int i)
{
    if (m_behaviour.choose)
        m_behaviour.choose(i);
    if (m_behaviour.mousePressBlocksKeyDown)
        m_keyDownBlocked = true;
}

void ChoiceArray::mouseReleased(int i)
{
    button(i)->setDown(false);
    if (m_behaviour.mouseReleaseClearsGuards)
        clearGuards();
    if (m_behaviour.afterMouseRelease)
        m_behaviour.afterMouseRelease(i);
}

// The button's own click comes from neither keys nor mouse, which the array
// handles itself, but from an assistive technology's "press" action (or the
// program): it is Enter on that button, pressed there and released on the
// key that has the focus afterwards, with the same rules and guards.
void ChoiceArray::pressedByAction(int i)
{
    focusButton(i);
    enter(i);
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        focused = button(i);
    if (ChoiceArray* array = of(focused))
        array->release(array->indexOf(focused));
}
