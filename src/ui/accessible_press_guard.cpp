// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_press_guard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

// Whether a click could reach the button now: it is shown and usable, its
// window is showing (not reported as covered by the window in front of it,
// see accessible_roles.h), and no modal window stands in front of its
// window (its own window may be the modal one, or a window opened from it).
bool clickCouldReach(QWidget* button)
{
    // Both answers take in the ancestors: a button in a hidden or disabled frame is refused too.
    if (!button->isVisible() || !button->isEnabled())
        return false;
    // The flag is the one CoveredWindow sets in its state, so the rule for covered windows is kept
    // in one place and only read here.
    if (QAccessibleInterface* window = QAccessible::queryAccessibleInterface(button->window());
        window && window->state().invisible)
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
    // Climbs from the button's window to the window that owns it, and so on. A dialog opened from
    // the modal window meets the modal one on the way up and is reachable; the main window behind
    // it runs out of owners first and is not.
    for (const QWidget* window = button->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == modal)
            return true;
    }
    return false;
}

// The caption as read: a single "&" marks a shortcut letter, "&&" stands
// for one "&".
QString withoutShortcutMark(const QString& caption)
{
    QString read;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the mark and takes whatever follows, so "&Apri" reads "Apri" and "A && B"
        // reads "A & B". A lone "&" at the very end has nothing to mark and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        read += caption[i];
    }
    return read;
}

// The key that the caption's shortcut letter gives with Alt ("Alt+s"), or
// nothing.
QString shortcutLetterKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption[i + 1];
        // Skips the second half of "&&", which would otherwise be taken for a mark of its own: in
        // "A && &B" the pair is passed over and the letter found is B.
        ++i;
    }
    return {};
}

// The accessible side of one button. The actions pass through clickCouldReach; the reading methods
// do not, so a screen reader can still describe a button that cannot be pressed now. What is not
// answered here falls back to QAccessibleWidget.
class GuardedButton final : public QAccessibleWidget {
public:
    explicit GuardedButton(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        // Objects connected to this signal are reported as controlled by the button, so it has to
        // be the signal that carries the button's effect.
        addControllingSignal(
            button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            // A name set on the widget wins over the caption, which matters for captions that read
            // badly aloud, such as letters spaced apart.
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutShortcutMark(button()->text());
        } else if (kind == QAccessible::Accelerator) {
            auto* push = qobject_cast<QPushButton*>(button());
            // A default button answers to Enter, and that is reported in place of its shortcut
            // letter.
            text = push && push->isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                                             : shortcutLetterKey(button()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    // An option button or a check box is where its mark and caption are.
    QRect rect() const override
    {
        // A hidden button, or one that is neither of these two kinds, keeps the widget's whole
        // rectangle. For the others the style is asked for the clickable part, since the widget
        // may be much wider than its mark and caption.
        const bool option = qobject_cast<QRadioButton*>(button());
        if (!button()->isVisible() || !(option || qobject_cast<QCheckBox*>(button())))
            return QAccessibleWidget::rect();
        QStyleOptionButton look;
        look.initFrom(button());
        look.text = button()->text();
        look.icon = button()->icon();
        look.iconSize = button()->iconSize();
        look.state |= button()->isChecked() ? QStyle::State_On : QStyle::State_Off;
        const QRect area = button()->style()->subElementRect(
            option ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &look, button());
        // The style answers in the button's own coordinates, while accessible rectangles are in
        // screen coordinates.
        return area.translated(button()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
        // Exclusive among its siblings means an option button. The test is on behaviour, not
        // class, so a checkable push button is reported as a check box.
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        if (auto* push = qobject_cast<QPushButton*>(button()))
            state.defaultButton = push->isDefault();
        return state;
    }

    // The same list whether or not a click could reach the button now: a
    // tool picks an action by its place in the list.
    QStringList actionNames() const override
    {
        QStringList names;
        // Only being disabled takes the press or toggle out. A hidden or covered button still
        // lists it, and doAction then ignores it.
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Stands before every branch, so the actions inherited from QAccessibleWidget, such as
        // setting the focus, are held back as well.
        if (!clickCouldReach(button()))
            return;
        // The button goes down now and its click comes from a timer shortly after. The caller gets
        // its answer before the click's handlers run, even if one of them opens a modal window.
        if (action == pressAction())
            button()->animateClick();
        else if (action == toggleAction())
            button()->toggle();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return { button()->shortcut().toString() };
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// An entry of a menu bar or a menu, read as Qt reads one.
class GuardedMenuEntry final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GuardedMenuEntry(QWidget* owner, QAction* action)
        : m_owner(owner)
        , m_action(action)
    {
    }

    // Both pointers turn null by themselves when the widget or the action is destroyed. The
    // methods below use them unchecked and rely on a valid entry.
    bool isValid() const override { return m_owner && m_action; }
    QObject* object() const override { return m_action; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    // A submenu is the entry's only child, at index 0; a plain entry has none.
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu())
                                              : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the objects behind the interfaces, not the interface pointers.
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return withoutShortcutMark(m_action->text());
        // A shortcut set on the action wins over the letter marked in its text.
        if (kind == QAccessible::Accelerator)
            return m_action->shortcut().isEmpty() ? shortcutLetterKey(m_action->text())
                                                  : m_action->shortcut().toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        // An action has no widget of its own, so its place comes from the bar or menu that shows
        // it, moved to screen coordinates.
        if (auto* bar = qobject_cast<QMenuBar*>(m_owner))
            return bar->actionGeometry(m_action).translated(bar->mapToGlobal(QPoint(0, 0)));
        if (auto* menu = qobject_cast<QMenu*>(m_owner))
            return menu->actionGeometry(m_action).translated(menu->mapToGlobal(QPoint(0, 0)));
        return {};
    }

    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // An entry of a closed menu is reported as invisible even where the action itself is set
        // visible.
        state.invisible = !m_owner->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible();
        // The highlighted entry counts as the focused one, since an action cannot hold the
        // keyboard focus itself.
        if (auto* bar = qobject_cast<QMenuBar*>(m_owner))
            state.focused = bar->activeAction() == m_action;
        else if (auto* menu = qobject_cast<QMenu*>(m_owner))
            state.focused = menu->activeAction() == m_action;
        state.hotTracked = m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking);
        state.disabled = m_action->isSeparator() || !m_action->isEnabled();
        state.checked = m_action->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the action methods through this cast; without it the entry would offer no
        // actions at all.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_action->isSeparator())
            return {};
        return { m_action->menu() ? showMenuAction() : pressAction() };
    }

    void doAction(const QString& action) override
    {
        // Reach is judged by the bar or menu holding the entry. An entry of a closed menu is
        // therefore refused until that menu has been opened, by the show-menu action of the entry
        // above it for one.
        if (!m_action->isEnabled() || !clickCouldReach(m_owner))
            return;
        if (action == pressAction()) {
            m_action->trigger();
        } else if (action == showMenuAction()) {
            // Works as a switch: an open submenu is closed, a closed one is opened by making its
            // entry the active one in the bar or menu.
            if (m_action->menu()->isVisible())
                m_action->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(m_owner))
                bar->setActiveAction(m_action);
            else if (auto* menu = qobject_cast<QMenu*>(m_owner))
                menu->setActiveAction(m_action);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> m_owner;
    QPointer<QAction> m_action;
};

// Qt asks the factories from the last installed to the first and takes the first answer, so null
// leaves an object to the others and to Qt's own. Qt keeps the returned interface and deletes it
// when the object goes.
QAccessibleInterface* guardedControls(const QString&, QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object)) {
        // Shown in a menu bar or a menu: the first that holds it, as Qt takes it.
        for (QObject* shownIn : action->associatedObjects()) {
            // An action held only by other widgets, such as a tool button, gets no entry here.
            if (qobject_cast<QMenuBar*>(shownIn) || qobject_cast<QMenu*>(shownIn))
                return new GuardedMenuEntry(static_cast<QWidget*>(shownIn), action);
        }
        return nullptr;
    }
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || qobject_cast<QToolButton*>(object))
        return nullptr;
    return new GuardedButton(button);
}

} // namespace

// Qt caches the interface made for each object, so one asked for before this call would keep Qt's
// unguarded actions.
void installAccessiblePressGuard() { QAccessible::installFactory(guardedControls); }
