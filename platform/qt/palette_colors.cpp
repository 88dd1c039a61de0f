// SPDX-License-Identifier: MIT
#include "palette_colors.h"

#include "system_colors.h"

#include <array>
#include <optional>

namespace platform::qt {
namespace {

// One colour of a QPalette, named by its group and role.
struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Every system colour with a counterpart reads the active group, except GrayText, which reads the
// disabled group.
constexpr PaletteEntry active(QPalette::ColorRole role)
{
    return {QPalette::Active, role};
}

// Marks a system colour with no counterpart in a Qt palette.
constexpr std::optional<PaletteEntry> kNone;

// Indexed by SystemColor.
constexpr std::array<std::optional<PaletteEntry>, kSystemColorCount> kPaletteEntries{{
    active(QPalette::Button),                         // ScrollBar
    kNone,                                            // Desktop
    kNone,                                            // ActiveCaption
    kNone,                                            // InactiveCaption
    active(QPalette::Window),                         // Menu
    active(QPalette::Base),                           // Window
    active(QPalette::Shadow),                         // WindowFrame
    active(QPalette::WindowText),                     // MenuText
    active(QPalette::Text),                           // WindowText
    kNone,                                            // CaptionText
    kNone,                                            // ActiveBorder
    kNone,                                            // InactiveBorder
    kNone,                                            // AppWorkspace
    active(QPalette::Highlight),                      // Highlight
    active(QPalette::HighlightedText),                // HighlightText
    active(QPalette::Button),                         // ButtonFace
    active(QPalette::Dark),                           // ButtonShadow
    PaletteEntry{QPalette::Disabled, QPalette::Text}, // GrayText
    active(QPalette::ButtonText),                     // ButtonText
    kNone,                                            // InactiveCaptionText
    active(QPalette::Light),                          // ButtonHighlight
    active(QPalette::Shadow),                         // DarkShadow3D
    active(QPalette::Midlight),                       // Light3D
    active(QPalette::ToolTipText),                    // InfoText
    active(QPalette::ToolTipBase),                    // InfoBackground
}};

// Entries without a counterpart take WindowText's entry instead. For example, Desktop falls back
// to the active Text colour. The index is unchecked, so the colour must be below
// kSystemColorCount.
PaletteEntry paletteEntry(SystemColor color)
{
    return kPaletteEntries[std::size_t(color)].value_or(
        *kPaletteEntries[std::size_t(SystemColor::WindowText)]);
}

} // namespace

QColor resolveColor(ColorValue value, const QPalette &palette)
{
    // An RGB value is drawn as it is, fully opaque.
    if (!value.isSystem())
        return {value.red(), value.green(), value.blue()};
    const PaletteEntry entry = paletteEntry(systemColorOf(value));
    // The palette is read on every call, so a theme change shows at the next paint.
    return palette.color(entry.group, entry.role);
}

ColorValue toColorValue(const QColor &color)
{
    // toRgb first converts colours given in other specs, such as HSV, so the channels read are
    // RGB; alpha is dropped.
    const QColor rgb = color.toRgb();
    return ColorValue::rgb(std::uint8_t(rgb.red()), std::uint8_t(rgb.green()),
                           std::uint8_t(rgb.blue()));
}

} // namespace platform::qt
