// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <cstdint>

namespace platform {

// The desktop's colours that a colour value can name by index (see color_value.h). Each toolkit
// looks the colour up in its own scheme when it draws, so a window follows the desktop's theme.
enum class SystemColor : std::uint8_t {
    ScrollBar = 0,
    Desktop = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,     // the selection's background
    HighlightText = 14, // the selection's text
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBackground = 24,
};

inline constexpr std::uint32_t kSystemColorCount = 25;

// The system colour a value names; an index beyond the table stands for the window text, which
// every desktop has and which reads on the window's own background.
constexpr SystemColor systemColorOf(ColorValue value)
{
    const std::uint32_t index = value.systemIndex();
    return index < kSystemColorCount ? SystemColor(index) : SystemColor::WindowText;
}

constexpr ColorValue colorValueOf(SystemColor color)
{
    return ColorValue::system(std::uint32_t(color));
}

} // namespace platform
