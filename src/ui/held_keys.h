// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

class QKeyEvent;
class QWidget;

// Tells a new press of a key from a repeat of a key that is held down.
//
// A held key repeats: most platforms flag the repeats, but X11 sends each
// one as a release and a press of the same key, and Qt flags the pair only
// when the press is already queued behind the release. On a busy machine
// many pairs come unflagged. Such a press is still a repeat when it carries
// the timestamp of the release before it (the server stamps both halves of
// a repeat with one time), or when it arrives before a zero-length timer
// started by that release has fired, which a real release followed by a new
// press would let fire in between. Only events from the platform (those
// with a scan code) are judged by the pair; events a program makes itself
// carry their own flag.
//
// The watcher sees every key event of the application, so a key that is
// held while the focus moves to another control or window stays a repeat
// there.
class HeldKeys final : public QObject {
    Q_OBJECT

public:
    // The application's watcher, installed on first use.
    static HeldKeys& instance();

    // Whether a key press repeats a key that has been held down since an
    // earlier press.
    bool isRepeat(const QKeyEvent& press) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HeldKeys(QObject* parent);

    quint32 m_releasedScanCode = 0;
    quint64 m_releasedAt = 0;
    QTimer m_releaseSettles;
};

// A control that keeps its usual keys (a plain button, which Space and Enter
// press) but acts on a held key once: the repeats of a key held since an
// earlier press, here or in the window that opened this one, do nothing.
void ignoreHeldKeys(QWidget* control);
