// SPDX-License-Identifier: MIT
#include "coverage.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace platform {
namespace {

// Uncovered pixels are skipped by the word, four words at a time where they can be: the mask has
// a byte a pixel.
using Word = std::uint64_t;
using Words = std::array<Word, 4>;
constexpr int kWordPixels = sizeof(Word);
constexpr int kWordsPixels = sizeof(Words);

template <class Block> bool uncovered(const std::uint8_t *pixels)
{
    Block block{};
    std::memcpy(&block, pixels, sizeof block);
    return block == Block{};
}

struct Span {
    int left;
    int right;
};

// The pixels of row `y` whose centres lie inside the circle of this radius about (cx, cy).
std::optional<Span> circleSpan(double cx, double cy, double radius, int y)
{
    const double dy = y + 0.5 - cy;
    if (radius <= 0 || dy * dy >= radius * radius)
        return std::nullopt;
    const double half = std::sqrt(radius * radius - dy * dy);
    // Pixel x is inside when |x + 0.5 - cx| < half.
    const int left = int(std::floor(cx - half - 0.5)) + 1;
    const int right = int(std::ceil(cx + half - 0.5));
    if (left >= right)
        return std::nullopt;
    return Span{left, right};
}

template <class Row> Coverage rows(const DeviceSquare &box, Row row)
{
    const int top = int(std::floor(box.top));
    const int bottom = int(std::ceil(box.top + box.side));
    Coverage coverage(top);
    for (int y = top; y < bottom; ++y) {
        row(y, coverage);
        coverage.endRow();
    }
    return coverage;
}

} // namespace

void appendMaskRow(const std::uint8_t *pixels, int width, int left, Coverage &coverage)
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
        // The run ends at the next uncovered pixel, which memchr finds at vector speed.
        const auto *end =
            static_cast<const std::uint8_t *>(std::memchr(pixels + x, 0, std::size_t(width - x)));
        x = end ? int(end - pixels) : width;
        coverage.append({left + start, left + x});
    }
}

Coverage circleCoverage(const DeviceSquare &box)
{
    const double radius = box.side / 2;
    return rows(box, [&](int y, Coverage &coverage) {
        if (const std::optional<Span> span =
                circleSpan(box.left + radius, box.top + radius, radius, y))
            coverage.append({span->left, span->right});
    });
}

Coverage ringCoverage(const DeviceSquare &box, double width)
{
    const double radius = box.side / 2;
    const double cx = box.left + radius;
    const double cy = box.top + radius;
    return rows(box, [&](int y, Coverage &coverage) {
        const std::optional<Span> outer = circleSpan(cx, cy, radius, y);
        if (!outer)
            return;
        const std::optional<Span> inner = circleSpan(cx, cy, radius - width, y);
        if (!inner) {
            coverage.append({outer->left, outer->right});
            return;
        }
        if (outer->left < inner->left)
            coverage.append({outer->left, inner->left});
        if (inner->right < outer->right)
            coverage.append({inner->right, outer->right});
    });
}

} // namespace platform
