// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "twips.h"

#include <functional>

namespace toolkit::web {

// A circle inscribed in its box, with no element of its own: its form's canvas draws it, merging
// its fill and outline into what is already there by bitwise OR, and is told when its box needs
// painting.
class ShapeItem final : public Shape {
public:
    using Changed = std::function<void(const PixelRect &box)>;

    ShapeItem(const ShapeProperties &properties, const PixelRect &box, Changed changed);

    ColorValue FillColor() const override { return m_fillColor; }
    void setFillColor(ColorValue color) override;

    const PixelRect &box() const { return m_box; } // CSS pixels
    ColorValue borderColor() const { return m_borderColor; }
    int borderWidth() const { return m_borderWidth; } // CSS pixels

private:
    PixelRect m_box;
    Changed m_changed;
    ColorValue m_fillColor;
    ColorValue m_borderColor;
    int m_borderWidth;
};

} // namespace toolkit::web
