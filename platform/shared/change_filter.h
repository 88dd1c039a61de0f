// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace platform {

// A control raises Change only when its value really changed: an arrow click at the end of the
// range, a key that moves nothing or a drag dropped where it started raise nothing. It starts at
// the stored value, which itself raises nothing.
class ChangeFilter {
public:
    explicit constexpr ChangeFilter(std::int16_t stored) : m_last(stored) {}

    // Whether the value the control now holds is a change to raise; remembers it if so.
    constexpr bool changed(std::int16_t value)
    {
        if (value == m_last)
            return false;
        m_last = value;
        return true;
    }

private:
    std::int16_t m_last;
};

} // namespace platform
