// SPDX-License-Identifier: MIT
#pragma once

// What the window's picture must show of the desktop's colours, read from its pixels by the
// window tests of every toolkit: each check gives what it found wrong, or nothing.

#include "channel.h"
#include "color_value.h"
#include "twips.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

// A picture of the window as the checks read it.
struct WindowPicture {
    // The colour of a device pixel; nothing outside the picture.
    std::function<std::optional<platform::ColorValue>(int x, int y)> pixel;
    double ratio = 1; // device pixels to a logical pixel
    // Where the parts lie, in logical pixels, red, green and blue: the discs' boxes, the bars'
    // boxes, and the outer edge of the focus frame round each bar.
    std::array<platform::PixelRect, 3> discs{};
    std::array<platform::PixelRect, 3> bars{};
    std::array<platform::PixelRect, 3> frames{};
};

// "#rrggbb", as the checks name the colours they found and expected.
QString hexName(platform::ColorValue color);

// Each disc's outline in the window-text colour, merged by OR into what lies under it, all round
// its edge: where it meets the black background and where it crosses another disc. Near every
// point of the edge the picture shows only what lies under it, with the disc's fill, the
// outline's colour or both merged in; and unless the window text is black, the outline itself next
// to every point. Where a toolkit's outline leaves its fill on some discs (Qt's does; Win32 draws
// it within), `aloneSomewhere` asks for the window-text colour by itself there, over the
// background.
QString outlineDefect(const WindowPicture &picture, platform::ColorValue windowText,
                      bool aloneSomewhere);

// The frame round the focused bar in `color` all round, and none round the others: every device
// pixel wholly inside a frame and clear of its bar, since the frame's edges fall between device
// pixels at some ratios.
QString frameDefect(const WindowPicture &picture, mixer::ChannelIndex focused,
                    platform::ColorValue color);
