// SPDX-License-Identifier: MIT
#include "shape_painting.h"

#include "color_ref.h"
#include "gdi_object.h"

namespace platform::win32 {

RECT boxOf(const MergedShape &shape)
{
    const PixelRect &box = shape.box();
    return {box.x, box.y, box.x + box.width, box.y + box.height};
}

// The outline is merged like the fill: a black one leaves the picture as it is. The colours are
// looked up as the shape is drawn, so they follow the desktop's scheme. The fill is the device
// context's own brush, which cannot fail to be made; should Windows make no pen of the outline's
// width, the device context's own one-pixel pen draws it.
void paintShape(HDC dc, const MergedShape &shape)
{
    const COLORREF border = toColorRef(shape.borderColor());
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, shape.borderWidth(), border));
    const Selection selectBrush(dc, dcBrush(dc, toColorRef(shape.FillColor())));
    const Selection selectPen(dc, pen.get() ? pen.get() : GetStockObject(DC_PEN));
    SetDCPenColor(dc, border);
    const int previousMode = SetROP2(dc, R2_MERGEPEN);
    const RECT box = boxOf(shape);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SetROP2(dc, previousMode);
}

} // namespace platform::win32
