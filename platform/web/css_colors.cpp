// SPDX-License-Identifier: MIT
#include "css_colors.h"

#include "system_colors.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace toolkit::web {
namespace {

// Indexed by SystemColor. CSS kept the desktop's names for its system colours.
constexpr std::array<const char *, kSystemColorCount> kKeywords{{
    "Scrollbar",         "Background",          "ActiveCaption", "InactiveCaption",
    "Menu",              "Window",              "WindowFrame",   "MenuText",
    "WindowText",        "CaptionText",         "ActiveBorder",  "InactiveBorder",
    "AppWorkspace",      "Highlight",           "HighlightText", "ButtonFace",
    "ButtonShadow",      "GrayText",            "ButtonText",    "InactiveCaptionText",
    "ButtonHighlight",   "ThreeDDarkShadow",    "ThreeDLightShadow",
    "InfoText",          "InfoBackground",
}};

std::string rgb(ColorValue color)
{
    char text[24];
    std::snprintf(text, sizeof text, "rgb(%u,%u,%u)", color.red(), color.green(), color.blue());
    return text;
}

} // namespace

std::string cssColor(ColorValue value)
{
    return value.isSystem() ? kKeywords[std::size_t(systemColorOf(value))] : rgb(value);
}

ColorResolver::ColorResolver(const val &parent) : m_probe(appendElement(parent, "span", ""))
{
    setAttribute(m_probe, "hidden", "");
    setAttribute(m_probe, "aria-hidden", "true");
}

// The computed colour is "rgb(r, g, b)" or "rgba(r, g, b, a)".
ColorValue ColorResolver::resolve(ColorValue value, ColorValue background) const
{
    if (!value.isSystem())
        return value;
    setStyle(m_probe, "color", cssColor(value));
    const std::string computed = val::global("getComputedStyle")(m_probe)["color"].as<std::string>();
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    double alpha = 1;
    if (std::sscanf(computed.c_str(), "rgba(%u, %u, %u, %lf)", &red, &green, &blue, &alpha) < 3 &&
        std::sscanf(computed.c_str(), "rgb(%u, %u, %u)", &red, &green, &blue) < 3)
        return background;
    return blend(ColorValue::rgb(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)), alpha,
                 background);
}

ColorValue blend(ColorValue color, double alpha, ColorValue background)
{
    const auto mix = [alpha](std::uint8_t over, std::uint8_t under) {
        return std::uint8_t(std::lround(over * alpha + under * (1 - alpha)));
    };
    return ColorValue::rgb(mix(color.red(), background.red()),
                           mix(color.green(), background.green()),
                           mix(color.blue(), background.blue()));
}

} // namespace toolkit::web
