// SPDX-License-Identifier: MIT
#include "shape_canvas.h"

#include "coverage.h"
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

ShapeCanvas::ShapeCanvas(const val &parent, int width, int height)
    : m_canvas(appendElement(parent, "canvas", "shapes"))
    , m_width(width)
    , m_height(height)
{
    m_canvas.set("id", std::string("shapes"));
    setAttribute(m_canvas, "role", "img");
    setLength(m_canvas, "width", width);
    setLength(m_canvas, "height", height);
    val options = val::object();
    options.set("alpha", false);
    m_context = m_canvas.call<val>("getContext", std::string("2d"), options);

    // A first guess from the device pixel ratio, which the observer corrects where the canvas
    // does not fall on whole device pixels, and follows when the zoom or the screen changes.
    resizeAtScale();
    m_observer = val::global("ResizeObserver").new_(callback([this](const val &entries) {
        const val entry = entries[0];
        if (entry["devicePixelContentBoxSize"].isUndefined()) {
            resizeAtScale();
            return;
        }
        const val size = entry["devicePixelContentBoxSize"][0];
        resize(size["inlineSize"].as<int>(), size["blockSize"].as<int>());
    }));
    // A browser that knows no device pixel box would refuse to observe one.
    val box = val::object();
    if (val::global("ResizeObserverEntry")["prototype"].call<bool>(
            "hasOwnProperty", std::string("devicePixelContentBoxSize")))
        box.set("box", std::string("device-pixel-content-box"));
    m_observer.call<void>("observe", m_canvas, box);
}

// The observer would report the canvas's removal to a canvas object that is gone.
ShapeCanvas::~ShapeCanvas()
{
    m_observer.call<void>("disconnect");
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
        m_outlines.push_back(colors.resolve(shape->borderColor(), background));
    plan();
    paintAll();
}

void ShapeCanvas::resizeAtScale()
{
    const double scale = deviceScale();
    resize(int(std::lround(m_width * scale)), int(std::lround(m_height * scale)));
}

void ShapeCanvas::resize(int deviceWidth, int deviceHeight)
{
    if (deviceWidth == m_deviceWidth && deviceHeight == m_deviceHeight)
        return;
    m_deviceWidth = deviceWidth;
    m_deviceHeight = deviceHeight;
    m_canvas.set("width", deviceWidth);
    m_canvas.set("height", deviceHeight);
    plan();
    paintAll();
}

// Each shape's fill, and its outline where it shows, in device pixels, merged row by row into
// runs of constant cover.
void ShapeCanvas::plan()
{
    m_scale = deviceScale();
    std::vector<ShapeCoverage> coverages;
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        const MergedShape &shape = *m_shapes[i];
        const DeviceSquare square{shape.box().x * m_scale, shape.box().y * m_scale,
                                  shape.box().width * m_scale};
        ShapeCoverage &covered = coverages.emplace_back();
        covered.fill = circleCoverage(square);
        if (m_outlines[i] != ColorValue{})
            covered.outline = ringCoverage(square, shape.borderWidth() * m_scale);
    }
    m_runs = shapeRuns(coverages);
}

void ShapeCanvas::paint(const PixelRect &box)
{
    if (!m_colors)
        return;
    // At the scale the runs were planned at: the page's may have changed since, and the observer
    // not yet told of it.
    colorRuns();
    putPixels(int(std::floor(box.x * m_scale)), int(std::floor(box.y * m_scale)),
              int(std::ceil((box.x + box.width) * m_scale)),
              int(std::ceil((box.y + box.height) * m_scale)));
}

// Device pixels a CSS pixel: the canvas's own device size is that of its box rounded to whole
// device pixels, so the scale is taken from the page, not from the canvas.
double ShapeCanvas::deviceScale() const
{
    return val::global("devicePixelRatio").as<double>();
}

// The background is one fill, which the canvas makes on its own; the shapes' pixels are put
// where their runs are.
void ShapeCanvas::paintAll()
{
    if (!m_colors)
        return;
    m_context.set("fillStyle", cssColor(m_background));
    m_context.call<void>("fillRect", 0, 0, m_deviceWidth, m_deviceHeight);
    colorRuns();
    const PixelRect &runs = m_runs.bounds();
    const int rows = std::max(1, kBandPixels / std::max(runs.width, 1));
    for (int top = runs.y; top < runs.y + runs.height; top += rows)
        putPixels(runs.x, top, runs.x + runs.width, std::min(top + rows, runs.y + runs.height));
}

void ShapeCanvas::colorRuns()
{
    std::vector<CoverRuns::Pixel> fills;
    std::vector<CoverRuns::Pixel> outlines;
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        fills.push_back(pixelOf(m_colors->resolve(m_shapes[i]->FillColor(), m_background)));
        outlines.push_back(pixelOf(m_outlines[i]));
    }
    colorShapeCovers(m_runs, pixelOf(m_background), fills, outlines);
}

void ShapeCanvas::putPixels(int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_deviceWidth);
    bottom = std::min(bottom, m_deviceHeight);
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
