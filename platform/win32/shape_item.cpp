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

// The outline is merged like the fill: a black one leaves the picture as it is. The colours are
// looked up as the shape is drawn, so they follow the desktop's scheme. The fill is the device
// context's own brush, which cannot fail to be made; should Windows make no pen of the outline's
// width, the device context's own one-pixel pen draws it.
void ShapeItem::paint(HDC dc) const
{
    const COLORREF border = toColorRef(m_borderColor);
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, m_borderWidth, border));
    const Selection selectBrush(dc, GetStockObject(DC_BRUSH));
    const Selection selectPen(dc, pen.get() ? pen.get() : GetStockObject(DC_PEN));
    SetDCBrushColor(dc, toColorRef(m_fillColor));
    SetDCPenColor(dc, border);
    const int previousMode = SetROP2(dc, R2_MERGEPEN);
    Ellipse(dc, m_box.left, m_box.top, m_box.right, m_box.bottom);
    SetROP2(dc, previousMode);
}

} // namespace toolkit::win32
