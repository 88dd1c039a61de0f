// SPDX-License-Identifier: MIT
#include "shape_picture.h"

#include "coverage.h"
#include "shape_item.h"
#include "system_colors.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cwchar>

namespace toolkit {
namespace {

// Fills a run of pixels with one value. Where a wide character is a 32-bit unit, as in glibc,
// wmemset is exactly this fill, and the C library brings one for the widest stores the processor
// has: on wide vector units several times as fast as what a compiler makes of a loop for the
// baseline instruction set.
void fillPixels(QRgb *pixels, int count, QRgb value)
{
    if constexpr (sizeof(wchar_t) == sizeof(QRgb)) {
        std::wmemset(reinterpret_cast<wchar_t *>(pixels), static_cast<wchar_t>(value),
                     std::size_t(count));
    } else {
        std::fill_n(pixels, count, value);
    }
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
        Cover cover;
    };
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ShapeItem &shape = *shapes[i];
        const QRectF box(shape.box());
        layers.push_back(
            {rasterizeCoverage(toDevice, box, [&](QPainter &p) { shape.drawFill(p, Qt::white); }),
             Cover{1} << i});
        if (outlined) {
            layers.push_back(
                {rasterizeCoverage(toDevice, box,
                                   [&](QPainter &p) { shape.drawOutline(p, Qt::white); }),
                 kOutline});
        }
    }
    int top = layers.empty() ? 0 : INT_MAX; // the rows that any layer reaches
    int bottom = layers.empty() ? 0 : INT_MIN;
    for (const Layer &layer : layers) {
        top = std::min(top, layer.coverage.top());
        bottom = std::max(bottom, layer.coverage.bottom());
    }

    m_runs = RowRuns<Run>(top);
    m_covers.clear();
    const auto coverIndex = [this](Cover cover) {
        auto found = std::ranges::find(m_covers, cover);
        if (found == m_covers.end())
            found = m_covers.insert(found, cover);
        return std::uint32_t(found - m_covers.begin());
    };
    // Each row is swept left to right. A layer's runs are apart and in order, so the next edge
    // is the nearest start or end among the layers' first runs not yet passed.
    std::vector<std::span<const CoveredRun>> ahead(layers.size());
    for (int y = top; y < bottom; ++y) {
        int x = INT_MAX;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            ahead[i] = layers[i].coverage.row(y);
            if (!ahead[i].empty())
                x = std::min(x, ahead[i].front().left);
        }
        for (;;) {
            Cover cover = 0;
            int next = INT_MAX;
            for (std::size_t i = 0; i < layers.size(); ++i) {
                if (ahead[i].empty())
                    continue;
                const CoveredRun &run = ahead[i].front();
                if (run.left <= x) {
                    cover |= layers[i].cover;
                    next = std::min(next, run.right);
                } else {
                    next = std::min(next, run.left);
                }
            }
            if (next == INT_MAX)
                break;
            if (cover != 0)
                m_runs.append({x, next, coverIndex(cover)});
            x = next;
            for (std::span<const CoveredRun> &runs : ahead) {
                if (!runs.empty() && runs.front().right == x)
                    runs = runs.subspan(1);
            }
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
    m_fills.clear();
    for (const auto &shape : shapes)
        m_fills.push_back(pixelOf(shape->fillColor(palette)));
    m_colors.clear();
    for (const Cover cover : m_covers) {
        QRgb color = m_background;
        for (std::size_t i = 0; i < m_fills.size(); ++i) {
            if ((cover & (Cover{1} << i)) != 0)
                color |= m_fills[i];
        }
        if ((cover & kOutline) != 0)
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
            if (start > x)
                fillPixels(pixels + (x - left), start - x, m_background);
            fillPixels(pixels + (start - left), end - start, m_colors[run.cover]);
            x = end;
        }
        fillPixels(pixels + (x - left), right - x, m_background);
    }
}

} // namespace toolkit
