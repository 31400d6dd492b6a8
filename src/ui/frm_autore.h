// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// "Autore": where to reach the author. The start window shows it modal;
// "C h i u d i" or the close box closes it, and nothing is stored.
class FrmAutore final : public QWidget {
    Q_OBJECT

public:
    explicit FrmAutore(QWidget* parent = nullptr);
};
