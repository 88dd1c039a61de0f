// SPDX-License-Identifier: MIT
#include "shape_picture.h"

#include "painter_coverage.h"
#include "palette_colors.h"
#include "shape_drawing.h"
#include "shape_layers.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace platform::qt {
namespace {

// The 32-bit pixel QPainter writes for a colour, and merges by OR.
QRgb pixelOf(const QColor &color)
{
    return qPremultiply(color.rgba());
}

// The image under the painter, when painting straight into it gives the very pixels the painter
// would: a raster image of 32-bit pixels, and no clip, opacity or composition of the caller's.
QImage *writableImage(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    if (engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied
               ? image
               : nullptr;
}

CoverRuns::Surface surfaceOf(QImage &image, const QPoint &origin)
{
    return {reinterpret_cast<CoverRuns::Pixel *>(image.bits()),
            image.bytesPerLine() / qsizetype(sizeof(CoverRuns::Pixel)), origin.x(), origin.y()};
}

PixelRect pixelRect(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

void ShapePicture::paint(QPainter &painter, const QRect &area, const QColor &background,
                         Shapes shapes, const QPalette &palette)
{
    const QTransform toDevice = painter.deviceTransform();
    std::vector<QRgb> fills;
    std::vector<QRgb> outlines;
    std::vector<bool> outlined; // the outlines that merge something, which the runs hold
    for (const auto &shape : shapes) {
        fills.push_back(pixelOf(resolveColor(shape->FillColor(), palette)));
        outlines.push_back(pixelOf(resolveColor(shape->borderColor(), palette)));
        outlined.push_back(!mergesNothing(outlines.back()));
    }
    if (!planned(toDevice, shapes, outlined))
        plan(toDevice, shapes, outlines);
    const QRgb back = pixelOf(background);
    colorShapeCovers(m_runs, back, fills, outlines);

    // The pixels a fill of the area covers, mapped as QPainter maps it.
    QRegion device = toDevice.map(QRegion(area));
    if (QImage *image = writableImage(painter)) {
        if (const QRegion clip = painter.paintEngine()->systemClip(); !clip.isEmpty())
            device &= clip;
        for (const QRect &rect : device & image->rect())
            m_runs.fill(surfaceOf(*image, {}), pixelRect(rect), back);
        return;
    }
    // Any other device gets the same pixels through an image of their own, drawn one to one.
    const QRect bounds = device.boundingRect();
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    m_runs.fill(surfaceOf(image, bounds.topLeft()), pixelRect(bounds), back);
    painter.save();
    painter.setWorldTransform(QTransform::fromTranslate(bounds.x(), bounds.y()) *
                              toDevice.inverted() * painter.worldTransform());
    painter.drawImage(0, 0, image);
    painter.restore();
}

bool ShapePicture::planned(const QTransform &toDevice, Shapes shapes,
                           const std::vector<bool> &outlined) const
{
    return toDevice == m_toDevice && outlined == m_outlined &&
           std::equal(shapes.begin(), shapes.end(), m_boxes.begin(), m_boxes.end(),
                      [](const auto &shape, const QRect &box) { return boxOf(*shape) == box; });
}

// Rasterises every shape's fill, and its outline where it shows, as QPainter does, and merges
// them row by row into runs of constant cover.
void ShapePicture::plan(const QTransform &toDevice, Shapes shapes, std::span<const QRgb> outlines)
{
    m_runs = planShapeRuns(outlines, [&](std::size_t i, ShapeLayer layer) {
        const MergedShape &shape = *shapes[i];
        return rasterizeCoverage(toDevice, QRectF(boxOf(shape)), [&](QPainter &p) {
            if (layer == ShapeLayer::Fill)
                drawFill(p, shape, Qt::white);
            else
                drawOutline(p, shape, Qt::white);
        });
    });

    m_toDevice = toDevice;
    m_outlined.clear();
    for (const QRgb outline : outlines)
        m_outlined.push_back(!mergesNothing(outline));
    m_boxes.clear();
    for (const auto &shape : shapes)
        m_boxes.push_back(boxOf(*shape));
}

} // namespace platform::qt
