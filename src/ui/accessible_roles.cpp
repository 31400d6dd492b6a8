// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_roles.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Dynamic properties carry what the two setters were told to reportedAs, which sees nothing but
// the object Qt hands it.
constexpr const char* kRole = "componiAccessibleRole";
constexpr const char* kCoveredBy = "componiCoveredBy";

// The active window is never covered. Otherwise it is covered while a visible top-level window has
// the object name stored on it. The name is looked up on each call, so the covering window may be
// created, closed or made anew at any time.
bool isCovered(const QWidget* window)
{
    if (window->isActiveWindow())
        return false;
    const QString covering = window->property(kCoveredBy).toString();
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
        [&covering](const QWidget* w) { return w->isVisible() && w->objectName() == covering; });
}

// Works out the state afresh at each reading, so it is right even between two events of
// CoverWatch. clickCouldReach reads the same flag to refuse actions in a covered window.
class CoveredWindow final : public QAccessibleWidget {
public:
    explicit CoveredWindow(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (isCovered(widget()))
            s.invisible = true;
        return s;
    }
};

// Tells the bus when the window goes behind the covering one or comes back
// in front, which is when it loses or gains the activation.
class CoverWatch final : public QObject {
public:
    // The window is also the parent, so the watch is deleted with it and m_window needs no guard.
    explicit CoverWatch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
            const bool covered = isCovered(m_window);
            // Not every change of activation changes the cover: if the window loses it to another
            // program while the covering window is closed, the answer stays false and nothing is
            // sent.
            if (covered != m_covered) {
                m_covered = covered;
                QAccessibleEvent change(
                    m_window, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&change);
            }
        }
        // Only watches; the window must still get its own activation events.
        return false;
    }

private:
    QWidget* m_window;
    bool m_covered = false;
};

QAccessibleInterface* reportedAs(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The role is looked at first: a widget given both a role and a covering window is reported
    // with its role alone, without the covered state.
    if (const QVariant role = widget->property(kRole); role.isValid())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    if (widget->property(kCoveredBy).isValid())
        return new CoveredWindow(widget);
    return nullptr;
}

void installFactory()
{
    // Both setters call this, in either order and for many widgets; the factory is registered at
    // the first call only.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(reportedAs);
        installed = true;
    }
}

} // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    installFactory();
    // Read once, when Qt first asks for the widget's accessible side, so a later change would not
    // reach an interface already made.
    widget->setProperty(kRole, int(role));
}

void reportCoveredBy(QWidget* window, const QString& coveringWindow)
{
    installFactory();
    window->setProperty(kCoveredBy, coveringWindow);
    // Owned by the window. Each call adds another watch, so call this once for a window, or every
    // change would be announced twice.
    new CoverWatch(window);
}
