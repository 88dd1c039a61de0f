// SPDX-License-Identifier: MIT
#include "shape_item.h"

namespace toolkit::web {

ShapeItem::ShapeItem(const ShapeProperties &properties, const PixelRect &box, Changed changed)
    : m_box(box)
    , m_changed(std::move(changed))
    , m_fillColor(properties.fillColor)
    , m_borderColor(properties.borderColor)
    , m_borderWidth(properties.borderWidth)
{
}

// The canvas repaints only the box, rebuilding it from the background up, so a lower level
// really darkens: ORing the new colour onto the old picture could only brighten it.
void ShapeItem::setFillColor(ColorValue color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    m_changed(m_box);
}

} // namespace toolkit::web
