// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_autore.h"

#include "ui/author_contact.h"
#include "ui/controls.h"
#include "ui/twips.h"
#include "ui/window_platform.h"

#include <QPushButton>

namespace {

// Builds the small window with the author's site and email address and one button, wired straight
// to close().
const QColor kFill(192, 255, 255);
const QColor kButtonFill(128, 255, 255);
const QColor kAddress(0, 0, 192);

} // namespace

// Qt::Dialog makes this a window of its own even with a parent; a plain QWidget would be drawn
// inside it.
FrmAutore::FrmAutore(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAutore"));
    setWindowTitle(QStringLiteral("Autore"));
    setFill(this, kFill);
    setFixedSize(twipsSize(6975, 3510));

    const QColor text = palette().color(QPalette::WindowText);
    const TextLook caption { FontFace::Arial, 18, false, text };
    const TextLook address { FontFace::Arial, 18, true, kAddress };
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Sito dell'autore:"), { 200, 465, 4455, 435 },
        caption);
    // The box ends at 165 + 6795 = 6960 twips, just inside the fixed width of 6975, so a wider one
    // needs a wider window.
    addLabel(this, QStringLiteral("Label2"), kSitoAutore, { 165, 945, 6795, 510 }, address);
    addLabel(this, QStringLiteral("Label3"), QStringLiteral("Email:"), { 225, 1860, 1350, 435 }, caption);
    addLabel(this, QStringLiteral("Label4"), kEmailAutore, { 180, 2310, 5955, 510 }, address);

    QPushButton* chiudi = addButton(this, QStringLiteral("Command1"), QStringLiteral("C h i u d i"),
        { 1845, 2940, 2700, 345 }, { FontFace::Arial, 12, false, text });
    QPalette fill = chiudi->palette();
    fill.setColor(QPalette::Button, kButtonFill);
    chiudi->setPalette(fill);
    // Enter presses the focused button too, as Space does.
    chiudi->setAutoDefault(true);
    // Focus asked for before the window is shown takes effect once it is active.
    chiudi->setFocus();
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);

    centreOnScreen(this);
}
