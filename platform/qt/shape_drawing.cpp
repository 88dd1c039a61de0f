// SPDX-License-Identifier: MIT
#include "shape_drawing.h"

#include <QPainter>

namespace platform::qt {

QRect boxOf(const MergedShape &shape)
{
    const PixelRect &box = shape.box();
    return {box.x, box.y, box.width, box.height};
}

// The fill covers the whole inscribed circle and the outline is merged over its edge, so the
// disc shows its colour right to the circle however dark the outline colour is.
void drawFill(QPainter &painter, const MergedShape &shape, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(boxOf(shape)));
}

void drawOutline(QPainter &painter, const MergedShape &shape, const QColor &color)
{
    // The pen is centred on the path: inset by half its width so the outline stays in the box.
    const qreal inset = shape.borderWidth() / 2.0;
    painter.setPen(QPen(color, shape.borderWidth()));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(boxOf(shape)).adjusted(inset, inset, -inset, -inset));
}

} // namespace platform::qt
