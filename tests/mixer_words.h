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
class ControlsAt final : public toolkit::Controls {
public:
    explicit ControlsAt(const Positions &positions)
    {
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const auto position = std::int16_t(positions[c]);
            m_bars[c].value = position;
            m_shapes[c].fill = fillColorFor(kChannels[c], levelForPosition(position));
        }
    }

    toolkit::VScrollBar &scrollBar(std::string_view name) override
    {
        return m_bars[channelOf(&Channel::slider, name)];
    }
    toolkit::Label &label(std::string_view name) override
    {
        return m_labels[channelOf(&Channel::label, name)];
    }
    toolkit::Shape &shape(std::string_view name) override
    {
        return m_shapes[channelOf(&Channel::shape, name)];
    }

private:
    struct Bar final : toolkit::VScrollBar {
        std::int16_t value = 0;
        std::int16_t Value() const override { return value; }
    };
    struct Text final : toolkit::Label {
        std::string caption;
        std::string Caption() const override { return caption; }
        void setCaption(std::string_view text) override { caption = text; }
    };
    struct Disc final : toolkit::Shape {
        toolkit::ColorValue fill;
        toolkit::ColorValue FillColor() const override { return fill; }
        void setFillColor(toolkit::ColorValue color) override { fill = color; }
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
inline toolkit::ControlWords wordsFor(ChannelIndex channel, const Positions &positions)
{
    ControlsAt controls(positions);
    const MixerWindow code(controls);
    return code.describeControl(kChannels[channel].slider).value_or(toolkit::ControlWords{});
}

} // namespace mixer::testing
