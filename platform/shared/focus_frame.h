// SPDX-License-Identifier: MIT
#pragma once

#include "readable_color.h"
#include "system_colors.h"
#include "twips.h"

namespace platform {

// A keyboard user must see at a glance which control the keys move, and a toolkit's own sign of
// focus on a scroll bar is faint or missing. So the form frames the focused control itself: a
// band just outside the control's box, in the selection colour, or in white or black where the
// selection colour would not stand out from the form's background.
inline constexpr int kFocusFrameWidth = 2; // pixels at 96 DPI
inline constexpr ColorValue kFocusFrameColor = colorValueOf(SystemColor::Highlight);

// Grows with the DPI, as the window does; halves round up.
constexpr int focusFrameWidth(int dpi)
{
    return (kFocusFrameWidth * dpi + kDefaultDpi / 2) / kDefaultDpi;
}

// The frame's outer edge; its inner edge is the control's box.
constexpr PixelRect focusFrame(const PixelRect &control, int dpi)
{
    const int width = focusFrameWidth(dpi);
    return {control.x - width, control.y - width, control.width + 2 * width,
            control.height + 2 * width};
}

// `selection` is the selection colour as the desktop's scheme gives it, `background` the form's.
inline ColorValue focusFrameColor(ColorValue selection, ColorValue background)
{
    return readableColor(selection, background, kMinimumMarkContrast);
}

} // namespace platform
