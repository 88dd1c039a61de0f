// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "dom.h"
#include "form_description.h"
#include "press_repeat.h"
#include "scroll_bar_parts.h"
#include "scroll_input.h"
#include "twips.h"

#include <functional>
#include <optional>

namespace platform::web {

// A vertical scroll bar built of page elements: two arrow buttons, the track and the thumb,
// worked by mouse, touch, wheel and keys as a desktop's is, and answering screen readers as an
// ARIA scroll bar. Its value runs from Min at the top to Max at the bottom, in either order; the
// thumb stands at the native step from the top (scroll_range.h). What the user's input does to
// the value is the shared rule's (scroll_input.h).
class ScrollBarElement final : public VScrollBar {
public:
    ScrollBarElement(const ControlDescription &description, const ScrollBarProperties &properties,
                     const val &parent, const PixelRect &box);
    ScrollBarElement(const ScrollBarElement &) = delete;
    ScrollBarElement &operator=(const ScrollBarElement &) = delete;

    std::int16_t Value() const override { return m_input.value(); }
    val element() const { return m_element; }

    // Raised after the user changed the value: an arrow or track press, a key, a wheel notch or
    // the end of a thumb drag; never for positions passed during a drag.
    void onChange(std::function<void()> change) { m_change = std::move(change); }
    // Where the words for a screen reader come from: the code behind the form.
    void setWords(std::function<std::optional<ControlWords>()> source);
    // Names the element whose picture the bar's value changes.
    void setControls(std::string_view id);
    // Gives screen readers the bar's words as they are now; the bar does so itself when its
    // value changes, the form when anything else its words tell of does.
    void describe();

private:
    using Part = ScrollBarParts::Part;

    void build(const PixelRect &box);
    void listenToPointer();
    void listenToKeys();
    void listenToWheel();
    void press(const val &event);
    void drag(const val &event);
    void release(bool dropped);
    double pointerY(const val &event) const;
    // One step towards the pointer while it stays on the pressed part; true to keep repeating.
    bool repeatStep(Part pressed);
    // Shows the thumb where the rule has it, and raises Change if it says so.
    void show(bool changed);

    val m_element;
    val m_thumb = val::undefined();
    ScrollInput m_input;
    ScrollBarParts m_parts;
    PressRepeat m_repeat;
    std::optional<double> m_lastPointerY; // while a press lasts
    std::optional<double> m_grab;         // a thumb drag's hold on the thumb, from its top
    std::function<void()> m_change;
    std::function<std::optional<ControlWords>()> m_words;
};

} // namespace platform::web
