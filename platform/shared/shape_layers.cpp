// SPDX-License-Identifier: MIT
#include "shape_layers.h"

#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// The low kMaxShapes bits of a cover mark shapes' fills by index, and the outline bits sit above
// them, so shape 2's fill is bit 2 and its outline is bit kMaxShapes + 2.
constexpr CoverRuns::Cover fillBit(std::size_t shape)
{
    return CoverRuns::Cover{1} << shape;
}

constexpr CoverRuns::Cover outlineBit(std::size_t shape)
{
    return CoverRuns::Cover{1} << (kMaxShapes + shape);
}

} // namespace

void checkRoomForShape(std::size_t shapes)
{
    // `shapes` is the count before the new one is added: at kMaxShapes - 1 the next shape still
    // fits, and at kMaxShapes it would not.
    if (shapes >= kMaxShapes)
        throw std::length_error("too many shapes on one form");
}

CoverRuns shapeRuns(std::span<const ShapeCoverage> shapes)
{
    std::vector<CoverRuns::Layer> layers;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        layers.push_back({&shapes[i].fill, fillBit(i)});
        // A shape with no outline adds only a fill layer, so layers and shapes differ in count,
        // but each bit still follows the shape's index.
        if (shapes[i].outline)
            layers.push_back({&*shapes[i].outline, outlineBit(i)});
    }
    return CoverRuns(layers);
}

void colorShapeCovers(CoverRuns &runs, CoverRuns::Pixel background,
                      std::span<const CoverRuns::Pixel> fills,
                      std::span<const CoverRuns::Pixel> outlines)
{
    runs.colorCovers([&](CoverRuns::Cover cover) {
        CoverRuns::Pixel color = background;
        // `outlines` is read at the same index as `fills`, so it must be at least as long. For
        // example, a cover holding fillBit(0) and outlineBit(1) becomes background | fills[0] |
        // outlines[1].
        for (std::size_t i = 0; i < fills.size(); ++i) {
            if ((cover & fillBit(i)) != 0)
                color |= fills[i];
            if ((cover & outlineBit(i)) != 0)
                color |= outlines[i];
        }
        return color;
    });
}

} // namespace platform
