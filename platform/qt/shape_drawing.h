// SPDX-License-Identifier: MIT
#pragma once

#include "merged_shape.h"

#include <QRect>

class QColor;
class QPainter;

namespace platform::qt {

QRect boxOf(const MergedShape &shape);

// A shape's fill and its outline, each drawn on its own in the given colour through the
// painter's composition mode, as the circle inscribed in the shape's box: the form learns from
// them which pixels each covers (shape_picture.h).
void drawFill(QPainter &painter, const MergedShape &shape, const QColor &color);
void drawOutline(QPainter &painter, const MergedShape &shape, const QColor &color);

} // namespace platform::qt
