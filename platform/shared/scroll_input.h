// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"
#include "scroll_range.h"
#include "wheel_notches.h"

#include <cstdint>
#include <optional>

namespace platform {

// What an arrow, a click on the track or a key asks of a scroll bar. Both of the bar's step
// sizes are 1: a page is one step, as a line is.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

// What a user's action does to a scroll bar's value, and when it raises Change: one rule for
// every backend, each of which only turns its own events into these calls, shows its thumb at
// thumb() and raises Change where a call returns true.
//
// - An arrow or a click on the track, with any button, moves a step; so do Up, Down, Page Up and
//   Page Down; Home and End go to the ends.
// - A wheel event moves by every whole notch it completes, parts of a notch adding up from event
//   to event, and raises one Change for the new value however many notches it held.
// - The thumb follows a drag, but the value waits for the drop, which raises one Change; a drop
//   where the drag started, or a cancelled drag, raises none. While the thumb is held, keys and
//   the wheel change nothing.
// - Change is raised only for a new value: an arrow at an end of the range raises nothing.
class ScrollInput {
public:
    static constexpr int kLineStep = 1;
    static constexpr int kPageStep = 1;

    explicit ScrollInput(const ScrollBarProperties &properties);

    const ScrollRange &range() const { return m_range; }
    std::int16_t value() const { return m_range.valueAt(m_step); }
    // The value as a native step from the top; the thumb stands elsewhere only while dragged.
    int step() const { return m_step; }
    int thumb() const { return m_drag.value_or(m_step); }
    bool dragging() const { return m_drag.has_value(); }

    [[nodiscard]] bool request(ScrollRequest request);
    // Rotation in WheelNotches' units, 120 to a notch, positive away from the user: the thumb
    // goes up for wheel up.
    [[nodiscard]] bool wheel(int angleDelta);
    void grabThumb();
    void dragThumb(int step);
    [[nodiscard]] bool dropThumb();
    void cancelDrag();
    // A value asked for from outside the bar's own input (by assistive technology); clamped to
    // the range.
    [[nodiscard]] bool setValue(int value);

private:
    bool moveTo(int step);

    ScrollRange m_range;
    int m_step;
    std::optional<int> m_drag;
    WheelNotches m_wheel;
};

} // namespace platform
