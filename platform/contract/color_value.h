// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace platform {

// A colour as the window description states it: red in bits 0-7, green in 8-15, blue in 16-23.
// With the top bit set, the low bits instead name a system colour, looked up in the desktop's
// palette when it is drawn (see system_colors.h).
struct ColorValue {
    std::uint32_t bits = 0;

    static constexpr std::uint32_t kSystemFlag = 0x80000000u;

    static constexpr ColorValue rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return {std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16};
    }
    static constexpr ColorValue system(std::uint32_t index) { return {kSystemFlag | index}; }

    constexpr bool isSystem() const { return (bits & kSystemFlag) != 0; }
    constexpr std::uint32_t systemIndex() const { return bits & ~kSystemFlag; }
    constexpr std::uint8_t red() const { return std::uint8_t(bits); }
    constexpr std::uint8_t green() const { return std::uint8_t(bits >> 8); }
    constexpr std::uint8_t blue() const { return std::uint8_t(bits >> 16); }

    friend constexpr ColorValue operator|(ColorValue a, ColorValue b) { return {a.bits | b.bits}; }
    friend constexpr bool operator==(ColorValue, ColorValue) = default;
};

} // namespace platform
