// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"
#include "merged_shape.h"

#include <QRect>

#include <functional>

class QColor;
class QPainter;
class QPalette;

namespace platform::qt {

// A circle inscribed in its box: its form draws it, merging its fill and outline into what is
// already there by bitwise OR, and is told when its box needs painting.
class ShapeItem final : public MergedShape {
public:
    using Changed = std::function<void(const QRect &box)>;

    ShapeItem(const ShapeProperties &properties, const QRect &box, const Changed &changed);

    const QRect &box() const { return m_box; }
    QColor fillColor(const QPalette &palette) const;
    QColor outlineColor(const QPalette &palette) const;

    // The fill and the outline, each drawn on its own in the given colour through the painter's
    // composition mode: the form learns from them which pixels each covers.
    void drawFill(QPainter &painter, const QColor &color) const;
    void drawOutline(QPainter &painter, const QColor &color) const;

private:
    QRect m_box;
};

} // namespace platform::qt
