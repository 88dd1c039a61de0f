// SPDX-License-Identifier: MIT
#include "shape_canvas.h"

#include "coverage.h"
#include "page_scale.h"
#include "shape_layers.h"

#include <emscripten/val.h>

#include <algorithm>
#include <cmath>

namespace platform::web {
namespace {

// A canvas's pixels are R, G, B and A bytes, which read as a little-endian 32-bit value are a
// colour value's bits with an opaque alpha on top: OR merges them channel by channel.
constexpr CoverRuns::Pixel kOpaque = 0xFF000000u;

CoverRuns::Pixel pixelOf(ColorValue color)
{
    return kOpaque | color.bits;
}

} // namespace

ShapeCanvas::ShapeCanvas(const val &parent, PixelSize size, double deviceScale)
    : m_canvas(appendElement(parent, "canvas", "shapes"))
    , m_size(size)
{
    m_canvas.set("id", std::string("shapes"));
    setAttribute(m_canvas, "role", "img");
    val options = val::object();
    options.set("alpha", false);
    m_context = m_canvas.call<val>("getContext", std::string("2d"), options);
    setDeviceScale(deviceScale);
}

void ShapeCanvas::describe(const std::string &name, const std::string &text)
{
    // A screen reader hears the picture named anew each time its name is set, even to the same.
    if (name != m_name)
        setAttribute(m_canvas, "aria-label", name);
    m_name = name;
    setAttribute(m_canvas, "aria-description", text);
}

void ShapeCanvas::applyColors(const ColorResolver &colors, ColorValue background, Shapes shapes)
{
    m_colors = &colors;
    m_shapes = shapes;
    m_background = background;
    m_outlines.clear();
    for (const auto &shape : shapes)
        m_outlines.push_back(pixelOf(colors.resolve(shape->borderColor(), background)));
    plan();
    paintAll();
}

// The canvas covers the whole device pixels that the client area covers, as many CSS pixels as
// they make at this scale, so that each of them shows one pixel of the canvas's.
void ShapeCanvas::setDeviceScale(double deviceScale)
{
    if (deviceScale == m_scale)
        return;
    m_scale = deviceScale;
    const DeviceCanvas device = deviceCanvas(m_size, deviceScale);
    m_device = device.pixels;
    m_canvas.set("width", m_device.width);
    m_canvas.set("height", m_device.height);
    setLength(m_canvas, "width", device.cssWidth);
    setLength(m_canvas, "height", device.cssHeight);
    plan();
    paintAll();
}

// Each shape's fill, and its outline where it shows, rasterised in device pixels and merged row
// by row into runs of constant cover.
void ShapeCanvas::plan()
{
    m_runs = planShapeRuns(m_outlines, [this](std::size_t i, ShapeLayer layer) {
        const MergedShape &shape = *m_shapes[i];
        const DeviceSquare square{shape.box().x * m_scale, shape.box().y * m_scale,
                                  shape.box().width * m_scale};
        return layer == ShapeLayer::Fill ? circleCoverage(square)
                                         : ringCoverage(square, shape.borderWidth() * m_scale);
    });
}

void ShapeCanvas::paint(const PixelRect &box)
{
    if (!m_colors)
        return;
    colorRuns();
    putPixels(int(std::floor(box.x * m_scale)), int(std::floor(box.y * m_scale)),
              int(std::ceil((box.x + box.width) * m_scale)),
              int(std::ceil((box.y + box.height) * m_scale)));
}

// The background is one fill, which the canvas makes on its own; the shapes' pixels are put
// where their runs are.
void ShapeCanvas::paintAll()
{
    if (!m_colors)
        return;
    m_context.set("fillStyle", cssColor(m_background));
    m_context.call<void>("fillRect", 0, 0, m_device.width, m_device.height);
    colorRuns();
    const PixelRect &runs = m_runs.bounds();
    const int rows = std::max(1, kBandPixels / std::max(runs.width, 1));
    for (int top = runs.y; top < runs.y + runs.height; top += rows)
        putPixels(runs.x, top, runs.x + runs.width, std::min(top + rows, runs.y + runs.height));
}

void ShapeCanvas::colorRuns()
{
    std::vector<CoverRuns::Pixel> fills;
    for (const auto &shape : m_shapes)
        fills.push_back(pixelOf(m_colors->resolve(shape->FillColor(), m_background)));
    colorShapeCovers(m_runs, pixelOf(m_background), fills, m_outlines);
}

void ShapeCanvas::putPixels(int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_device.width);
    bottom = std::min(bottom, m_device.height);
    if (left >= right || top >= bottom)
        return;
    const int width = right - left;
    const int height = bottom - top;
    m_pixels.resize(std::size_t(width) * std::size_t(height));
    m_runs.fill({m_pixels.data(), width, left, top}, {left, top, width, height},
                pixelOf(m_background));

    // The image reads the pixels where they lie in the program's memory.
    const val bytes =
        val(emscripten::typed_memory_view(m_pixels.size() * sizeof(CoverRuns::Pixel),
                                          reinterpret_cast<std::uint8_t *>(m_pixels.data())));
    const val clamped = val::global("Uint8ClampedArray")
                            .new_(bytes["buffer"], bytes["byteOffset"], bytes["length"]);
    m_context.call<void>("putImageData", val::global("ImageData").new_(clamped, width, height),
                         left, top);
}

} // namespace platform::web
