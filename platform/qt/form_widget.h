// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "named_controls.h"
#include "shape_picture.h"
#include "toolkit.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace platform::qt {

class LabelWidget;
class ScrollBarWidget;
class ShapeItem;

// A window built from its description: it creates the controls, the code behind them, binds
// their events and raises Load. It paints its own background and the shapes on it, and tells
// screen readers what the shapes show.
class FormWidget final : public QWidget, public Controls {
    Q_OBJECT

public:
    explicit FormWidget(const FormModule &module, QWidget *parent = nullptr);
    ~FormWidget() override;

    VScrollBar &scrollBar(std::string_view name) override;
    Label &label(std::string_view name) override;
    Shape &shape(std::string_view name) override;

    FormCode &code() { return *m_code; }

    // The background and the shapes on it, over an area, as the paint event draws them; open to
    // the tests and benchmarks that set it against QPainter's own OR drawing.
    void drawShapes(QPainter &painter, const QRect &area);
    const std::vector<std::unique_ptr<ShapeItem>> &shapes() const { return m_shapes; }
    QColor backColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    using ControlsByName = NamedControls<ScrollBarWidget, LabelWidget, ShapeItem>;

    ControlsByName::Control build(const ControlDescription &control, const QRect &box);
    void link(const ControlDescription &control);
    void orderFocus();
    void addShapeArea();
    void shapeChanged(const QRect &box);
    void describeShapes();
    void drawFocusFrame(QPainter &painter, const QWidget &bar);
    QRect focusFrameArea(const QWidget &bar) const;

    const FormDescription &m_description;
    // Twips are physical: the desktop's logical DPI (a larger font DPI, say) sizes the whole
    // window. A device pixel ratio does not change it; Qt scales logical pixels by that itself.
    const int m_dpi;
    std::vector<std::unique_ptr<ShapeItem>> m_shapes;
    ControlsByName m_controls;
    std::unique_ptr<FormCode> m_code;
    QWidget *m_shapeArea = nullptr; // stands for the shapes in the accessibility tree
    ShapePicture m_picture;
};

} // namespace platform::qt
