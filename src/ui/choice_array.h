// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "series/key_press.h"
#include "ui/controls.h"

#include <QList>
#include <QObject>

#include <functional>

class QKeyEvent;
class QPushButton;
class QWidget;

// An indexed group of big push-style buttons that pupils work with the
// mouse, the keyboard, a numeric pad or a single switch:
// - the button with the keyboard focus has the highlight fill, the others
//   the normal fill (see WrappingButton);
// - Space moves the highlight to the next button, back to the first;
// - key down runs the window's keys (by default 1-3 and numeric-pad 1-3 move
//   the highlight to the first, second or third button, Enter chooses);
// - a mouse press chooses the pressed button;
// - an accessible "press" action (a click with no key or mouse event) is
//   Enter on that button;
// - a held key acts once: its repeats (see held_keys.h) do nothing, also
//   when its first press moved the focus to another array or window;
//   m_keyDownBlocked (set by an accepted key down) and m_keyPressBlocked
//   (set by a Space) stop the array until a key is released on one of its
//   buttons. A key whose action moved the focus to another array is
//   released there, so this array stays blocked for one more press; an
//   array that the action may bring forward under the key is held with it
//   (Behaviour::alsoHolds).
// The buttons are never left pressed. Every window plugs in its own choice,
// keys, follow-ups and Space rule through Behaviour.
class ChoiceArray final : public QObject {
    Q_OBJECT

public:
    using Fills = KeyFills;

    enum class SpaceRule {
        // Skips the buttons that cannot take the focus (disabled, in a
        // disabled frame, hidden); ends at the latest on the button itself.
        SkipUnavailable,
        // Goes to the next button whatever its state.
        NextButton,
    };

    struct Behaviour {
        Fills fills;
        // The array's action for button i: Enter (standard keys) and mouse press.
        std::function<void(int)> choose;
        // Key down on button i; returns whether the key was accepted. Every key
        // not accepted is discarded. Empty: the standard keys.
        std::function<bool(int, KeyPress)> keyDown;
        // Runs after every accepted key down, before the key-down guard is set.
        std::function<void(int)> followUp;
        // Another array whose key down an accepted key down also blocks: the
        // key's action may move the focus there, and the same press must
        // not act there too.
        ChoiceArray* alsoHolds = nullptr;
        SpaceRule space = SpaceRule::SkipUnavailable;
        // Runs after Space moved the highlight, with the button that received it.
        std::function<void(int)> afterSpace;
        // Runs after a mouse release on button i (and after it was deselected).
        std::function<void(int)> afterMouseRelease;
        // A mouse press also sets m_keyDownBlocked.
        bool mousePressBlocksKeyDown = false;
        // A mouse release also clears both guards.
        bool mouseReleaseClearsGuards = false;
    };

    ChoiceArray(const QList<QPushButton*>& buttons, Behaviour behaviour, QObject* parent = nullptr);

    int count() const { return int(m_buttons.size()); }
    QPushButton* button(int i) const { return m_buttons.at(i); }

    // Enabled, in an enabled frame, and shown with its window.
    bool canTakeFocus(int i) const;
    // Moves the focus to button i when it can take it.
    void focusButton(int i);
    // Shows or hides button i's highlight until its focus next comes or goes.
    void setHighlighted(int i, bool highlighted);

    // The standard keys: 1-3 on the main keyboard or the numeric pad move the
    // focus to the first, second or third button (if it can take it), Enter
    // chooses button i. Windows with their own keys may call it for these.
    bool standardKey(int i, KeyPress key);

    // Space, Enter, and the release of a key, on button i, as the keyboard's
    // owner and the accessible "press" give them: with the rules and guards
    // of the keys themselves. A disabled button takes none.
    void space(int i);
    void enter(int i);
    void release(int i);

    // Enter of either keyboard, for an event (see series/key_press.h).
    static bool isEnter(const QKeyEvent& event);
    // Whether a widget is a button of some choice array.
    static bool isChoiceButton(const QObject* widget);
    // The array a widget is a button of, or null, and the button's index.
    static ChoiceArray* of(const QWidget* widget);
    int indexOf(const QWidget* widget) const;

    // Whether key down is blocked (m_keyDownBlocked) until a key is
    // released on one of the buttons.
    bool isKeyDownBlocked() const { return m_keyDownBlocked; }
    // Clears both guards, as a key released on one of the buttons does.
    void clearGuards();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyPressed(int i, KeyPress key, bool typesSpace);
    void keyReleased(int i);
    void spaceTyped(int i);
    void mousePressed(int i);
    void mouseReleased(int i);
    void pressedByAction(int i);
    int next(int i) const { return (i + 1) % count(); }

    QList<QPushButton*> m_buttons;
    Behaviour m_behaviour;
    bool m_keyDownBlocked = false;
    bool m_keyPressBlocked = false;
};
