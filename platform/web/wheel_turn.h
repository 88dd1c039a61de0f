// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace platform::web {

// What a browser's wheel event says about the wheel, read as whole notches where it is a mouse
// wheel's and as a fraction of one where it is a trackpad's or a fine wheel's, at any zoom.
//
// A mouse wheel's notch comes as one event whose legacy wheelDelta is 120, whatever the system
// scrolls by (deltaY is 120 pixels on Linux, 100 on Windows). A trackpad's events carry the
// distance the fingers moved, in deltaY, and fractions of 120 in wheelDelta. Both are in the
// page's CSS pixels, so they shrink as the browser zooms in: at 200 % a notch is 60. The screen's
// own scale changes neither.
struct WheelEventDeltas {
    std::optional<double> wheelDelta; // wheelDeltaY, positive away from the user, where given
    double delta = 0;                 // deltaY, positive towards the user
    int mode = 0;                     // deltaMode: 0 pixels, 1 lines, 2 pages
};

// The event's turn in WheelNotches' units (wheel_notches.h): 120 a notch, positive away from the
// user. `zoom` is the browser's zoom, by which the event's figures are to be multiplied.
int wheelTurn(const WheelEventDeltas &event, double zoom);

// The browser's zoom, as the page can tell it: its window's outer width in screen pixels over its
// inner width in CSS pixels, where that lies near one of Chromium's zoom levels. Elsewhere (a
// side panel, or developer tools, beside the page) it is taken as 1, and the event's own figures
// count as they are.
double zoomLevelNear(double ratio);

} // namespace platform::web
