// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_press_guard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>

namespace {

// Whether a click could reach the button now: it is shown and usable, and
// no modal window stands in front of its window (its own window may be the
// modal one, or a window opened from it).
bool clickCouldReach(const QWidget* button)
{
    if (!button->isVisible() || !button->isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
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
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        read += caption[i];
    }
    return read;
}

class GuardedButton final : public QAccessibleWidget {
public:
    explicit GuardedButton(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        addControllingSignal(
            button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutShortcutMark(button()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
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
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!clickCouldReach(button()))
            return;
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
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* guardedButtons(const QString&, QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || qobject_cast<QToolButton*>(object))
        return nullptr;
    return new GuardedButton(button);
}

} // namespace

void installAccessiblePressGuard() { QAccessible::installFactory(guardedButtons); }
