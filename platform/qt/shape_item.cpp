// SPDX-License-Identifier: MIT
#include "shape_item.h"

#include "palette_colors.h"

#include <QPainter>

namespace platform::qt {

ShapeItem::ShapeItem(const ShapeProperties &properties, const QRect &box, const Changed &changed)
    : MergedShape(properties, [this, changed] { changed(m_box); })
    , m_box(box)
{
}

QColor ShapeItem::fillColor(const QPalette &palette) const
{
    return resolveColor(FillColor(), palette);
}

QColor ShapeItem::outlineColor(const QPalette &palette) const
{
    return resolveColor(borderColor(), palette);
}

// The fill covers the whole inscribed circle and the outline is merged over its edge, so the
// disc shows its colour right to the circle however dark the outline colour is.
void ShapeItem::drawFill(QPainter &painter, const QColor &color) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(m_box));
}

void ShapeItem::drawOutline(QPainter &painter, const QColor &color) const
{
    // The pen is centred on the path: inset by half its width so the outline stays in the box.
    const qreal inset = borderWidth() / 2.0;
    painter.setPen(QPen(color, borderWidth()));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(m_box).adjusted(inset, inset, -inset, -inset));
}

} // namespace platform::qt
