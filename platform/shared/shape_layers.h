// SPDX-License-Identifier: MIT
#pragma once

#include "cover_runs.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Shapes merged by OR as cover runs (cover_runs.h): each shape is two layers, its fill and its
// outline, so a form holds half as many shapes as the runs have layer bits.
inline constexpr std::size_t kMaxShapes = CoverRuns::kMaxLayerBits / 2;

// Throws std::length_error where a form that has `shapes` shapes would take one more than the
// runs can tell apart.
void checkRoomForShape(std::size_t shapes);

// The device pixels one shape covers. An outline that shows nothing (a black one ORs nothing)
// needs no layer.
struct ShapeCoverage {
    Coverage fill;
    std::optional<Coverage> outline;
};

// The runs of at most kMaxShapes shapes.
CoverRuns shapeRuns(std::span<const ShapeCoverage> shapes);

// Whether merging a pixel by OR leaves what is below as it is: black does (its alpha, where it
// has one, is opaque already).
constexpr bool mergesNothing(CoverRuns::Pixel pixel)
{
    return (pixel & 0x00FFFFFFu) == 0;
}

enum class ShapeLayer { Fill, Outline };

// The runs of the shapes whose outlines, as merged, are `outlines`: `covered(shape, layer)` gives
// the device pixels a shape's fill or outline covers. An outline that merges nothing needs no
// layer, and is not asked for.
template <class Covered>
CoverRuns planShapeRuns(std::span<const CoverRuns::Pixel> outlines, Covered covered)
{
    std::vector<ShapeCoverage> coverages;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        ShapeCoverage &coverage = coverages.emplace_back();
        coverage.fill = covered(i, ShapeLayer::Fill);
        if (!mergesNothing(outlines[i]))
            coverage.outline = covered(i, ShapeLayer::Outline);
    }
    return shapeRuns(coverages);
}

// Colours each cover of the runs made by shapeRuns: the background ORed with the fill of every
// shape over it and with the outline of every shape whose outline is over it. `fills` and
// `outlines` hold each shape's pixel, in the order the runs were made from.
void colorShapeCovers(CoverRuns &runs, CoverRuns::Pixel background,
                      std::span<const CoverRuns::Pixel> fills,
                      std::span<const CoverRuns::Pixel> outlines);

} // namespace platform
