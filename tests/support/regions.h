// SPDX-License-Identifier: MIT
#pragma once

// What the tests check the mixer window against: the level table, and the seven coloured regions
// and the background, each with a point deep inside it, in logical pixels of the client area at
// 96 DPI (the window scales them at any other DPI). test_mixer_logic checks that every point lies
// where its row says, far from any circle's edge.

#include "channel.h"
#include "color_value.h"
#include "compositing.h"
#include "form_layout.h"
#include "window_description.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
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

// A control of Form1 as the description stores it.
inline std::size_t describedIndex(std::string_view name)
{
    const auto controls = form1Description().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].name == name)
            return i;
    }
    qFatal("no control named %s", std::string(name).c_str());
}

inline const platform::ControlDescription &describedControl(std::string_view name)
{
    return form1Description().controls[describedIndex(name)];
}

// A control's box in pixels at a DPI, where every toolkit places it (form_layout.h).
inline platform::PixelRect controlBox(std::string_view name, int dpi = platform::kDefaultDpi)
{
    return platform::controlBoxes(form1Description().controls, dpi)[describedIndex(name)];
}

inline platform::PixelRect discBox(ChannelIndex channel, int dpi = platform::kDefaultDpi)
{
    return controlBox(kChannels[channel].shape, dpi);
}

// How far a point lies from the edge of the circle inscribed in a box.
inline double distanceFromCircleEdge(const platform::PixelRect &box, double x, double y)
{
    const double radius = box.width / 2.0;
    return std::abs(std::hypot(x - (box.x + radius), y - (box.y + radius)) - radius);
}

// Whether no point of a rectangle lies inside the circle inscribed in a box.
inline bool clearOfCircle(const platform::PixelRect &rect, const platform::PixelRect &box)
{
    const double radius = box.width / 2.0;
    const double cx = box.x + radius;
    const double cy = box.y + radius;
    const double nearestX = std::clamp(cx, double(rect.x), double(rect.x + rect.width));
    const double nearestY = std::clamp(cy, double(rect.y), double(rect.y + rect.height));
    return std::hypot(nearestX - cx, nearestY - cy) > radius;
}

// The discs of Form1 at a DPI whose circles hold a point, and whether the point lies at least
// `margin` from every circle's edge, where any standard rasterisation agrees on its region.
struct DiscsAt {
    Discs discs = 0;
    bool clear = true;
};

inline DiscsAt discsAt(double x, double y, double margin, int dpi = platform::kDefaultDpi)
{
    DiscsAt found;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const platform::PixelRect box = discBox(c, dpi);
        found.clear = found.clear && distanceFromCircleEdge(box, x, y) >= margin;
        if (circleContains(box, x, y))
            found.discs |= 1u << c;
    }
    return found;
}

// What the compositing rule says a point covered by these discs shows at the given levels.
inline platform::ColorValue expectedColor(Discs discs, const Levels &levels)
{
    std::vector<platform::ColorValue> fills;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        if (covers(discs, c))
            fills.push_back(fillColorFor(kChannels[c], levels[c]));
    }
    return compositeColor(form1Description().backColor, fills);
}

inline platform::ColorValue expectedColor(const Region &region, const Levels &levels)
{
    return expectedColor(region.discs, levels);
}

} // namespace mixer::testing
