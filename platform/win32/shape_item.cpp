// SPDX-License-Identifier: MIT
#include "shape_item.h"

#include "color_ref.h"
#include "gdi_object.h"

namespace toolkit::win32 {

ShapeItem::ShapeItem(const ShapeProperties &properties, const TwipRect &bounds,
                     const std::function<void(const RECT &)> &changed)
    : MergedShape(properties, [this, changed] { changed(m_box); })
    , m_bounds(bounds)
{
}

void ShapeItem::place(int dpi)
{
    const PixelRect r = toPixels(m_bounds, dpi);
    m_box = {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The outline is merged like the fill: a black one leaves the picture as it is.
void ShapeItem::paint(HDC dc) const
{
    const GdiObject<HBRUSH> brush(CreateSolidBrush(toColorRef(FillColor())));
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, borderWidth(), toColorRef(borderColor())));
    const Selection selectBrush(dc, brush.get());
    const Selection selectPen(dc, pen.get());
    const int previousMode = SetROP2(dc, R2_MERGEPEN);
    Ellipse(dc, m_box.left, m_box.top, m_box.right, m_box.bottom);
    SetROP2(dc, previousMode);
}

} // namespace toolkit::win32
