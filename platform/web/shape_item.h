// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"
#include "merged_shape.h"
#include "twips.h"

#include <functional>

namespace platform::web {

// A circle inscribed in its box, drawn by its form's canvas (shape_canvas.h), which is told when
// the box needs painting.
class ShapeItem final : public MergedShape {
public:
    using Changed = std::function<void(const PixelRect &box)>;

    ShapeItem(const ShapeProperties &properties, const PixelRect &box, const Changed &changed);

    const PixelRect &box() const { return m_box; } // CSS pixels

private:
    PixelRect m_box;
};

} // namespace platform::web
