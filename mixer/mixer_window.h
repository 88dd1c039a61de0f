// SPDX-License-Identifier: MIT
#pragma once

#include "channel.h"
#include "mix_description.h"
#include "toolkit.h"

#include <cstdint>

namespace mixer {

// The code behind Form1: the three channel levels and the handlers that keep each slider's
// label and disc in step with its position.
class MixerWindow final : public platform::FormCode {
public:
    explicit MixerWindow(platform::Controls &controls);

    void Form_Load();
    void VScroll1_Change();
    void VScroll2_Change();
    void VScroll3_Change();

    std::int16_t level(ChannelIndex channel) const;
    std::optional<platform::ShapesDescription> describeShapes() const override;
    std::optional<platform::ControlWords> describeControl(std::string_view name) const override;
    std::vector<std::string> captionsOf(std::string_view label) const override;

private:
    void channelChange(ChannelIndex index);
    DiscFills discFills() const;
    static std::int16_t MixerWindow::*levelVariable(ChannelIndex channel);

    platform::Controls &m_controls;
    std::int16_t R = 0;
    std::int16_t G = 0;
    std::int16_t B = 0;
};

// Form1 with its code: what the program starts with.
platform::FormModule startupForm();

} // namespace mixer
