// SPDX-License-Identifier: MIT
#pragma once

// A caption as the Windows program must show it in the desktop's colours, read from the
// pixels: what the check found wrong, or nothing.

#include "color_value.h"
#include "wine_window_fixture.h"

#include <QString>

// A caption drawn in `color` on black: at least a few pixels in the colour itself, and every
// other pixel of the label between black and it (text is smoothed at its edges).
QString captionDefect(const Picture &picture, const platform::PixelRect &label,
                      platform::ColorValue color);
