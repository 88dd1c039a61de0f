// SPDX-License-Identifier: MIT
#pragma once

#include "coverage.h"

#include <functional>

class QPainter;
class QRectF;
class QTransform;

namespace platform::qt {

// The device pixels that one QPainter drawing covers, row by row. Qt rasterises the drawing once
// into a mask, through the same transform as the real painting, and the runs are read from the
// mask: whoever paints from them shows exactly the pixels Qt would have drawn. `draw` paints
// within `bounds`, given in the painter's logical coordinates.
Coverage rasterizeCoverage(const QTransform &toDevice, const QRectF &bounds,
                           const std::function<void(QPainter &)> &draw);

} // namespace platform::qt
