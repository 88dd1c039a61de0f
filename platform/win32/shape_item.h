// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"

#include <windows.h>

#include <functional>

namespace toolkit::win32 {

// A circle drawn on its form's surface: it has no window of its own. Setting its fill colour
// asks the form to repaint the circle's box, which the form rebuilds from the background.
class ShapeItem final : public Shape {
public:
    ShapeItem(const ShapeProperties &properties, const TwipRect &bounds,
              std::function<void(const RECT &)> changed);

    ColorValue FillColor() const override { return m_fillColor; }
    void setFillColor(ColorValue color) override;

    // Sizes the box for the form's DPI.
    void place(int dpi);
    const RECT &box() const { return m_box; }
    // Merges the filled circle and its outline into what is already drawn, by bitwise OR.
    void paint(HDC dc) const;

private:
    TwipRect m_bounds;
    ColorValue m_fillColor;
    ColorValue m_borderColor;
    int m_borderWidth;
    RECT m_box{};
    std::function<void(const RECT &)> m_changed;
};

} // namespace toolkit::win32
