// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"
#include "cover_runs.h"
#include "css_colors.h"
#include "dom.h"
#include "form_layout.h"
#include "merged_shape.h"
#include "twips.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::web {

// The form's background with its shapes merged in by OR, on a canvas whose pixels are the
// device's own, so that edges are sharp at any device pixel ratio, zoom or fit to the page. A
// canvas has no OR (its "lighter" mode adds and clips), so the pixels come from the shared
// run-based compositing (cover_runs.h) over the shared circle rasteriser (coverage.h), and are put
// on the canvas a changed box at a time. The canvas is also what screen readers meet as the
// picture.
class ShapeCanvas {
public:
    using Shapes = std::span<const std::unique_ptr<MergedShape>>;

    // Covers the form's client area, `size` in CSS pixels, below every control, drawn at
    // `deviceScale` device pixels a CSS pixel.
    ShapeCanvas(const val &parent, PixelSize size, double deviceScale);
    ShapeCanvas(const ShapeCanvas &) = delete;
    ShapeCanvas &operator=(const ShapeCanvas &) = delete;

    val element() const { return m_canvas; }
    void describe(const std::string &name, const std::string &text);

    // Takes the colours as the browser's scheme gives them now, and repaints everything.
    void applyColors(const ColorResolver &colors, ColorValue background, Shapes shapes);
    // Repaints a box, in CSS pixels, from the background up.
    void paint(const PixelRect &box);
    // Draws everything anew at `deviceScale` device pixels a CSS pixel (form_fit.h), which
    // gives the canvas's device size and the scale its shapes are planned at alike.
    void setDeviceScale(double deviceScale);

private:
    // The pixels of the first paint are made and put a band of rows at a time, in memory used
    // again for each: the system is slower to hand a program fresh memory for the whole canvas
    // than the program is to fill it.
    static constexpr int kBandPixels = 1 << 16;

    void plan();
    void paintAll();
    void colorRuns();
    void putPixels(int left, int top, int right, int bottom);

    val m_canvas;
    std::string m_name; // the picture's, for screen readers
    val m_context = val::undefined();
    PixelSize m_size;   // CSS pixels
    PixelSize m_device; // device pixels
    double m_scale = 0; // device pixels a CSS pixel, as the runs were planned at
    const ColorResolver *m_colors = nullptr; // none until the colours are first applied
    Shapes m_shapes;
    std::vector<CoverRuns::Pixel> m_outlines; // as resolved; black ones merge nothing
    ColorValue m_background;
    CoverRuns m_runs;
    std::vector<CoverRuns::Pixel> m_pixels; // the box being painted
};

} // namespace platform::web
