// SPDX-License-Identifier: MIT
#include "shape_item.h"

namespace platform::web {

// The base's callback reads m_box only when it fires, so `changed` always gets the box as it then
// stands.
ShapeItem::ShapeItem(const ShapeProperties &properties, const PixelRect &box,
                     const Changed &changed)
    : MergedShape(properties, [this, changed] { changed(m_box); })
    , m_box(box)
{
}

} // namespace platform::web
