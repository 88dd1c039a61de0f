// SPDX-License-Identifier: MIT
#include "merged_shape.h"

#include <stdexcept>
#include <utility>

namespace platform {

MergedShape::MergedShape(const ShapeProperties &properties, const PixelRect &box, Changed changed)
    : m_fillColor(properties.fillColor)
    , m_borderColor(properties.borderColor)
    , m_borderWidth(properties.borderWidth)
    , m_box(box)
    , m_changed(std::move(changed))
{
    // Any other shape kind, fill style or draw mode is refused here, so every MergedShape that
    // gets built is a solid circle merged by OR.
    if (properties.shape != ShapeKind::Circle || properties.fillStyle != FillStyle::Solid ||
        properties.drawMode != DrawMode::MergePen)
        throw std::invalid_argument("its window description has a shape that is not a circle "
                                    "filled solid and merged by OR");
}

void MergedShape::setFillColor(ColorValue color)
{
    // Setting the same colour again asks the form for no repaint.
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    // The colour is stored before the callback runs, so a repaint it starts sees the new fill.
    m_changed(m_box);
}

} // namespace platform
