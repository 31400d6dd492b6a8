// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"

#include "ui/accessible_roles.h"
#include "ui/author_contact.h"
#include "ui/controls.h"
#include "ui/held_keys.h"
#include "ui/layout_scaler.h"
#include "ui/twips.h"

#include <QPushButton>

namespace {

const QColor kButtonFill(128, 255, 255);
const QColor kAddress(0, 0, 192);

} // namespace

QPushButton* addAboutCloseButton(QWidget* window, TwipsRect at)
{
    const QColor text = window->palette().color(QPalette::WindowText);
    QPushButton* closeKey = addButton(window, QStringLiteral("Command1"), QStringLiteral("C h i u d i"), at,
        { FontFace::Arial, 12, false, text });
    setButtonFill(closeKey, kButtonFill);
    highlightOnFocus(closeKey);
    closeKey->setAutoDefault(true);
    ignoreHeldKeys(closeKey);
    closeKey->setFocus();
    QObject::connect(closeKey, &QPushButton::clicked, window, &QWidget::close);
    return closeKey;
}

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAutore"));
    setWindowTitle(QStringLiteral("Autore"));
    setAccessibleRole(this, QAccessible::Dialog);
    setFill(this, kAboutFill);

    const QColor text = palette().color(QPalette::WindowText);
    const TextLook caption { FontFace::Arial, 18, false, text };
    const TextLook address { FontFace::Arial, 18, true, kAddress };
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Sito dell'autore:"), { 200, 465, 4455, 435 },
        caption);
    addLabel(this, QStringLiteral("Label2"), kAuthorSite, { 165, 945, 6795, 510 }, address);
    addLabel(this, QStringLiteral("Label3"), QStringLiteral("Email:"), { 225, 1860, 1350, 435 }, caption);
    addLabel(this, QStringLiteral("Label4"), kAuthorEmail, { 180, 2310, 5955, 510 }, address);

    addAboutCloseButton(this, { 1845, 2940, 2700, 345 });
    keepDesignSize(this, twipsSize(6975, 3510));
}
