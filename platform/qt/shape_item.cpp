// SPDX-License-Identifier: MIT
#include "shape_item.h"

#include "palette_colors.h"

#include <QPainter>

namespace toolkit {

ShapeItem::ShapeItem(const ShapeProperties &properties, const QRect &box, Changed changed)
    : m_box(box)
    , m_changed(std::move(changed))
    , m_fillColor(properties.fillColor)
    , m_borderColor(properties.borderColor)
    , m_borderWidth(properties.borderWidth)
{
}

// The form repaints only the box, rebuilding it from the background up, so a lower level really
// darkens: ORing the new colour onto the old picture could only brighten it.
void ShapeItem::setFillColor(ColorValue color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    m_changed(m_box);
}

QColor ShapeItem::fillColor(const QPalette &palette) const
{
    return resolveColor(m_fillColor, palette);
}

QColor ShapeItem::outlineColor(const QPalette &palette) const
{
    return resolveColor(m_borderColor, palette);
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
    const qreal inset = m_borderWidth / 2.0;
    painter.setPen(QPen(color, m_borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(m_box).adjusted(inset, inset, -inset, -inset));
}

} // namespace toolkit
