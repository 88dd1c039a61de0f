// SPDX-License-Identifier: MIT
#pragma once

#include "form_skeleton.h"
#include "merged_shape.h"
#include "shape_picture.h"
#include "toolkit.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace platform::qt {

class LabelWidget;
class ScrollBarWidget;

// A window built from its description, as every backend's form is (form_skeleton.h), of Qt's
// widgets. It paints its own background and the shapes on it, frames the focused bar and tells
// screen readers what the shapes show.
class FormWidget final : public QWidget,
                         public FormSkeleton<ScrollBarWidget, LabelWidget, MergedShape> {
    Q_OBJECT

public:
    explicit FormWidget(const FormModule &module, QWidget *parent = nullptr);
    ~FormWidget() override;

    // The background and the shapes on it, over an area, as the paint event draws them; open to
    // the tests and benchmarks that set it against QPainter's own OR drawing.
    void drawShapes(QPainter &painter, const QRect &area);
    const std::vector<std::unique_ptr<MergedShape>> &shapes() const { return m_shapes; }
    QColor backColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ControlsByName::Control make(const ControlDescription &control) override;
    void beforeLoad() override;
    void focus(ScrollBarWidget &bar) override;
    void fitCaptions();
    void addShapeArea();
    void shapeChanged(const QRect &box);
    void describeShapes();
    void drawFocusFrame(QPainter &painter, const QWidget &bar);
    QRect focusFrameArea(const QWidget &bar) const;

    // Twips are physical: the desktop's logical DPI (a larger font DPI, say) sizes the whole
    // window. A device pixel ratio does not change it; Qt scales logical pixels by that itself.
    const int m_dpi;
    const std::vector<PixelRect> m_boxes; // every control's, in stored order
    std::vector<LabelWidget *> m_labels;
    std::vector<std::unique_ptr<MergedShape>> m_shapes;
    QWidget *m_shapeArea = nullptr; // stands for the shapes in the accessibility tree
    ShapePicture m_picture;
};

} // namespace platform::qt
