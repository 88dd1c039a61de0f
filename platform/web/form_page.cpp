// SPDX-License-Identifier: MIT
#include "form_page.h"

#include "focus_frame.h"
#include "form_layout.h"
#include "label_element.h"
#include "overloaded.h"
#include "scroll_bar_element.h"
#include "shape_item.h"
#include "shape_layers.h"
#include "tab_order.h"

namespace platform::web {
namespace {

// The media queries whose change can change what a system colour shows.
constexpr const char *kColorSchemeQueries[] = {
    "(forced-colors: active)", "(prefers-color-scheme: dark)", "(prefers-contrast: more)"};

} // namespace

FormPage::FormPage(const FormModule &module, const val &parent)
    : m_description(module.description)
    , m_root(appendElement(parent, "div", "form"))
    , m_colors(m_root)
    , m_fit(m_root, clientSize(m_description))
    , m_canvas(m_root, clientSize(m_description), m_fit.deviceScale())
{
    document().set("title", std::string(m_description.caption));
    m_root.set("id", std::string(m_description.name));
    const PixelSize client = clientSize(m_description);
    setLength(m_root, "width", client.width);
    setLength(m_root, "height", client.height);

    // The browser's Tab key follows the order elements are made in.
    const std::vector<PixelRect> boxes = controlBoxes(m_description.controls);
    for (const ControlDescription *control : inCreationOrder(m_description.controls))
        build(*control, boxes[std::size_t(control - m_description.controls.data())]);
    LabelElement::fitFonts(m_labels);
    m_code = module.createCode(*this);
    for (const ControlDescription &control : m_description.controls)
        link(control);
    applyColors();
    describeShapes();
    m_fit.onChange([this](double deviceScale) { m_canvas.setDeviceScale(deviceScale); });

    if (m_description.load)
        m_description.load(*m_code);
    followColorScheme();
    if (auto *bar = firstInTabOrder<ScrollBarElement>(m_description.controls, m_controls))
        bar->element().call<void>("focus");
}

FormPage::~FormPage() = default;

void FormPage::build(const ControlDescription &control, const PixelRect &box)
{
    const ControlsByName::Control built = std::visit(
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
                    .emplace_back(std::make_unique<ShapeItem>(properties, box,
                                                              [this](const PixelRect &changed) {
                                                                  m_canvas.paint(changed);
                                                                  describeShapes();
                                                              }))
                    .get();
            },
        },
        control.properties);
    m_controls.add(control.name, built);
}

// Binds the control's events to the form's code, and lets a scroll bar ask the code for its
// words and name the picture it changes.
void FormPage::link(const ControlDescription &control)
{
    auto *bar = m_controls.getIf<ScrollBarElement>(control.name);
    if (!bar)
        return;
    bar->setWords([this, name = control.name] { return m_code->describeControl(name); });
    if (!m_shapes.empty())
        bar->setControls(m_canvas.element()["id"].as<std::string>());
    if (control.change)
        bar->onChange([this, handler = control.change] { handler(*m_code); });
}

// The canvas stands for the shapes in the accessibility tree; without words from the code they
// are only decoration.
void FormPage::describeShapes()
{
    if (const std::optional<ShapesDescription> description = m_code->describeShapes())
        m_canvas.describe(description->name, description->text);
    else
        setAttribute(m_canvas.element(), "aria-hidden", "true");
}

void FormPage::applyColors()
{
    const ColorValue back = m_colors.resolve(m_description.backColor, ColorValue{});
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

VScrollBar &FormPage::scrollBar(std::string_view name)
{
    return m_controls.get<ScrollBarElement>(name);
}

Label &FormPage::label(std::string_view name)
{
    return m_controls.get<LabelElement>(name);
}

Shape &FormPage::shape(std::string_view name)
{
    return m_controls.get<ShapeItem>(name);
}

} // namespace platform::web
