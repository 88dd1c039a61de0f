// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <array>
#include <cstddef>
#include <string>

namespace mixer {

// Fills are in channel order: red, green, blue; discs are numbered the same way.
using DiscFills = std::array<platform::ColorValue, 3>;

// The mix in words and numbers, for a learner who cannot see the discs: each disc's level, then
// the colour of every region (each disc alone, each overlap of two, the centre), as the
// compositing rule gives it.
std::string describeMix(platform::ColorValue background, const DiscFills &fills);

// The same regions as a screen reader speaks them, in words and numbers only: screen readers
// read colons, semicolons and brackets aloud. An overlap is named by the colour it shows at full
// levels, and says what it shows instead when that differs: "Red disc 229. Yellow 229, 255, 0."
// or "Yellow now green 0, 255, 0." The regions a disc is part of, in the order of describeMix,
// are what moving its level changes:
std::string speakRegionsOf(std::size_t disc, platform::ColorValue background,
                           const DiscFills &fills);
// and the regions it is not part of are the rest of the picture.
std::string speakRegionsBeside(std::size_t disc, platform::ColorValue background,
                               const DiscFills &fills);

// The everyday name of a colour, from which primaries it holds: "yellow" for red with green,
// "dark yellow" when both are below half, "gray" for all three below half.
std::string colorName(platform::ColorValue color);

} // namespace mixer
