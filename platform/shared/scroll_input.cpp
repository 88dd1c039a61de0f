// SPDX-License-Identifier: MIT
#include "scroll_input.h"

#include <algorithm>

namespace platform {

// m_range is declared before m_step, so it is built first and stepOf can clamp the starting value
// into the range.
ScrollInput::ScrollInput(const ScrollBarProperties &properties)
    : m_range(properties)
    , m_step(m_range.stepOf(properties.value))
{
}

bool ScrollInput::request(ScrollRequest request)
{
    // While the thumb is held, requests change nothing and raise no Change.
    if (dragging())
        return false;
    switch (request) {
    case ScrollRequest::LineUp: return moveTo(m_step - kLineStep);
    case ScrollRequest::LineDown: return moveTo(m_step + kLineStep);
    case ScrollRequest::PageUp: return moveTo(m_step - kPageStep);
    case ScrollRequest::PageDown: return moveTo(m_step + kPageStep);
    case ScrollRequest::Top: return moveTo(0);
    // With Min 10 and Max 0, lastStep() is 10 and valueAt(10) is 10 - 10 = 0.
    case ScrollRequest::Bottom: return moveTo(m_range.lastStep());
    }
    return false;
}

bool ScrollInput::wheel(int angleDelta)
{
    if (dragging())
        return false;
    // Native steps count downwards, notches upwards.
    return moveTo(m_step - m_wheel.take(angleDelta) * kLineStep);
}

void ScrollInput::grabThumb()
{
    // The drag starts at the current step, so a drop without any move returns false.
    m_drag = m_step;
}

void ScrollInput::dragThumb(int step)
{
    // Outside a drag the call is ignored.
    if (dragging())
        m_drag = std::clamp(step, 0, m_range.lastStep());
}

bool ScrollInput::dropThumb()
{
    if (!dragging())
        return false;
    const int dropped = *m_drag;
    m_drag.reset();
    return moveTo(dropped);
}

void ScrollInput::cancelDrag()
{
    m_drag.reset();
}

bool ScrollInput::setValue(int value)
{
    // A value from outside during a drag is dropped, not kept for the drop.
    return !dragging() && moveTo(m_range.stepOf(value));
}

bool ScrollInput::moveTo(int step)
{
    const int before = m_step;
    // A move past either end stops there, so a request at an end returns false.
    m_step = std::clamp(step, 0, m_range.lastStep());
    return m_step != before;
}

} // namespace platform
