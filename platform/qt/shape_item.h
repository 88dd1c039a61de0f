// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"

#include <QRect>

#include <functional>

class QColor;
class QPainter;
class QPalette;

namespace toolkit {

// A circle inscribed in its box, with no window of its own: its form draws it, merging its fill
// and outline into what is already there by bitwise OR, and is told when its box needs painting.
class ShapeItem final : public Shape {
public:
    using Changed = std::function<void(const QRect &box)>;

    ShapeItem(const ShapeProperties &properties, const QRect &box, Changed changed);

    ColorValue FillColor() const override { return m_fillColor; }
    void setFillColor(ColorValue color) override;

    const QRect &box() const { return m_box; }
    QColor fillColor(const QPalette &palette) const;
    QColor outlineColor(const QPalette &palette) const;

    // The fill and the outline, each drawn on its own in the given colour through the painter's
    // composition mode: the form learns from them which pixels each covers.
    void drawFill(QPainter &painter, const QColor &color) const;
    void drawOutline(QPainter &painter, const QColor &color) const;

private:
    QRect m_box;
    Changed m_changed;
    ColorValue m_fillColor;
    ColorValue m_borderColor;
    int m_borderWidth;
};

} // namespace toolkit
