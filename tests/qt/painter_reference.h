// SPDX-License-Identifier: MIT
#pragma once

// The form's background and shapes as QPainter draws them with its OR raster operation: how the
// form painted before it painted from cached coverage. Tests set the form's own painting against
// it pixel for pixel; the repaint benchmark times it.

#include "form_widget.h"
#include "palette_colors.h"
#include "shape_drawing.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

inline void paintWithPainter(QPainter &painter, const QRect &area,
                             const platform::qt::FormWidget &form)
{
    const QPalette &palette = form.palette();
    painter.fillRect(area, form.backColor());
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    for (const auto &shape : form.shapes()) {
        if (!platform::qt::boxOf(*shape).intersects(area))
            continue;
        const QColor outline = platform::qt::resolveColor(shape->borderColor(), palette);
        platform::qt::drawFill(painter, *shape,
                               platform::qt::resolveColor(shape->FillColor(), palette));
        // ORing black changes nothing, and stroking the outline costs as much as a fill.
        if (platform::qt::toColorValue(outline) != platform::ColorValue{})
            platform::qt::drawOutline(painter, *shape, outline);
    }
}

// A stand-in for the form that paints the same area with QPainter, for QWidget::render to paint
// exactly as it paints the form: the same clip, transform and device.
class PainterReference final : public QWidget {
public:
    explicit PainterReference(const platform::qt::FormWidget &form) : m_form(form)
    {
        setFixedSize(form.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        paintWithPainter(painter, event->rect(), m_form);
    }

private:
    const platform::qt::FormWidget &m_form;
};
