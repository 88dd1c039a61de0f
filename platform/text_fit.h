// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>

namespace toolkit {

// A label's box is fixed by its description, but the desktop chooses the font: a large or bold
// one can make a caption wider than its box, and a clipped caption reads as a wrong one ("Red:1"
// for "Red:10"). Such text is drawn in the largest smaller size of the same font that fits.
struct TextExtent {
    double width = 0;
    double height = 0;

    constexpr bool fitsIn(TextExtent box) const
    {
        return width <= box.width && height <= box.height;
    }
};

inline constexpr double kFontSizeStep = 0.25; // points
inline constexpr double kSmallestFontSize = 1;

// The font size at which text fits a box. `measure(size)` gives the text's extent at a size.
// Text that fits keeps its size. Otherwise the size shrinks in proportion to the overflow, and
// then step by step, since hinting makes text grow a little unevenly with its size.
template <std::invocable<double> Measure>
double fittingFontSize(double size, TextExtent box, Measure measure)
{
    const TextExtent extent = measure(size);
    if (extent.fitsIn(box))
        return size;
    const double scale = std::min(box.width / extent.width, box.height / extent.height);
    double fitted = std::floor(size * scale / kFontSizeStep) * kFontSizeStep;
    while (fitted > kSmallestFontSize && !measure(fitted).fitsIn(box))
        fitted -= kFontSizeStep;
    return std::max(fitted, kSmallestFontSize);
}

} // namespace toolkit
