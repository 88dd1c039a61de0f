// SPDX-License-Identifier: MIT
#include "coverage.h"

#include <QImage>
#include <QPainter>

#include <cstring>

namespace toolkit {
namespace {

using Word = std::uint64_t;
constexpr int kWordPixels = sizeof(Word); // the mask has a byte a pixel

Word wordAt(const uchar *pixels)
{
    Word word = 0;
    std::memcpy(&word, pixels, sizeof word);
    return word;
}

// Appends the runs of covered pixels in one row of the mask: uncovered pixels are skipped by the
// word, and a run ends at the next uncovered pixel, which memchr finds at vector speed.
void readRuns(const uchar *pixels, int width, int left, Coverage &coverage)
{
    int x = 0;
    while (x < width) {
        while (x + 4 * kWordPixels <= width &&
               (wordAt(pixels + x) | wordAt(pixels + x + kWordPixels) |
                wordAt(pixels + x + 2 * kWordPixels) | wordAt(pixels + x + 3 * kWordPixels)) == 0)
            x += 4 * kWordPixels;
        while (x + kWordPixels <= width && wordAt(pixels + x) == 0)
            x += kWordPixels;
        while (x < width && pixels[x] == 0)
            ++x;
        if (x == width)
            return;
        const int start = x;
        const auto *end =
            static_cast<const uchar *>(std::memchr(pixels + x, 0, std::size_t(width - x)));
        x = end ? int(end - pixels) : width;
        coverage.append({left + start, left + x});
    }
}

} // namespace

Coverage rasterizeCoverage(const QTransform &toDevice, const QRectF &bounds,
                           const std::function<void(QPainter &)> &draw)
{
    // A pixel of margin all round, so that nothing Qt draws is clipped by the mask's edge.
    const QRect device = toDevice.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage mask(device.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        // Moved by whole pixels only, so Qt rasterises exactly as it would on the device.
        painter.setTransform(toDevice * QTransform::fromTranslate(-device.x(), -device.y()));
        draw(painter);
    }

    Coverage coverage(device.top());
    for (int y = 0; y < device.height(); ++y) {
        readRuns(mask.constScanLine(y), device.width(), device.left(), coverage);
        coverage.endRow();
    }
    return coverage;
}

} // namespace toolkit
