// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mixer {

// One primary: the slider that sets it, the label that shows the slider's position, the disc it
// colours, and where its byte sits in a colour value.
struct Channel {
    std::string_view slider;
    std::string_view label;
    std::string_view shape;
    std::string_view captionPrefix;
    int colorShift;
};

enum ChannelIndex { Red, Green, Blue };

inline constexpr std::array<Channel, 3> kChannels{{
    {"VScroll1", "Label1", "Shape1", "Red:", 0},
    {"VScroll2", "Label2", "Shape2", "Green:", 8},
    {"VScroll3", "Label3", "Shape3", "Blue:", 16},
}};

inline constexpr std::int16_t kTopPosition = 10;
inline constexpr std::int16_t kFullLevel = 255;

// Eleven steps from 0 to 255, truncated: position 5 is 127, not 128.
constexpr std::int16_t levelForPosition(std::int16_t position)
{
    const auto product = static_cast<std::int16_t>(position * kFullLevel);
    return static_cast<std::int16_t>(product / kTopPosition);
}

// The label shows the position, never the level.
inline std::string captionFor(const Channel &channel, std::int16_t position)
{
    return std::string(channel.captionPrefix) + std::to_string(position);
}

constexpr platform::ColorValue fillColorFor(const Channel &channel, std::int16_t level)
{
    return {std::uint32_t(std::uint8_t(level)) << channel.colorShift};
}

} // namespace mixer
