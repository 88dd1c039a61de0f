// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Window descriptions measure in twips, 1/1440 inch: a physical length, so a window described
// in twips grows with the dots per inch the desktop asks for. At the usual 96 DPI a pixel is
// 15 twips and every size in our own description is a whole number of pixels.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;

// Rounds to the nearest pixel, halves up.
constexpr int twipsToPixels(int twips, int dpi = kDefaultDpi)
{
    return (twips * dpi + kTwipsPerInch / 2) / kTwipsPerInch;
}

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const PixelRect &, const PixelRect &) = default;
};

// Rounds the edges, not the sizes, so that boxes that meet in twips still meet in pixels.
constexpr PixelRect toPixels(TwipRect r, int dpi = kDefaultDpi)
{
    const int x = twipsToPixels(r.left, dpi);
    const int y = twipsToPixels(r.top, dpi);
    return {x, y, twipsToPixels(r.left + r.width, dpi) - x,
            twipsToPixels(r.top + r.height, dpi) - y};
}

} // namespace platform
