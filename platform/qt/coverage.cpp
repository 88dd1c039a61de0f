// SPDX-License-Identifier: MIT
#include "coverage.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <cstdint>
#include <cstring>

namespace toolkit {
namespace {

// Uncovered pixels are skipped by the word, four words at a time where they can be: the mask has
// a byte a pixel.
using Word = std::uint64_t;
using Words = std::array<Word, 4>;
constexpr int kWordPixels = sizeof(Word);
constexpr int kWordsPixels = sizeof(Words);

template <class Block> bool uncovered(const uchar *pixels)
{
    Block block{};
    std::memcpy(&block, pixels, sizeof block);
    return block == Block{};
}

// Appends the runs of covered pixels in one row of the mask. A run ends at the next uncovered
// pixel, which memchr finds at vector speed.
void readRuns(const uchar *pixels, int width, int left, Coverage &coverage)
{
    int x = 0;
    while (x < width) {
        while (x + kWordsPixels <= width && uncovered<Words>(pixels + x))
            x += kWordsPixels;
        while (x + kWordPixels <= width && uncovered<Word>(pixels + x))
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
