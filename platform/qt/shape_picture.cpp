// SPDX-License-Identifier: MIT
#include "shape_picture.h"

#include "coverage.h"
#include "shape_item.h"
#include "system_colors.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <map>

namespace toolkit {
namespace {

constexpr int kBlockPixels = 8;

// Fills a run of pixels with one value a block at a time: compilers turn the block copy into
// wide vector stores, several times faster than one store a pixel.
void fillPixels(QRgb *pixels, int count, QRgb value)
{
    std::array<QRgb, kBlockPixels> block{};
    block.fill(value);
    int i = 0;
    for (; i + kBlockPixels <= count; i += kBlockPixels)
        std::memcpy(pixels + i, block.data(), sizeof block);
    for (; i < count; ++i)
        pixels[i] = value;
}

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

} // namespace

void ShapePicture::paint(QPainter &painter, const QRect &area, const QColor &background,
                         Shapes shapes, const QPalette &palette)
{
    const QTransform toDevice = painter.deviceTransform();
    const QColor outline = ShapeItem::outlineColor(palette);
    // ORing black changes nothing, so a black outline needs no runs of its own.
    const bool outlined = toColorValue(outline) != ColorValue{};
    if (!planned(toDevice, shapes, outlined))
        plan(toDevice, shapes, outlined);
    colorCovers(background, shapes, outline, palette);

    // The pixels a fill of the area covers, mapped as QPainter maps it.
    QRegion device = toDevice.map(QRegion(area));
    if (QImage *image = writableImage(painter)) {
        if (const QRegion clip = painter.paintEngine()->systemClip(); !clip.isEmpty())
            device &= clip;
        for (const QRect &rect : device & image->rect())
            fill(*image, rect, {});
        return;
    }
    // Any other device gets the same pixels through an image of their own, drawn one to one.
    const QRect bounds = device.boundingRect();
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    fill(image, bounds, bounds.topLeft());
    painter.save();
    painter.setWorldTransform(QTransform::fromTranslate(bounds.x(), bounds.y()) *
                              toDevice.inverted() * painter.worldTransform());
    painter.drawImage(0, 0, image);
    painter.restore();
}

bool ShapePicture::planned(const QTransform &toDevice, Shapes shapes, bool outlined) const
{
    return toDevice == m_toDevice && outlined == m_outlined &&
           std::ranges::equal(shapes, m_boxes, {}, [](const auto &shape) { return shape->box(); });
}

// Rasterises every shape's fill, and the outlines when they show, and merges them row by row
// into runs of constant cover.
void ShapePicture::plan(const QTransform &toDevice, Shapes shapes, bool outlined)
{
    struct Layer {
        Coverage coverage;
        std::size_t index; // in a Cover
    };
    const std::size_t outlineIndex = shapes.size();
    std::vector<Layer> layers;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ShapeItem &shape = *shapes[i];
        const QRectF box(shape.box());
        layers.push_back(
            {rasterizeCoverage(toDevice, box, [&](QPainter &p) { shape.drawFill(p, Qt::white); }),
             i});
        if (outlined) {
            layers.push_back(
                {rasterizeCoverage(toDevice, box,
                                   [&](QPainter &p) { shape.drawOutline(p, Qt::white); }),
                 outlineIndex});
        }
    }
    for (const Layer &layer : layers) {
        top = std::min(top, layer.coverage.top());
        bottom = std::max(bottom, layer.coverage.bottom());
    }

    m_runs = RowRuns<Run>(top);
    m_covers.clear();
    std::map<Cover, std::uint32_t> coverIndex;
    struct Edge {
        int x;
        std::size_t index;
        int step; // +1 where a run of the layer starts, -1 where it ends
    };
    std::vector<Edge> edges;
    std::vector<int> depth(outlineIndex + 1);
    Cover cover(outlineIndex + 1);
    for (int y = top; y < bottom; ++y) {
        edges.clear();
        for (const Layer &layer : layers) {
            for (const CoveredRun &run : layer.coverage.row(y)) {
                edges.push_back({run.left, layer.index, 1});
                edges.push_back({run.right, layer.index, -1});
            }
        }
        std::ranges::sort(edges, {}, &Edge::x);
        for (std::size_t e = 0; e < edges.size();) {
            const int left = edges[e].x;
            for (; e < edges.size() && edges[e].x == left; ++e)
                depth[edges[e].index] += edges[e].step;
            if (e == edges.size())
                break;
            bool covered = false;
            for (std::size_t i = 0; i < depth.size(); ++i) {
                cover[i] = depth[i] > 0;
                covered = covered || cover[i];
            }
            if (!covered)
                continue;
            const auto [found, added] = coverIndex.try_emplace(cover, m_covers.size());
            if (added)
                m_covers.push_back(cover);
            m_runs.append({left, edges[e].x, found->second});
        }
        m_runs.endRow();
    }

    m_toDevice = toDevice;
    m_outlined = outlined;
    m_boxes.clear();
    for (const auto &shape : shapes)
        m_boxes.push_back(shape->box());
}

void ShapePicture::colorCovers(const QColor &background, Shapes shapes, const QColor &outline,
                               const QPalette &palette)
{
    m_background = pixelOf(background);
    m_colors.clear();
    for (const Cover &cover : m_covers) {
        QRgb color = m_background;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (cover[i])
                color |= pixelOf(shapes[i]->fillColor(palette));
        }
        if (cover.back())
            color |= pixelOf(outline);
        m_colors.push_back(color);
    }
}

// Fills a rectangle of device pixels, row by row: the background between the runs, and each run
// in the colour of its cover. `origin` is the device pixel at the image's top left.
void ShapePicture::fill(QImage &image, const QRect &rect, const QPoint &origin) const
{
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int left = rect.left();
    const int right = rect.right() + 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // The row's pixels from device column `left` on.
        QRgb *pixels =
            reinterpret_cast<QRgb *>(bits + (y - origin.y()) * stride) + (left - origin.x());
        int x = left;
        for (const Run &run : m_runs.row(y)) {
            if (run.right <= x)
                continue;
            if (run.left >= right)
                break;
            const int start = std::max(run.left, x);
            const int end = std::min(run.right, right);
            fillPixels(pixels + (x - left), start - x, m_background);
            fillPixels(pixels + (start - left), end - start, m_colors[run.cover]);
            x = end;
        }
        fillPixels(pixels + (x - left), right - x, m_background);
    }
}

} // namespace toolkit
