// SPDX-License-Identifier: MIT
#pragma once

#include "css_colors.h"
#include "dom.h"
#include "form_fit.h"
#include "form_skeleton.h"
#include "merged_shape.h"
#include "shape_canvas.h"
#include "toolkit.h"

#include <memory>
#include <vector>

namespace platform::web {

class LabelElement;
class ScrollBarElement;

// A window built from its description as part of the page, as every backend's form is
// (form_skeleton.h), of page elements and a canvas. Its client area keeps the described size in
// CSS pixels (twips at 96 DPI), scaled down only where the page's view is smaller (form_fit.h),
// and its background and shapes are the canvas's. The page's title is the window's.
class FormPage final : public FormSkeleton<ScrollBarElement, LabelElement, MergedShape> {
public:
    // Builds the form into `parent`, an element of the page.
    FormPage(const FormModule &module, const val &parent);
    ~FormPage();

private:
    ControlsByName::Control make(const ControlDescription &control) override;
    void beforeLoad() override;
    void focus(ScrollBarElement &bar) override;
    void describeShapes();
    void describeScrollBars();
    void applyColors();
    void followColorScheme();

    val m_root;
    ColorResolver m_colors;
    FormFit m_fit;
    ShapeCanvas m_canvas;
    const std::vector<PixelRect> m_boxes; // every control's, in stored order
    std::vector<std::unique_ptr<ScrollBarElement>> m_scrollBars;
    std::vector<std::unique_ptr<LabelElement>> m_labels;
    std::vector<std::unique_ptr<MergedShape>> m_shapes;
};

} // namespace platform::web
