// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_stops.h"

#include "ui/choice_array.h"
#include "ui/held_keys.h"
#include "ui/switch_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScopedValueRollback>

namespace {

constexpr const char* kLeftOutOfScanning = "leftOutOfScanning";

bool isPlain(const QKeyEvent& key) { return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

} // namespace

void leaveOutOfScanning(QAction* entry) { entry->setProperty(kLeftOutOfScanning, true); }

MenuStops::MenuStops(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!m_stepping)
            focusChanged(now);
    });
    m_reached = { QApplication::focusWidget() };
}

bool MenuStops::space()
{
    if (m_menu)
        return stepOverMenu();
    QWidget* key = QApplication::focusWidget();
    if (!key || !movesOnSpace(key))
        return false;
    return spaceOnKey(key, true);
}

void MenuStops::enter()
{
    if (m_menu) {
        chooseEntry();
        return;
    }
    if (QWidget* key = QApplication::focusWidget()) {
        m_reached = { key };
        enterOn(key);
    }
}

bool MenuStops::isPlainSpace(const QKeyEvent& key) { return isPlain(key) && key.key() == Qt::Key_Space; }

bool MenuStops::isPlainEnter(const QKeyEvent& key) { return isPlain(key) && ChoiceArray::isEnter(key); }

QAction* MenuStops::highlightedEntry() const { return m_menu ? m_menu->activeAction() : nullptr; }

// Another key than Space and Enter leaves the menu and goes on, as it is, to
// the key the highlight goes back to; there it passes the keyboard's owner
// once more, as a key on no menu, and reaches the key.
bool MenuStops::keyPressed(QKeyEvent& key)
{
    const bool space = isPlainSpace(key);
    const bool enter = isPlainEnter(key);
    if (m_menu) {
        if (space || enter) {
            if (HeldKeys::isRepeat(key))
                return true;
            if (space)
                stepOverMenu();
            else
                chooseEntry();
            return true;
        }
        leaveMenu();
        if (QWidget* focused = QApplication::focusWidget()) {
            QCoreApplication::sendEvent(focused, &key);
            return true;
        }
        return false;
    }
    QWidget* focused = QApplication::focusWidget();
    if (!focused || HeldKeys::isRepeat(key))
        return false;
    if (enter)
        m_reached = { focused };
    if (!space || !movesOnSpace(focused))
        return false;
    spaceOnKey(focused, false);
    return true;
}

// Space on a key moves the highlight by the key's own rule; back on a key
// that has had its turn, the menu takes the highlight instead. The release
// follows at once where asked, and always where the menu takes the
// highlight before the key's own release could come.
bool MenuStops::spaceOnKey(QWidget* key, bool releaseNow)
{
    QWidget* reached = nullptr;
    {
        const QScopedValueRollback stepping(m_stepping, true);
        spaceOn(key);
        reached = QApplication::focusWidget();
    }
    const bool roundDone = m_reached.contains(reached);
    if (reached && (releaseNow || roundDone)) {
        const QScopedValueRollback stepping(m_stepping, true);
        releaseOn(reached);
    }
    if (roundDone) {
        if (enterMenu())
            return true;
        m_reached.clear();
    }
    m_reached.append(reached);
    return reached != key;
}

bool MenuStops::stepOverMenu()
{
    const QList<QAction*> entries = menuEntries();
    if (++m_entry < entries.size())
        m_menu->setActiveAction(entries.at(m_entry));
    else
        leaveMenu();
    return true;
}

// The menu bar's entries take the highlight from the key, which keeps no
// focus meanwhile.
bool MenuStops::enterMenu()
{
    const QList<QAction*> entries = menuEntries();
    if (entries.isEmpty())
        return false;
    auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    m_keyBeforeMenu = QApplication::focusWidget();
    {
        const QScopedValueRollback stepping(m_stepping, true);
        if (m_keyBeforeMenu)
            m_keyBeforeMenu->clearFocus();
    }
    m_menu = qobject_cast<QMenuBar*>(window->menuWidget());
    m_entry = 0;
    m_menu->setActiveAction(entries.first());
    return true;
}

// Back to the key the menu took the highlight from.
void MenuStops::leaveMenu()
{
    if (m_menu)
        m_menu->setActiveAction(nullptr);
    m_menu = nullptr;
    if (m_keyBeforeMenu) {
        const QScopedValueRollback stepping(m_stepping, true);
        m_keyBeforeMenu->setFocus(Qt::OtherFocusReason);
    }
    m_reached = { m_keyBeforeMenu };
}

void MenuStops::chooseEntry()
{
    QAction* entry = highlightedEntry();
    leaveMenu();
    if (entry)
        entry->trigger();
}

void MenuStops::focusChanged(QWidget* now)
{
    if (m_menu) {
        m_menu->setActiveAction(nullptr);
        m_menu = nullptr;
    }
    m_reached = { now };
    Q_EMIT highlightChanged();
}

QList<QAction*> MenuStops::menuEntries() const
{
    auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
    QList<QAction*> entries;
    if (bar && bar->isVisible()) {
        for (QAction* entry : bar->actions())
            if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()
                && !(m_scanning && entry->property(kLeftOutOfScanning).toBool()))
                entries.append(entry);
    }
    return entries;
}
