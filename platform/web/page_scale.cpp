// SPDX-License-Identifier: MIT
#include "page_scale.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

FormShown fitForm(PixelSize form, const PageView &view)
{
    if (form.width <= 0 || form.height <= 0 || view.width <= 0 || view.height <= 0)
        return {};
    const double scale =
        std::min({1.0, view.width * view.zoom / form.width, view.height * view.zoom / form.height});
    // A scale that just fits may come out a hair over the view in floating point.
    constexpr double kSlack = 0.01;
    return {scale,
            form.width * scale > view.width + kSlack || form.height * scale > view.height + kSlack};
}

DeviceCanvas deviceCanvas(PixelSize size, double scale)
{
    const PixelSize pixels{std::max(1, int(std::lround(size.width * scale))),
                           std::max(1, int(std::lround(size.height * scale)))};
    return {pixels, pixels.width / scale, pixels.height / scale};
}

} // namespace platform::web
