// SPDX-License-Identifier: MIT
#pragma once

#include "cover_runs.h"
#include "merged_shape.h"

#include <QColor>
#include <QRect>
#include <QTransform>

#include <memory>
#include <span>
#include <vector>

class QImage;
class QPainter;
class QPalette;

namespace platform::qt {

// The background with the shapes merged into it by OR, painted row by row (cover_runs.h). Which
// device pixels each shape's fill and outline cover is learned once from Qt's own rasterising
// (painter_coverage.h), so the picture has exactly the pixels of QPainter's OR raster operation.
class ShapePicture {
public:
    using Shapes = std::span<const std::unique_ptr<MergedShape>>;

    // Paints `area` (in the painter's logical coordinates) as the painter would with a fill of
    // the background and then each shape, fill and outline, merged by OR.
    void paint(QPainter &painter, const QRect &area, const QColor &background, Shapes shapes,
               const QPalette &palette);

private:
    bool planned(const QTransform &toDevice, Shapes shapes,
                 const std::vector<bool> &outlined) const;
    void plan(const QTransform &toDevice, Shapes shapes, std::span<const QRgb> outlines);

    // What the runs were made for: the device, the shapes' boxes, and which outlines show.
    QTransform m_toDevice;
    std::vector<QRect> m_boxes;
    std::vector<bool> m_outlined;

    CoverRuns m_runs;
};

} // namespace platform::qt
