// SPDX-License-Identifier: MIT
#include "form_page.h"

#include "focus_frame.h"
#include "form_layout.h"
#include "label_element.h"
#include "overloaded.h"
#include "scroll_bar_element.h"
#include "shape_layers.h"

namespace platform::web {
namespace {

// The media queries whose change can change what a system colour shows.
constexpr const char *kColorSchemeQueries[] = {
    "(forced-colors: active)", "(prefers-color-scheme: dark)", "(prefers-contrast: more)"};

} // namespace

FormPage::FormPage(const FormModule &module, const val &parent)
    : FormSkeleton(module)
    , m_root(appendElement(parent, "div", "form"))
    , m_colors(m_root)
    , m_fit(m_root, clientSize(description()))
    , m_canvas(m_root, clientSize(description()), m_fit.deviceScale())
    , m_boxes(controlBoxes(description().controls))
{
    document().set("title", std::string(description().caption));
    m_root.set("id", std::string(description().name));
    const PixelSize client = clientSize(description());
    setLength(m_root, "width", client.width);
    setLength(m_root, "height", client.height);
    start();
    followColorScheme();
}

FormPage::~FormPage() = default;

// Elements made in Tab order give the browser's Tab key its order.
FormPage::ControlsByName::Control FormPage::make(const ControlDescription &control)
{
    const PixelRect &box = m_boxes[std::size_t(&control - description().controls.data())];
    return std::visit(
        Overloaded{
            [&](const ScrollBarProperties &properties) -> ControlsByName::Control {
                return m_scrollBars
                    .emplace_back(
                        std::make_unique<ScrollBarElement>(control, properties, m_root, box))
                    .get();
            },
            [&](const LabelProperties &properties) -> ControlsByName::Control {
                auto &label =
                    m_labels.emplace_back(std::make_unique<LabelElement>(properties, m_root, box));
                label->element().set("id", std::string(control.name));
                return label.get();
            },
            [&](const ShapeProperties &properties) -> ControlsByName::Control {
                checkRoomForShape(m_shapes.size());
                return m_shapes
                    .emplace_back(std::make_unique<MergedShape>(properties, box,
                                                                [this](const PixelRect &changed) {
                                                                    m_canvas.paint(changed);
                                                                    describeShapes();
                                                                    describeScrollBars();
                                                                }))
                    .get();
            },
        },
        control.properties);
}

// A scroll bar names the picture its value changes.
void FormPage::beforeLoad()
{
    for (const auto &bar : m_scrollBars) {
        if (!m_shapes.empty())
            bar->setControls(m_canvas.element()["id"].as<std::string>());
    }
    LabelElement::fitFonts(m_labels);
    applyColors();
    describeShapes();
    m_fit.onChange([this](double deviceScale) { m_canvas.setDeviceScale(deviceScale); });
}

void FormPage::focus(ScrollBarElement &bar)
{
    bar.element().call<void>("focus");
}

// The canvas stands for the shapes in the accessibility tree; without words from the code they
// are only decoration.
void FormPage::describeShapes()
{
    if (const std::optional<ShapesDescription> description = code().describeShapes())
        m_canvas.describe(description->name, description->text);
    else
        setAttribute(m_canvas.element(), "aria-hidden", "true");
}

// A bar's words tell the picture too (its disc and the overlaps it is part of), so a change to
// the picture by any bar changes every bar's words.
void FormPage::describeScrollBars()
{
    for (const auto &bar : m_scrollBars)
        bar->describe();
}

void FormPage::applyColors()
{
    const ColorValue back = m_colors.resolve(description().backColor, ColorValue{});
    setStyle(m_root, "background-color", cssColor(back));
    setStyle(m_root, "--focus-frame",
             cssColor(focusFrameColor(m_colors.resolve(kFocusFrameColor, back), back)));
    setLength(m_root, "--focus-frame-width", kFocusFrameWidth);
    for (const auto &label : m_labels)
        label->applyColors(m_colors);
    m_canvas.applyColors(m_colors, back, m_shapes);
}

// A change to high contrast or to a dark scheme changes the system colours, and may change the
// user-interface font: the form follows.
void FormPage::followColorScheme()
{
    for (const char *query : kColorSchemeQueries) {
        listen(val::global("matchMedia")(std::string(query)), "change", [this](const val &) {
            applyColors();
            LabelElement::fitFonts(m_labels);
        });
    }
}

} // namespace platform::web
