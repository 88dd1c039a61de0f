// SPDX-License-Identifier: MIT
#include "scroll_bar_element.h"

#include "wheel_turn.h"

#include <emscripten/emscripten.h>

#include <map>
#include <string>

// The page's window's outer width in screen pixels over its inner width in CSS pixels; 0 in a
// frame, whose inner width is the frame's.
EM_JS(double, windowWidthRatio, (),
      { return window.top == window && innerWidth > 0 ? outerWidth / innerWidth : 0; });

namespace platform::web {
namespace {

// A browser may tell screen readers of every setting of an attribute, even to the value it has.
void setNewAttribute(const val &element, const char *name, const std::string &value)
{
    const val now = element.call<val>("getAttribute", std::string(name));
    if (now.isNull() || now.as<std::string>() != value)
        setAttribute(element, name, value);
}

bool withShortcutModifier(const val &event)
{
    return event["ctrlKey"].as<bool>() || event["altKey"].as<bool>() || event["metaKey"].as<bool>();
}

// What pressing a part of the bar other than the thumb asks for.
ScrollRequest requestFor(ScrollBarParts::Part part)
{
    switch (part) {
    case ScrollBarParts::Part::UpArrow: return ScrollRequest::LineUp;
    case ScrollBarParts::Part::TrackAbove: return ScrollRequest::PageUp;
    case ScrollBarParts::Part::TrackBelow: return ScrollRequest::PageDown;
    default: return ScrollRequest::LineDown;
    }
}

} // namespace

ScrollBarElement::ScrollBarElement(const ControlDescription &description,
                                   const ScrollBarProperties &properties, const val &parent,
                                   const PixelRect &box)
    : m_element(appendElement(parent, "div", "scroll-bar"))
    , m_input(properties)
    , m_parts(box.height, m_input.range().lastStep())
{
    m_element.set("id", std::string(description.name));
    setAttribute(m_element, "role", "scrollbar");
    setAttribute(m_element, "tabindex", "0");
    setAttribute(m_element, "aria-orientation", "vertical");
    if (!description.accessibleName.empty())
        setAttribute(m_element, "aria-label", description.accessibleName);
    setAttribute(m_element, "aria-valuemin", std::to_string(m_input.range().lowest()));
    setAttribute(m_element, "aria-valuemax", std::to_string(m_input.range().highest()));
    build(box);
    listenToPointer();
    listenToKeys();
    listenToWheel();
}

void ScrollBarElement::build(const PixelRect &box)
{
    place(m_element, box);
    for (const char *end : {"arrow up", "arrow down"})
        setLength(appendElement(m_element, "div", end), "height", m_parts.arrowLength());
    m_thumb = appendElement(m_element, "div", "thumb");
    setLength(m_thumb, "height", m_parts.thumbLength());
    show(false);
}

// Called once the form's code exists: the bar then describes itself for the first time.
void ScrollBarElement::setWords(std::function<std::optional<ControlWords>()> source)
{
    m_words = std::move(source);
    describe();
}

void ScrollBarElement::setControls(std::string_view id)
{
    setAttribute(m_element, "aria-controls", id);
}

// Every button works the bar as the left one does; the pointer is captured, so a press that
// leaves the bar still ends in it.
void ScrollBarElement::listenToPointer()
{
    listen(
        m_element, "pointerdown", [this](const val &event) { press(event); }, Cancel::Yes);
    listen(m_element, "pointermove", [this](const val &event) { drag(event); });
    listen(m_element, "pointerup", [this](const val &) { release(true); });
    listen(m_element, "pointercancel", [this](const val &) { release(false); });
    listen(m_element, "lostpointercapture", [this](const val &) { release(false); });
    // A right button's press would open the page's menu over the bar.
    listen(
        m_element, "contextmenu", [](const val &event) { event.call<void>("preventDefault"); },
        Cancel::Yes);
}

void ScrollBarElement::press(const val &event)
{
    // The first button down starts a press; the page neither scrolls, selects nor pastes.
    event.call<void>("preventDefault");
    m_element.call<void>("focus");
    m_element.call<void>("setPointerCapture", event["pointerId"]);
    m_lastPointerY = pointerY(event);
    const Part part = m_parts.partAt(*m_lastPointerY, m_input.thumb());
    if (part == Part::Thumb) {
        m_grab = *m_lastPointerY - m_parts.thumbTop(m_input.thumb());
        m_input.grabThumb();
        return;
    }
    m_repeat.start([this, part] { return repeatStep(part); });
}

bool ScrollBarElement::repeatStep(Part pressed)
{
    if (!m_lastPointerY)
        return false;
    const Part now = m_parts.partAt(*m_lastPointerY, m_input.thumb());
    if (now != pressed)
        return pressed != Part::TrackAbove && pressed != Part::TrackBelow;
    show(m_input.request(requestFor(pressed)));
    return true;
}

// The thumb follows the finger or mouse, step by step, but the value waits for the release.
void ScrollBarElement::drag(const val &event)
{
    if (!m_lastPointerY)
        return;
    m_lastPointerY = pointerY(event);
    if (!m_grab)
        return;
    m_input.dragThumb(m_parts.stepAtThumbTop(*m_lastPointerY - *m_grab));
    show(false);
}

// A drag dropped moves the value to where the thumb is; a cancelled one puts the thumb back.
void ScrollBarElement::release(bool dropped)
{
    if (!m_lastPointerY)
        return;
    m_repeat.stop();
    m_lastPointerY.reset();
    if (!m_grab)
        return;
    m_grab.reset();
    if (!dropped)
        m_input.cancelDrag();
    show(m_input.dropThumb());
}

// In the bar's own CSS pixels: where the form is scaled to fit the page (form_fit.h), the bar
// shows as much smaller than its layout's height.
double ScrollBarElement::pointerY(const val &event) const
{
    const val shown = m_element.call<val>("getBoundingClientRect");
    return (event["clientY"].as<double>() - shown["top"].as<double>()) *
           m_element["offsetHeight"].as<double>() / shown["height"].as<double>();
}

void ScrollBarElement::listenToKeys()
{
    listen(
        m_element, "keydown",
        [this](const val &event) {
            if (withShortcutModifier(event))
                return;
            static const std::map<std::string, ScrollRequest, std::less<>> kRequests{
                {"ArrowUp", ScrollRequest::LineUp}, {"ArrowDown", ScrollRequest::LineDown},
                {"PageUp", ScrollRequest::PageUp},  {"PageDown", ScrollRequest::PageDown},
                {"Home", ScrollRequest::Top},       {"End", ScrollRequest::Bottom}};
            const auto request = kRequests.find(event["key"].as<std::string>());
            if (request == kRequests.end())
                return;
            event.call<void>("preventDefault"); // the page itself does not scroll
            show(m_input.request(request->second));
        },
        Cancel::Yes);
}

// One notch, one step, wheel up moving the thumb up, at any zoom; a trackpad's small movements
// add up to notches (wheel_turn.h, wheel_notches.h). The wheel works the bar under the pointer,
// and the page stays put.
void ScrollBarElement::listenToWheel()
{
    listen(
        m_element, "wheel",
        [this](const val &event) {
            event.call<void>("preventDefault");
            const val wheelDelta = event["wheelDeltaY"];
            const WheelEventDeltas deltas{
                wheelDelta.isNumber() ? std::optional(wheelDelta.as<double>()) : std::nullopt,
                event["deltaY"].as<double>(), event["deltaMode"].as<int>()};
            show(m_input.wheel(wheelTurn(deltas, zoomLevelNear(windowWidthRatio()))));
        },
        Cancel::Yes);
}

void ScrollBarElement::show(bool changed)
{
    setLength(m_thumb, "top", m_parts.thumbTop(m_input.thumb()));
    if (!changed)
        return;
    if (m_change)
        m_change();
    describe();
}

// The value a screen reader hears is the one the label shows, with the form's words for what it
// does; all of it set together, and only what is new, so that a change is announced once.
void ScrollBarElement::describe()
{
    const std::optional<ControlWords> words = m_words ? m_words() : std::nullopt;
    if (words) {
        setNewAttribute(m_element, "aria-valuetext", words->value);
        setNewAttribute(m_element, "aria-description", words->description);
    }
    setNewAttribute(m_element, "aria-valuenow", std::to_string(Value()));
}

} // namespace platform::web
