#pragma once

// What the tests check the mixer window against: the level table, and the seven coloured regions
// and the background, each with a point deep inside it, in logical pixels of the client area.
// test_mixer_logic checks that every point lies where its row says, far from any circle's edge.

#include "channel.h"
#include "color_value.h"
#include "compositing.h"
#include "window_description.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mixer::testing {

using Levels = std::array<std::int16_t, 3>; // red, green, blue
inline constexpr Levels kFullLevels{255, 255, 255};

// The level at each slider position, written out rather than computed, to check the code by.
inline constexpr std::array<int, 11> kLevelTable{0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};

struct Region {
    const char *name;
    std::array<bool, 3> insideDisc; // Shape1 (red), Shape2 (green), Shape3 (blue)
    int x;
    int y;
};

inline constexpr std::array<Region, 8> kRegions{{
    {"background", {false, false, false}, 740, 40},
    {"red only", {true, false, false}, 416, 40},
    {"green only", {false, true, false}, 650, 450},
    {"blue only", {false, false, true}, 200, 450},
    {"red and green", {true, true, false}, 540, 220},
    {"red and blue", {true, false, true}, 292, 220},
    {"green and blue", {false, true, true}, 424, 500},
    {"all three", {true, true, true}, 424, 320},
}};

// What the compositing rule says a region shows at the given levels.
inline toolkit::ColorValue expectedColor(const Region &region, const Levels &levels)
{
    std::vector<toolkit::ColorValue> fills;
    for (std::size_t c = 0; c < kChannels.size(); ++c) {
        if (region.insideDisc[c])
            fills.push_back(fillColorFor(kChannels[c], levels[c]));
    }
    return compositeColor(form1Description().backColor, fills);
}

} // namespace mixer::testing
