// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

// A scroll bar's values, from Min at the top end to Max at the bottom end, in either order,
// against the native steps that every toolkit's vertical scroll bar counts from the top:
// 0 .. |Max - Min|. A native bar then moves its thumb the usual way for every arrow, track
// click, key and wheel notch, and the value follows the thumb.
class ScrollRange {
public:
    constexpr explicit ScrollRange(const ScrollBarProperties &properties)
        : m_min(properties.min)
        , m_max(properties.max)
    {
    }

    constexpr std::int16_t lowest() const { return std::min(m_min, m_max); }
    constexpr std::int16_t highest() const { return std::max(m_min, m_max); }
    // The native step at the bottom end; the top end is step 0.
    constexpr int lastStep() const { return std::abs(m_max - m_min); }

    constexpr std::int16_t valueAt(int step) const
    {
        return static_cast<std::int16_t>(m_min + direction() * step);
    }
    // A value outside the range goes to its nearer end.
    constexpr int stepOf(int value) const
    {
        return std::clamp((value - m_min) * direction(), 0, lastStep());
    }

private:
    // +1 where the value grows downwards, as native steps do; -1 where it grows upwards.
    constexpr int direction() const { return m_max >= m_min ? 1 : -1; }

    std::int16_t m_min;
    std::int16_t m_max;
};

} // namespace platform
