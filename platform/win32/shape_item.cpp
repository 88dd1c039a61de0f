// SPDX-License-Identifier: MIT
#include "shape_item.h"

#include "color_ref.h"
#include "gdi_object.h"

namespace toolkit::win32 {

ShapeItem::ShapeItem(const ShapeProperties &properties, const TwipRect &bounds,
                     std::function<void(const RECT &)> changed)
    : m_bounds(bounds)
    , m_fillColor(properties.fillColor)
    , m_borderColor(properties.borderColor)
    , m_borderWidth(properties.borderWidth)
    , m_changed(std::move(changed))
{
}

void ShapeItem::setFillColor(ColorValue color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    m_changed(m_box);
}

void ShapeItem::place(int dpi)
{
    const PixelRect r = toPixels(m_bounds, dpi);
    m_box = {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The outline is merged like the fill: a black one leaves the picture as it is.
void ShapeItem::paint(HDC dc) const
{
    const GdiObject<HBRUSH> brush(CreateSolidBrush(toColorRef(m_fillColor)));
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, m_borderWidth, toColorRef(m_borderColor)));
    const Selection selectBrush(dc, brush.get());
    const Selection selectPen(dc, pen.get());
    const int previousMode = SetROP2(dc, R2_MERGEPEN);
    Ellipse(dc, m_box.left, m_box.top, m_box.right, m_box.bottom);
    SetROP2(dc, previousMode);
}

} // namespace toolkit::win32
