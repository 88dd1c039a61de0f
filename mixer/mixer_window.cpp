// SPDX-License-Identifier: MIT
#include "mixer_window.h"

#include "window_description.h"

#include <algorithm>

namespace mixer {

MixerWindow::MixerWindow(platform::Controls &controls) : m_controls(controls)
{
}

// The controls already show full intensity from the window description; only the levels start.
void MixerWindow::Form_Load()
{
    R = kFullLevel;
    G = kFullLevel;
    B = kFullLevel;
}

void MixerWindow::VScroll1_Change()
{
    channelChange(Red);
}

void MixerWindow::VScroll2_Change()
{
    channelChange(Green);
}

void MixerWindow::VScroll3_Change()
{
    channelChange(Blue);
}

std::int16_t MixerWindow::level(ChannelIndex channel) const
{
    return this->*levelVariable(channel);
}

std::int16_t MixerWindow::*MixerWindow::levelVariable(ChannelIndex channel)
{
    static constexpr std::int16_t MixerWindow::*kVariables[] = {&MixerWindow::R, &MixerWindow::G,
                                                                &MixerWindow::B};
    return kVariables[channel];
}

void MixerWindow::channelChange(ChannelIndex index)
{
    const Channel &channel = kChannels[index];
    const std::int16_t position = m_controls.scrollBar(channel.slider).Value();
    std::int16_t &level = this->*levelVariable(index);
    level = levelForPosition(position);
    m_controls.label(channel.label).setCaption(captionFor(channel, position));
    m_controls.shape(channel.shape).setFillColor(fillColorFor(channel, level));
}

// Read from the discs themselves, so the words always match the picture.
DiscFills MixerWindow::discFills() const
{
    DiscFills fills;
    for (const ChannelIndex c : {Red, Green, Blue})
        fills[c] = m_controls.shape(kChannels[c].shape).FillColor();
    return fills;
}

std::optional<platform::ShapesDescription> MixerWindow::describeShapes() const
{
    return platform::ShapesDescription{"Color mix",
                                       describeMix(form1Description().backColor, discFills())};
}

// A slider's value is its position, and what it changes: its disc and every overlap the disc is
// part of. The rest of the picture is its description, so the two together tell the whole mix.
std::optional<platform::ControlWords> MixerWindow::describeControl(std::string_view name) const
{
    const auto channel = std::find_if(kChannels.begin(), kChannels.end(),
                                      [name](const Channel &c) { return c.slider == name; });
    if (channel == kChannels.end())
        return std::nullopt;
    const auto disc = std::size_t(channel - kChannels.begin());
    const platform::ColorValue background = form1Description().backColor;
    const DiscFills fills = discFills();
    return platform::ControlWords{std::to_string(m_controls.scrollBar(channel->slider).Value()) +
                                      ". " + speakRegionsOf(disc, background, fills),
                                  speakRegionsBeside(disc, background, fills)};
}

// A label shows its slider's position, whichever of the eleven it is.
std::vector<std::string> MixerWindow::captionsOf(std::string_view label) const
{
    const auto channel = std::find_if(kChannels.begin(), kChannels.end(),
                                      [label](const Channel &c) { return c.label == label; });
    std::vector<std::string> captions;
    for (std::int16_t position = 0; channel != kChannels.end() && position <= kTopPosition;
         ++position)
        captions.push_back(captionFor(*channel, position));
    return captions;
}

platform::FormModule startupForm()
{
    return {form1Description(), &platform::createCode<MixerWindow>};
}

} // namespace mixer
