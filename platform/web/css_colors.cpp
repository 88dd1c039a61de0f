// SPDX-License-Identifier: MIT
#include "css_colors.h"

#include "system_colors.h"

#include <array>
#include <cmath>
#include <vector>

namespace platform::web {
namespace {

// Indexed by SystemColor. CSS kept the desktop's names for its system colours.
constexpr std::array<const char *, kSystemColorCount> kKeywords{{
    "Scrollbar",
    "Background",
    "ActiveCaption",
    "InactiveCaption",
    "Menu",
    "Window",
    "WindowFrame",
    "MenuText",
    "WindowText",
    "CaptionText",
    "ActiveBorder",
    "InactiveBorder",
    "AppWorkspace",
    "Highlight",
    "HighlightText",
    "ButtonFace",
    "ButtonShadow",
    "GrayText",
    "ButtonText",
    "InactiveCaptionText",
    "ButtonHighlight",
    "ThreeDDarkShadow",
    "ThreeDLightShadow",
    "InfoText",
    "InfoBackground",
}};

std::string rgb(ColorValue color)
{
    // An explicit colour is written as decimal channels, so pure red gives "rgb(255,0,0)".
    return "rgb(" + std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
           std::to_string(color.blue()) + ")";
}

// The numbers in a computed colour, "rgb(r, g, b)" or "rgba(r, g, b, a)", in order.
std::vector<double> numbersIn(const std::string &text)
{
    std::vector<double> numbers;
    // Text with no '(' yields no numbers. The caller then treats the colour as unresolved.
    std::size_t start = text.find('(');
    while (start != std::string::npos) {
        // Each number starts after the '(' or after a comma. parseFloat skips leading spaces and
        // stops at the next comma or ')'. So "rgba(10, 20, 30, 0.5)" gives 10, 20, 30 and 0.5.
        numbers.push_back(parseNumber(text.substr(start + 1)));
        start = text.find(',', start + 1);
    }
    return numbers;
}

// Blends a colour with this much opacity (0 to 1) over a background, as the browser shows it.
ColorValue blend(ColorValue color, double alpha, ColorValue background)
{
    const auto mix = [alpha](std::uint8_t over, std::uint8_t under) {
        // Each channel is mixed and rounded on its own. For example, alpha 0.5 with 200 over 100
        // gives 150.
        return std::uint8_t(std::lround(over * alpha + under * (1 - alpha)));
    };
    return ColorValue::rgb(mix(color.red(), background.red()),
                           mix(color.green(), background.green()),
                           mix(color.blue(), background.blue()));
}

} // namespace

std::string cssColor(ColorValue value)
{
    // System colours become CSS keywords by their index in kKeywords, so that table's order must
    // match SystemColor.
    return value.isSystem() ? kKeywords[std::size_t(systemColorOf(value))] : rgb(value);
}

ColorResolver::ColorResolver(const val &parent) : m_probe(appendElement(parent, "span", ""))
{
    // The probe is hidden from sight and from assistive technology. getComputedStyle still
    // resolves its colour.
    setAttribute(m_probe, "hidden", "");
    setAttribute(m_probe, "aria-hidden", "true");
}

ColorValue ColorResolver::resolve(ColorValue value, ColorValue background) const
{
    // Explicit colours need no browser lookup and come back unchanged, even where they are
    // translucent.
    if (!value.isSystem())
        return value;
    // The keyword is set on the probe so that the browser resolves it against the current scheme
    // or forced colours. Its computed colour is then read back as numbers.
    setStyle(m_probe, "color", cssColor(value));
    const std::vector<double> numbers =
        numbersIn(val::global("getComputedStyle")(m_probe)["color"].as<std::string>());
    if (numbers.size() < 3)
        return background;
    const auto channel = [&](std::size_t i) { return std::uint8_t(std::lround(numbers[i])); };
    return blend(ColorValue::rgb(channel(0), channel(1), channel(2)),
                 numbers.size() > 3 ? numbers[3] : 1, background);
}

} // namespace platform::web
