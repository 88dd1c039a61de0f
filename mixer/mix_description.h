// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <array>
#include <string>

namespace mixer {

// The mix in words and numbers, for a learner who cannot see the discs: each disc's level, then
// the colour of every region (each disc alone, each overlap of two, the centre), as the
// compositing rule gives it. Fills are in channel order: red, green, blue.
std::string describeMix(toolkit::ColorValue background,
                        const std::array<toolkit::ColorValue, 3> &fills);

// The everyday name of a colour, from which primaries it holds: "yellow" for red with green,
// "dark yellow" when both are below half, "grey" for all three below half.
std::string colorName(toolkit::ColorValue color);

} // namespace mixer
