// SPDX-License-Identifier: MIT
#include "cover_runs.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace platform {
namespace {

// Fills pixels with one value. Where a wide character is a 32-bit unit, as in glibc and
// Emscripten's libc, wmemset is exactly this fill, and the C library brings one for the widest
// stores the processor has: on wide vector units several times as fast as what a compiler makes
// of a loop for the baseline instruction set.
void fillPixels(CoverRuns::Pixel *pixels, int count, CoverRuns::Pixel value)
{
    if (count <= 0)
        return;
    if constexpr (sizeof(wchar_t) == sizeof(CoverRuns::Pixel)) {
        std::wmemset(reinterpret_cast<wchar_t *>(pixels), static_cast<wchar_t>(value),
                     std::size_t(count));
    } else {
        std::fill_n(pixels, count, value);
    }
}

} // namespace

// Each row is swept left to right. A layer's runs are apart and in order, so the next edge is
// the nearest start or end among the layers' first runs not yet passed.
CoverRuns::CoverRuns(std::span<const Layer> layers)
{
    int top = layers.empty() ? 0 : INT_MAX; // the rows that any layer reaches
    int bottom = layers.empty() ? 0 : INT_MIN;
    for (const Layer &layer : layers) {
        top = std::min(top, layer.coverage->top());
        bottom = std::max(bottom, layer.coverage->bottom());
    }
    m_runs = RowRuns<Run>(top);
    std::vector<std::span<const CoveredRun>> ahead(layers.size());
    int left = INT_MAX; // of every run
    int right = INT_MIN;
    int firstRow = INT_MAX;
    int lastRow = INT_MIN;
    for (int y = top; y < bottom; ++y) {
        int x = INT_MAX;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            ahead[i] = layers[i].coverage->row(y);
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
            if (cover != 0) {
                m_runs.append({x, next, coverIndex(cover)});
                left = std::min(left, x);
                right = std::max(right, next);
                firstRow = std::min(firstRow, y);
                lastRow = y;
            }
            x = next;
            for (std::span<const CoveredRun> &runs : ahead) {
                if (!runs.empty() && runs.front().right == x)
                    runs = runs.subspan(1);
            }
        }
        m_runs.endRow();
    }
    if (firstRow <= lastRow)
        m_bounds = {left, firstRow, right - left, lastRow + 1 - firstRow};
}

std::uint32_t CoverRuns::coverIndex(Cover cover)
{
    auto found = std::find(m_covers.begin(), m_covers.end(), cover);
    if (found == m_covers.end())
        found = m_covers.insert(found, cover);
    return std::uint32_t(found - m_covers.begin());
}

void CoverRuns::fill(const Surface &surface, const PixelRect &rect, Pixel background) const
{
    const int left = rect.x;
    const int right = rect.x + rect.width;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        // The row's pixels from device column `left` on.
        Pixel *pixels = surface.pixels + (y - surface.top) * surface.stride + (left - surface.left);
        int x = left;
        for (const Run &run : m_runs.row(y)) {
            if (run.right <= x)
                continue;
            if (run.left >= right)
                break;
            const int start = std::max(run.left, x);
            const int end = std::min(run.right, right);
            fillPixels(pixels + (x - left), start - x, background);
            fillPixels(pixels + (start - left), end - start, m_colors[run.cover]);
            x = end;
        }
        fillPixels(pixels + (x - left), right - x, background);
    }
}

} // namespace platform
