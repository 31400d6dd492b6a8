// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deferred_icon_style.h"

#include "ui/deferred_icon.h"

#include <QPointer>

QIcon DeferredIconStyle::standardIcon(
    StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Asked later without the option and the widget, which may be gone by
    // then: the style takes the application's layout direction.
    return deferredIcon([style = QPointer<QStyle>(baseStyle()), icon] {
        return style ? style->standardIcon(icon) : QIcon();
    });
}
