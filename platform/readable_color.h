// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <cmath>

namespace toolkit {

// Text must stand out from what it is drawn on. A colour scheme may give a system colour that
// all but vanishes on a control's own background (black selection text on a black label, say);
// such text is drawn in white or black instead, whichever reads better. The measure is the
// contrast ratio of the Web Content Accessibility Guidelines, and 4.5:1 their minimum for text.
inline constexpr double kMinimumTextContrast = 4.5;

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

// The text colour itself where it reads on the background, otherwise white or black.
inline ColorValue readableTextColor(ColorValue text, ColorValue background)
{
    if (contrastRatio(text, background) >= kMinimumTextContrast)
        return text;
    constexpr ColorValue kWhite = ColorValue::rgb(255, 255, 255);
    constexpr ColorValue kBlack = ColorValue::rgb(0, 0, 0);
    return contrastRatio(kWhite, background) >= contrastRatio(kBlack, background) ? kWhite : kBlack;
}

} // namespace toolkit
