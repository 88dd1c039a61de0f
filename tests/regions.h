// SPDX-License-Identifier: MIT
#pragma once

// What the tests check the mixer window against: the level table, and the seven coloured regions
// and the background, each with a point deep inside it, in logical pixels of the client area at
// 96 DPI (the window scales them at any other DPI). test_mixer_logic checks that every point lies
// where its row says, far from any circle's edge.

#include "channel.h"
#include "color_value.h"
#include "compositing.h"
#include "window_description.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mixer::testing {

using Levels = std::array<std::int16_t, 3>; // red, green, blue
inline constexpr Levels kFullLevels{255, 255, 255};

// The level at each slider position, written out rather than computed, to check the code by.
inline constexpr std::array<int, 11> kLevelTable{0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};

// Which discs cover a point: bit c is set inside channel c's disc (bit 0 red, 1 green, 2 blue).
using Discs = unsigned;

constexpr bool covers(Discs discs, ChannelIndex channel)
{
    return (discs & (1u << channel)) != 0;
}

struct Region {
    const char *name;
    Discs discs;
    int x;
    int y;
};

inline constexpr std::array<Region, 8> kRegions{{
    {"background", 0b000, 740, 40},
    {"red only", 0b001, 416, 40},
    {"green only", 0b010, 650, 450},
    {"blue only", 0b100, 200, 450},
    {"red and green", 0b011, 540, 220},
    {"red and blue", 0b101, 292, 220},
    {"green and blue", 0b110, 424, 500},
    {"all three", 0b111, 424, 320},
}};

// A control's box in pixels, as the window description places it at a DPI.
inline toolkit::PixelRect controlBox(std::string_view name, int dpi = toolkit::kDefaultDpi)
{
    for (const auto &control : form1Description().controls) {
        if (control.name == name)
            return toolkit::toPixels(control.bounds, dpi);
    }
    qFatal("no control named %s", std::string(name).c_str());
}

inline toolkit::PixelRect discBox(ChannelIndex channel, int dpi = toolkit::kDefaultDpi)
{
    return controlBox(kChannels[channel].shape, dpi);
}

// What the compositing rule says a point covered by these discs shows at the given levels.
inline toolkit::ColorValue expectedColor(Discs discs, const Levels &levels)
{
    std::vector<toolkit::ColorValue> fills;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        if (covers(discs, c))
            fills.push_back(fillColorFor(kChannels[c], levels[c]));
    }
    return compositeColor(form1Description().backColor, fills);
}

inline toolkit::ColorValue expectedColor(const Region &region, const Levels &levels)
{
    return expectedColor(region.discs, levels);
}

} // namespace mixer::testing
