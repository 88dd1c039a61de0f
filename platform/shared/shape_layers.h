// SPDX-License-Identifier: MIT
#pragma once

#include "cover_runs.h"

#include <cstddef>
#include <optional>
#include <span>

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

// Colours each cover of the runs made by shapeRuns: the background ORed with the fill of every
// shape over it and with the outline of every shape whose outline is over it. `fills` and
// `outlines` hold each shape's pixel, in the order the runs were made from.
void colorShapeCovers(CoverRuns &runs, CoverRuns::Pixel background,
                      std::span<const CoverRuns::Pixel> fills,
                      std::span<const CoverRuns::Pixel> outlines);

} // namespace platform
