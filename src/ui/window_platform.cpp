// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_platform.h"

#include "ui/deferred_icon.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QMargins>
#include <QScreen>

#include <algorithm>

namespace {

// The frame the window system draws around a window once it is on screen.
QMargins frameOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return { inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom() };
}

// A window not yet on screen has no frame to measure; the program's other
// windows on screen have the frame it will get.
QMargins expectedFrame(const QWidget* window)
{
    if (const QMargins own = frameOf(window); !own.isNull())
        return own;
    const QWidgetList others = QApplication::topLevelWidgets();
    for (const QWidget* other : others) {
        if (other == window || !other->isVisible())
            continue;
        if (const QMargins frame = frameOf(other); !frame.isNull())
            return frame;
    }
    return {};
}

// Places the frame, title bar included, inside the screen's free area: a
// window larger than that area (its design size in pixels of a scaled
// screen) shrinks to the largest size that fits, and a window that cannot
// shrink keeps its title bar on screen.
void fitOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = expectedFrame(window);
    const QSize size
        = window->size().boundedTo(available.size().shrunkBy(frame)).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    QRect placed({}, size.grownBy(frame));
    placed.moveCenter(available.center());
    placed.moveTopLeft(
        { std::max(placed.left(), available.left()), std::max(placed.top(), available.top()) });
    window->move(placed.topLeft());
}

// The window system draws the frame of a window only after the window is
// shown, and only then tells its size; a window placed before that with no
// frame known is placed again once the frame comes.
class FrameWatch final : public QObject {
public:
    explicit FrameWatch(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide) {
            deleteLater();
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && !frameOf(window).isNull()) {
            window->removeEventFilter(this);
            deleteLater();
            fitOnScreen(window);
        }
        return false;
    }
};

} // namespace

void bringForward(QWidget* window)
{
    // Only a window's first showing places it; later the user's place holds.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        fitOnScreen(window);
        if (frameOf(window).isNull())
            new FrameWatch(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void showModal(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    bringForward(window);
}

QIcon programIcon()
{
    // The pictures live in a static library: its resource is kept only
    // when named.
    Q_INIT_RESOURCE(componi_icon);
    // Read when a window first shows the icon (never on the offscreen
    // platform), and as PNG by Qt's own reader: a reader left to find the
    // format asks every image format plugin first, and so loads them all.
    return deferredIcon([] {
        QIcon icon;
        const QDir sizes(QStringLiteral(":/icons"));
        const QStringList names = sizes.entryList(QDir::Dirs);
        for (const QString& size : names) {
            QImageReader picture(sizes.filePath(size + QStringLiteral("/componi.png")), "png");
            picture.setAutoDetectImageFormat(false);
            icon.addPixmap(QPixmap::fromImage(picture.read()));
        }
        return icon;
    });
}

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
