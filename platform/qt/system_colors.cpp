// SPDX-License-Identifier: MIT
#include "system_colors.h"

#include <array>
#include <optional>

namespace toolkit {
namespace {

// A palette colour named by its group and its role. Every table entry uses the active group except
// index 17, which uses the disabled group.
struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteEntry active(QPalette::ColorRole role)
{
    return {QPalette::Active, role};
}

// An empty slot marks a system index with no palette counterpart; resolveColor replaces it with
// kFallback.
constexpr std::optional<PaletteEntry> kNone;

// Indexed directly by the system colour index, so 25 slots cover indices 0 to 24 and no index
// needs shifting.
constexpr std::array<std::optional<PaletteEntry>, 25> kSystemColors{{
    active(QPalette::Button),                         // 0
    kNone,                                            // 1
    kNone,                                            // 2
    kNone,                                            // 3
    active(QPalette::Window),                         // 4
    active(QPalette::Base),                           // 5
    active(QPalette::Shadow),                         // 6
    active(QPalette::WindowText),                     // 7
    active(QPalette::Text),                           // 8
    kNone,                                            // 9
    kNone,                                            // 10
    kNone,                                            // 11
    kNone,                                            // 12
    active(QPalette::Highlight),                      // 13
    active(QPalette::HighlightedText),                // 14
    active(QPalette::Button),                         // 15
    active(QPalette::Dark),                           // 16
    PaletteEntry{QPalette::Disabled, QPalette::Text}, // 17
    active(QPalette::ButtonText),                     // 18
    kNone,                                            // 19
    active(QPalette::Light),                          // 20
    active(QPalette::Shadow),                         // 21
    active(QPalette::Midlight),                       // 22
    active(QPalette::ToolTipText),                    // 23
    active(QPalette::ToolTipBase),                    // 24
}};

// Used both for empty slots and for indices past the table's end.
constexpr PaletteEntry kFallback = active(QPalette::WindowText);

} // namespace

// Index 17 gives the disabled Text colour. Index 9 finds an empty slot and index 30 lies past the
// end; both draw as the active WindowText.
QColor resolveColor(ColorValue value, const QPalette &palette)
{
    // Built from three channels only, so the colour comes out fully opaque.
    if (!value.isSystem())
        return {value.red(), value.green(), value.blue()};
    // The index is unsigned, so checking it against the table size is the only bounds check it
    // needs.
    const std::uint32_t index = value.systemIndex();
    const PaletteEntry entry =
        index < kSystemColors.size() ? kSystemColors[index].value_or(kFallback) : kFallback;
    return palette.color(entry.group, entry.role);
}

ColorValue toColorValue(const QColor &color)
{
    // Converts HSV, CMYK and other specs first, so the channels read below are RGB; the alpha is
    // dropped.
    const QColor rgb = color.toRgb();
    return ColorValue::rgb(std::uint8_t(rgb.red()), std::uint8_t(rgb.green()),
                           std::uint8_t(rgb.blue()));
}

} // namespace toolkit
