// SPDX-License-Identifier: MIT
#pragma once

namespace toolkit {

// Window descriptions measure in twips, 1/1440 inch. Qt lays widgets out in logical pixels of
// 1/96 inch and scales those to the screen itself, so the conversion is a fixed ratio.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kLogicalDpi = 96;
inline constexpr int kTwipsPerPixel = kTwipsPerInch / kLogicalDpi;

// Rounds to the nearest pixel; every size in our own description is a whole number of pixels.
constexpr int twipsToPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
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

constexpr PixelRect toPixels(TwipRect r)
{
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
            twipsToPixels(r.height)};
}

} // namespace toolkit
