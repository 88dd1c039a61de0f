// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "css_colors.h"
#include "dom.h"
#include "form_fit.h"
#include "named_controls.h"
#include "shape_canvas.h"
#include "toolkit.h"

#include <memory>
#include <vector>

namespace platform::web {

class LabelElement;
class ScrollBarElement;
class ShapeItem;

// A window built from its description as part of the page: it creates the controls, the code
// behind them, binds their events and raises Load. Its client area keeps the described size in
// CSS pixels (twips at 96 DPI), scaled down only where the page's view is smaller (form_fit.h),
// and its background and shapes are the canvas's. The page's title is the window's.
class FormPage final : public Controls {
public:
    // Builds the form into `parent`, an element of the page.
    FormPage(const FormModule &module, const val &parent);
    FormPage(const FormPage &) = delete;
    FormPage &operator=(const FormPage &) = delete;
    ~FormPage();

    VScrollBar &scrollBar(std::string_view name) override;
    Label &label(std::string_view name) override;
    Shape &shape(std::string_view name) override;

private:
    using ControlsByName = NamedControls<ScrollBarElement, LabelElement, ShapeItem>;

    void build(const ControlDescription &control, const PixelRect &box);
    void link(const ControlDescription &control);
    void describeShapes();
    void applyColors();
    void followColorScheme();

    const FormDescription &m_description;
    val m_root;
    ColorResolver m_colors;
    FormFit m_fit;
    ShapeCanvas m_canvas;
    std::vector<std::unique_ptr<ScrollBarElement>> m_scrollBars;
    std::vector<std::unique_ptr<LabelElement>> m_labels;
    std::vector<std::unique_ptr<ShapeItem>> m_shapes;
    ControlsByName m_controls;
    std::unique_ptr<FormCode> m_code;
};

} // namespace platform::web
