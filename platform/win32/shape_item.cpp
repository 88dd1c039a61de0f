// SPDX-License-Identifier: MIT
#include "shape_item.h"

#include "color_ref.h"
#include "gdi_object.h"

namespace platform::win32 {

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

// The outline is merged like the fill: a black one leaves the picture as it is. The colours are
// looked up as the shape is drawn, so they follow the desktop's scheme. The fill is the device
// context's own brush, which cannot fail to be made; should Windows make no pen of the outline's
// width, the device context's own one-pixel pen draws it.
void ShapeItem::paint(HDC dc) const
{
    const COLORREF border = toColorRef(borderColor());
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, borderWidth(), border));
    const Selection selectBrush(dc, dcBrush(dc, toColorRef(FillColor())));
    const Selection selectPen(dc, pen.get() ? pen.get() : GetStockObject(DC_PEN));
    SetDCPenColor(dc, border);
    const int previousMode = SetROP2(dc, R2_MERGEPEN);
    Ellipse(dc, m_box.left, m_box.top, m_box.right, m_box.bottom);
    SetROP2(dc, previousMode);
}

} // namespace platform::win32
