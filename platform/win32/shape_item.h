// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"
#include "merged_shape.h"

#include <windows.h>

#include <functional>

namespace platform::win32 {

// A circle drawn on its form's surface, which is asked to repaint the circle's box.
class ShapeItem final : public MergedShape {
public:
    ShapeItem(const ShapeProperties &properties, const TwipRect &bounds,
              const std::function<void(const RECT &)> &changed);

    // Sizes the box for the form's DPI.
    void place(int dpi);
    const RECT &box() const { return m_box; }
    // Merges the filled circle and its outline into what is already drawn, by bitwise OR.
    void paint(HDC dc) const;

private:
    TwipRect m_bounds;
    RECT m_box{};
};

} // namespace platform::win32
