// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window layouts are designed in twips (1/1440 inch): 15 twips make one
// logical pixel at 96 dpi. Every conversion of the windows goes through here.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Round half away from zero, so a design value keeps its nearest pixel.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

constexpr QSize twipsSize(int width, int height) { return { twipsToPixels(width), twipsToPixels(height) }; }

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return { QPoint(twipsToPixels(left), twipsToPixels(top)), twipsSize(width, height) };
}
