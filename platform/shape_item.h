#pragma once

#include "controls.h"
#include "form_description.h"

#include <QRect>

class QPainter;
class QPalette;
class QWidget;

namespace toolkit {

// A circle inscribed in its box, with no window of its own: its form draws it, merging its fill
// and outline into what is already there by bitwise OR.
class ShapeItem final : public Shape {
public:
    ShapeItem(const ShapeProperties &properties, const QRect &box, QWidget *surface);

    ColorValue FillColor() const override { return m_fillColor; }
    void setFillColor(ColorValue color) override;

    const QRect &box() const { return m_box; }
    void draw(QPainter &painter, const QPalette &palette) const;

private:
    QRect m_box;
    QWidget *m_surface;
    ColorValue m_fillColor;
};

} // namespace toolkit
