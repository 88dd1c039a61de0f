// SPDX-License-Identifier: MIT
#pragma once

// What the window's picture must show of the desktop's colours, read from the pixels: each check
// gives what it found wrong, or nothing.

#include "color_value.h"
#include "regions.h"
#include "wine_window_fixture.h"

#include <QString>

// A caption drawn in `color` on black: at least a few pixels in the colour itself, and every
// other pixel of the label between black and it (text is smoothed at its edges).
QString captionDefect(const Picture &picture, const toolkit::PixelRect &label,
                      toolkit::ColorValue color);

// Each disc's outline in the window-text colour, merged by OR into what lies under it, all round
// its edge: where it meets the black background and where it crosses another disc. Near every
// point of the edge the picture shows only what lies under it, with the disc's fill, the
// outline's colour or both merged in, and the outline itself where it adds anything to that.
QString outlineDefect(const Picture &picture, toolkit::ColorValue windowText);

// The frame around the focused bar all round in `color`, and none around the others.
QString frameDefect(const Picture &picture, mixer::ChannelIndex focused, toolkit::ColorValue color);
