// SPDX-License-Identifier: MIT
#pragma once

// What the mixer's own code says of each bar at some positions (MixerWindow::describeControl):
// the words a screen reader hears on every toolkit. Qt gives them as the bar's value text and its
// description, Win32 as one description, the value's words first.

#include "channel.h"
#include "mixer_window.h"
#include "toolkit.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mixer::testing {

using Positions = std::array<int, 3>; // red, green, blue

// Form1's controls standing at some positions, as the mixer's code reads them.
class ControlsAt final : public platform::Controls {
public:
    explicit ControlsAt(const Positions &positions)
    {
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const auto position = std::int16_t(positions[c]);
            m_bars[c].value = position;
            m_shapes[c].fill = fillColorFor(kChannels[c], levelForPosition(position));
        }
    }

    platform::VScrollBar &scrollBar(std::string_view name) override
    {
        return m_bars[channelOf(&Channel::slider, name)];
    }
    platform::Label &label(std::string_view name) override
    {
        return m_labels[channelOf(&Channel::label, name)];
    }
    platform::Shape &shape(std::string_view name) override
    {
        return m_shapes[channelOf(&Channel::shape, name)];
    }

private:
    struct Bar final : platform::VScrollBar {
        std::int16_t value = 0;
        std::int16_t Value() const override { return value; }
    };
    struct Text final : platform::Label {
        std::string caption;
        std::string Caption() const override { return caption; }
        void setCaption(std::string_view text) override { caption = text; }
    };
    struct Disc final : platform::Shape {
        platform::ColorValue fill;
        platform::ColorValue FillColor() const override { return fill; }
        void setFillColor(platform::ColorValue color) override { fill = color; }
    };

    static std::size_t channelOf(std::string_view Channel::*control, std::string_view name)
    {
        for (const ChannelIndex c : {Red, Green, Blue}) {
            if (kChannels[c].*control == name)
                return c;
        }
        throw std::out_of_range("no control named " + std::string(name));
    }

    std::array<Bar, 3> m_bars;
    std::array<Text, 3> m_labels;
    std::array<Disc, 3> m_shapes;
};

// The words for a bar at these positions, from the mixer's own code.
inline platform::ControlWords wordsFor(ChannelIndex channel, const Positions &positions)
{
    ControlsAt controls(positions);
    const MixerWindow code(controls);
    return code.describeControl(kChannels[channel].slider).value_or(platform::ControlWords{});
}

} // namespace mixer::testing
