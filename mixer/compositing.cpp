// SPDX-License-Identifier: MIT
#include "compositing.h"

namespace mixer {

toolkit::ColorValue compositeColor(toolkit::ColorValue background,
                                   std::span<const toolkit::ColorValue> coveringFills)
{
    for (const toolkit::ColorValue fill : coveringFills)
        background = background | fill;
    return background;
}

bool circleContains(const toolkit::PixelRect &box, double x, double y)
{
    const double radius = box.width / 2.0;
    const double dx = x - (box.x + radius);
    const double dy = y - (box.y + box.height / 2.0);
    return dx * dx + dy * dy < radius * radius;
}

} // namespace mixer
