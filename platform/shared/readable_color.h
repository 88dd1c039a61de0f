// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <cmath>

namespace platform {

// Text, and a mark such as a focus frame, must stand out from what it is drawn on. A colour
// scheme may give a system colour that all but vanishes on a control's own background (black
// selection text on a black label, say); such a colour is replaced by white or black, whichever
// stands out better. The measure is the contrast ratio of the Web Content Accessibility
// Guidelines, with their minimums: 4.5:1 for text, 3:1 for the parts of a control.
inline constexpr double kMinimumTextContrast = 4.5;
inline constexpr double kMinimumMarkContrast = 3;

// Relative luminance of an sRGB colour, from 0 for black to 1 for white.
inline double relativeLuminance(ColorValue color)
{
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) +
           0.0722 * linear(color.blue());
}

// From 1 (the same luminance) to 21 (black against white).
inline double contrastRatio(ColorValue a, ColorValue b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

// The colour itself where it stands out enough from the background, otherwise white or black.
inline ColorValue readableColor(ColorValue color, ColorValue background, double minimumContrast)
{
    if (contrastRatio(color, background) >= minimumContrast)
        return color;
    constexpr ColorValue kWhite = ColorValue::rgb(255, 255, 255);
    constexpr ColorValue kBlack = ColorValue::rgb(0, 0, 0);
    return contrastRatio(kWhite, background) >= contrastRatio(kBlack, background) ? kWhite : kBlack;
}

inline ColorValue readableTextColor(ColorValue text, ColorValue background)
{
    return readableColor(text, background, kMinimumTextContrast);
}

} // namespace platform
