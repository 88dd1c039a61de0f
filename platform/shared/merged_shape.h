// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"

#include <functional>
#include <utility>

namespace platform {

// A shape as every toolkit keeps it: no window of its own, its fill and outline merged by its
// form into what is already drawn. A new fill colour asks the form to repaint the shape's box,
// which the form rebuilds from the background up, so a lower level really darkens: ORing the
// new colour onto the old picture could only brighten it.
class MergedShape : public Shape {
public:
    MergedShape(const ShapeProperties &properties, std::function<void()> changed)
        : m_fillColor(properties.fillColor)
        , m_borderColor(properties.borderColor)
        , m_borderWidth(properties.borderWidth)
        , m_changed(std::move(changed))
    {
    }

    ColorValue FillColor() const override { return m_fillColor; }
    void setFillColor(ColorValue color) override
    {
        if (color == m_fillColor)
            return;
        m_fillColor = color;
        m_changed();
    }

    ColorValue borderColor() const { return m_borderColor; }
    int borderWidth() const { return m_borderWidth; } // pixels at 96 DPI

protected:
    ~MergedShape() = default;

private:
    ColorValue m_fillColor;
    ColorValue m_borderColor;
    int m_borderWidth;
    std::function<void()> m_changed;
};

} // namespace platform
