// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"
#include "twips.h"

#include <span>

namespace mixer {

// How the discs mix: the colour at a point is the background with the fill colour of every disc
// that contains the point ORed into it. The form paints this with an OR raster operation; this
// is the rule in words of our own, for checking the picture and describing it.
platform::ColorValue compositeColor(platform::ColorValue background,
                                    std::span<const platform::ColorValue> coveringFills);

// Whether a point lies inside the circle inscribed in a box. Coordinates are in the box's units;
// (x, y) names the centre of a pixel when it is a whole pixel plus one half.
bool circleContains(const platform::PixelRect &box, double x, double y);

} // namespace mixer
