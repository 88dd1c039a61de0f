// SPDX-License-Identifier: MIT
#pragma once

#include "coverage.h"
#include "twips.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Shapes merged by OR over a background, as runs. Each layer (a shape's fill, say, or the
// outlines) covers pixels row by row; every row is cut wherever a layer's coverage begins or
// ends, and each run is tagged with the set of layers that covers it. A repaint fills every run
// with the background ORed with the colours of its set: the pixels of an OR raster operation, at
// the speed of plain fills, on any surface that can take rows of 32-bit pixels.
class CoverRuns {
public:
    // The layers that cover a run, a bit each.
    using Cover = std::uint64_t;
    static constexpr std::size_t kMaxLayerBits = 64;
    struct Layer {
        const Coverage *coverage;
        Cover cover; // the bits this layer sets
    };
    struct Run {
        int left; // device pixels, right exclusive
        int right;
        std::uint32_t cover; // index into covers()
    };
    // A pixel in the surface's own format, in which every channel has bits of its own, so that
    // OR merges colours channel by channel.
    using Pixel = std::uint32_t;
    // Rows of pixels; `stride` is in pixels, and `pixels` is device pixel (left, top).
    struct Surface {
        Pixel *pixels;
        std::ptrdiff_t stride;
        int left = 0;
        int top = 0;
    };

    CoverRuns() = default;
    explicit CoverRuns(std::span<const Layer> layers);

    const RowRuns<Run> &runs() const { return m_runs; }
    // Every set of layers that some run has, each once.
    const std::vector<Cover> &covers() const { return m_covers; }
    // The smallest rectangle of device pixels that holds every run; empty where there are none.
    const PixelRect &bounds() const { return m_bounds; }

    // Gives each cover its colour, `colorOf(cover)`, for the fills to come.
    template <class ColorOf> void colorCovers(ColorOf colorOf)
    {
        m_colors.clear();
        for (const Cover cover : m_covers)
            m_colors.push_back(colorOf(cover));
    }
    // Fills a rectangle of device pixels: the background between the runs, and each run in the
    // colour of its cover.
    void fill(const Surface &surface, const PixelRect &rect, Pixel background) const;

private:
    std::uint32_t coverIndex(Cover cover);

    RowRuns<Run> m_runs;
    PixelRect m_bounds;
    std::vector<Cover> m_covers;
    std::vector<Pixel> m_colors; // of each cover
};

} // namespace platform
