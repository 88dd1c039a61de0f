// SPDX-License-Identifier: MIT
#include "compositing.h"

namespace mixer {

platform::ColorValue compositeColor(platform::ColorValue background,
                                    std::span<const platform::ColorValue> coveringFills)
{
    // Order and repeats in the span don't matter; an empty span returns the background.
    for (const platform::ColorValue fill : coveringFills)
        background = background | fill;
    return background;
}

bool circleContains(const platform::PixelRect &box, double x, double y)
{
    // The width alone sets the radius; the height only places the centre.
    const double radius = box.width / 2.0;
    const double dx = x - (box.x + radius);
    const double dy = y - (box.y + box.height / 2.0);
    // Points exactly on the rim count as outside.
    return dx * dx + dy * dy < radius * radius;
}

} // namespace mixer
