// SPDX-License-Identifier: MIT
#pragma once

#include "row_runs.h"

#include <QRgb>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QColor;
class QImage;
class QPainter;
class QPalette;

namespace toolkit {

class ShapeItem;

// The background with the shapes merged into it by OR, painted row by row. Which device pixels
// each shape's fill and outline cover is learned once from Qt's own rasterising (coverage.h) and
// merged into runs along each row, each tagged with the set of shapes that covers it. A repaint
// fills every run with the background ORed with the colours of its set, straight into the
// device's image: the pixels of QPainter's OR raster operation, at the speed of plain fills.
class ShapePicture {
public:
    using Shapes = std::span<const std::unique_ptr<ShapeItem>>;
    static constexpr std::size_t kMaxShapes = 63; // a bit each in a Cover, and one for outlines

    // Paints `area` (in the painter's logical coordinates) as the painter would with a fill of
    // the background and then each shape, fill and outline, merged by OR.
    void paint(QPainter &painter, const QRect &area, const QColor &background, Shapes shapes,
               const QPalette &palette);

private:
    struct Run {
        int left; // device pixels, right exclusive
        int right;
        std::uint32_t cover; // index into m_covers
    };
    // Which layers cover a run, a bit each: bit i for the fill of shape i, the top bit for the
    // outline of any shape.
    using Cover = std::uint64_t;
    static constexpr Cover kOutline = Cover{1} << kMaxShapes;

    bool planned(const QTransform &toDevice, Shapes shapes, bool outlined) const;
    void plan(const QTransform &toDevice, Shapes shapes, bool outlined);
    void colorCovers(const QColor &background, Shapes shapes, const QColor &outline,
                     const QPalette &palette);
    void fill(QImage &image, const QRect &rect, const QPoint &origin) const;

    // What the runs were made for.
    QTransform m_toDevice;
    std::vector<QRect> m_boxes;
    bool m_outlined = false;

    RowRuns<Run> m_runs;
    std::vector<Cover> m_covers;
    // As pixels, for the paint under way.
    QRgb m_background = 0;
    std::vector<QRgb> m_fills;  // of each shape
    std::vector<QRgb> m_colors; // of each cover
};

} // namespace toolkit
