// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/deferred_icon.h"

#include <QIconEngine>

#include <optional>

namespace {

// Stands in for an icon until something asks about its pictures: painting, pixmap, size and null
// queries go through one accessor, which runs the maker on first use and forwards to the stored
// result.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }
    // Even this query runs the maker, since only the finished icon can tell whether it is null.
    bool isNull() override { return made().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override
    {
        auto* copy = new DeferredIconEngine(m_make);
        // Spares the copy a second run if the icon exists; otherwise each engine makes its own.
        copy->m_icon = m_icon;
        return copy;
    }

private:
    const QIcon& made()
    {
        // Tests the optional, not the icon, so a null result is also kept.
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

// The returned QIcon owns the engine.
QIcon deferredIcon(std::function<QIcon()> make) { return QIcon(new DeferredIconEngine(std::move(make))); }
