// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application's style (the desktop's own, Fusion on Debian) with one
// difference: the icon of a menu bar's extension button, the chevron shown
// only when the window is too narrow for all its entries, is read from its
// pictures the first time it is drawn. Every menu bar makes that button
// hidden at once and asks the style for its icon; reading the icon's
// pictures there makes Qt load every image format plugin it has (asking
// each whether it reads PNG) before the first frame, for a button that is
// usually never shown.
class DeferredIconStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};
