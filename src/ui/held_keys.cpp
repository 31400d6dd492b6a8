// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/held_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class HeldKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress
            && HeldKeys::instance().isRepeat(static_cast<const QKeyEvent&>(*event));
    }
};

} // namespace

HeldKeys& HeldKeys::instance()
{
    static QPointer<HeldKeys> watcher;
    if (!watcher) {
        watcher = new HeldKeys(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    return *watcher;
}

HeldKeys::HeldKeys(QObject* parent)
    : QObject(parent)
{
    m_releaseSettles.setSingleShot(true);
    m_releaseSettles.setInterval(0);
}

bool HeldKeys::isRepeat(const QKeyEvent& press) const
{
    if (press.isAutoRepeat())
        return true;
    const quint32 scanCode = press.nativeScanCode();
    return scanCode != 0 && scanCode == m_releasedScanCode
        && (press.timestamp() == m_releasedAt || m_releaseSettles.isActive());
}

// A key event can reach the application's filters more than once on its way
// up to the window; recording the same release again changes nothing.
bool HeldKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* release = static_cast<const QKeyEvent*>(event);
        if (release->nativeScanCode() != 0) {
            m_releasedScanCode = release->nativeScanCode();
            m_releasedAt = release->timestamp();
            m_releaseSettles.start();
        }
    }
    return false;
}

void ignoreHeldKeys(QWidget* control) { control->installEventFilter(new HeldKeyFilter(control)); }
