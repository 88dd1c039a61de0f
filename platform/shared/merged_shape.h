// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "twips.h"

#include <functional>

namespace platform {

// A shape as every backend keeps it: no window of its own, its fill and outline merged by its
// form into what is already drawn. A new fill colour asks the form to repaint the shape's box,
// which the form rebuilds from the background up, so a lower level really darkens: ORing the
// new colour onto the old picture could only brighten it.
class MergedShape final : public Shape {
public:
    using Changed = std::function<void(const PixelRect &box)>;

    // `box` is in the form's pixels. Throws std::invalid_argument for a shape the backends do
    // not draw: every one of them draws circles, filled solid and merged in the merge-pen mode.
    MergedShape(const ShapeProperties &properties, const PixelRect &box, Changed changed);

    ColorValue FillColor() const override { return m_fillColor; }
    void setFillColor(ColorValue color) override;

    ColorValue borderColor() const { return m_borderColor; }
    int borderWidth() const { return m_borderWidth; } // pixels at 96 DPI
    const PixelRect &box() const { return m_box; }
    // Moves the shape to a new box, as the form's DPI changes; the form repaints.
    void place(const PixelRect &box) { m_box = box; }

private:
    ColorValue m_fillColor;
    ColorValue m_borderColor;
    int m_borderWidth;
    PixelRect m_box;
    Changed m_changed;
};

} // namespace platform
