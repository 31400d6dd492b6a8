// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"

#include "ui/accessible_roles.h"
#include "ui/controls.h"
#include "ui/held_keys.h"
#include "ui/layout_scaler.h"
#include "ui/twips.h"

#include "componi_version.h"

#include <QPushButton>

namespace {

// Fill of the close key, in the about window and in every other window that calls
// addAboutCloseButton.
const QColor kButtonFill(128, 255, 255);
const QColor kValue(0, 0, 192);

} // namespace

QPushButton* addAboutCloseButton(QWidget* window, TwipsRect at)
{
    // Read from the window as it is now: a palette given to the window after this call does not
    // change the caption's colour.
    const QColor text = window->palette().color(QPalette::WindowText);
    QPushButton* closeKey = addButton(window, QStringLiteral("Command1"), QStringLiteral("C h i u d i"), at,
        { FontFace::Arial, 12, false, text });
    setButtonFill(closeKey, kButtonFill);
    highlightOnFocus(closeKey);
    // Qt turns this on by itself only for push buttons inside a QDialog. AboutWindow is a plain
    // QWidget with the dialog flag, so without this line Enter would not press the focused key.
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

    // What the program is and where its manual and its sources are, as
    // they come with it: the licence is in COPYING beside the sources and
    // in the package's /usr/share/doc/componi/copyright.
    struct Line {
        const char* caption;
        QString value;
    };
    const Line lines[] = {
        { "Versione:", QStringLiteral(COMPONI_VERSION) },
        { "Licenza:", QStringLiteral("GNU GPL 3 o successiva") },
        { "Manuale:", QStringLiteral("man componi, README") },
        { "Sorgenti:", QStringLiteral("forniti con il programma") },
    };
    const QColor text = palette().color(QPalette::WindowText);
    const TextLook caption { FontFace::Arial, 18, false, text };
    const TextLook value { FontFace::Arial, 18, true, kValue };
    constexpr int kFirstTop = 240;
    constexpr int kLineGap = 620;
    // Each pass makes two labels, an odd number for the caption and the even one after it for the
    // value: Label1 and Label2 at top 240, up to Label7 and Label8 at top 2100. The last pair ends
    // at 2610, above the close key at 2940. A fifth line would start at 2720 and run into the key,
    // so the key and the window's height would have to move with it.
    for (int i = 0; i < int(std::size(lines)); ++i) {
        const int top = kFirstTop + i * kLineGap;
        addLabel(this, QStringLiteral("Label%1").arg(2 * i + 1), QString::fromUtf8(lines[i].caption),
            { 200, top, 1905, 510 }, caption);
        addLabel(
            this, QStringLiteral("Label%1").arg(2 * i + 2), lines[i].value, { 2145, top, 4700, 510 }, value);
    }

    addAboutCloseButton(this, { 1845, 2940, 2700, 345 });
    keepDesignSize(this, twipsSize(6975, 3510));
}
