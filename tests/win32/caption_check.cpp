// SPDX-License-Identifier: MIT
#include "caption_check.h"

#include "picture_checks.h"

#include <array>

using platform::ColorValue;
using platform::PixelRect;

namespace {

constexpr int kMinimumInk = 20; // pixels of a caption in its own colour

// A shade between black and a colour, as smoothed text on black shows it: no channel above the
// colour's, and the channels in the colour's order (equal where the colour's are equal).
bool shadeOf(ColorValue seen, ColorValue color)
{
    const std::array<int, 3> s{seen.red(), seen.green(), seen.blue()};
    const std::array<int, 3> c{color.red(), color.green(), color.blue()};
    for (std::size_t a = 0; a < 3; ++a) {
        if (s[a] > c[a])
            return false;
        for (std::size_t b = 0; b < 3; ++b) {
            if ((c[a] == c[b] && s[a] != s[b]) || (c[a] > c[b] && s[a] < s[b]))
                return false;
        }
    }
    return true;
}

} // namespace

QString captionDefect(const Picture &picture, const PixelRect &label, ColorValue color)
{
    int ink = 0;
    for (int y = label.y; y < label.y + label.height; ++y) {
        for (int x = label.x; x < label.x + label.width; ++x) {
            const ColorValue seen = picture.at(x, y);
            if (!shadeOf(seen, color))
                return QStringLiteral("(%1, %2) shows %3: no shade of %4 on black")
                    .arg(x)
                    .arg(y)
                    .arg(hexName(seen), hexName(color));
            ink += seen == color ? 1 : 0;
        }
    }
    if (ink < kMinimumInk)
        return QStringLiteral("%1 pixels in %2, too few for a caption")
            .arg(ink)
            .arg(hexName(color));
    return {};
}
