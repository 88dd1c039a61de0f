// SPDX-License-Identifier: MIT
#include "wheel_turn.h"

#include "wheel_notches.h"

#include <algorithm>
#include <cmath>

namespace platform::web {
namespace {

constexpr double kNotch = WheelNotches::kDeltaPerNotch;
// The browser rounds wheelDelta to whole numbers after the zoom has divided it: a notch at 110 %
// is 109 rather than 109.09.
constexpr double kWholeNotchSlack = 0.05;
// Where an event has no wheelDelta: a notch scrolls three lines, or a page.
constexpr double kTurnPerLine = kNotch / 3;
constexpr double kTurnPerPage = kNotch;
constexpr int kDomDeltaLine = 1;
constexpr int kDomDeltaPage = 2;

// Chromium's zoom levels (its kPresetZoomFactors), and how far the window's ratio may stray
// from one: a window border or two, but not a side panel, and less than half the way to the
// next level.
constexpr double kZoomLevels[] = {0.25, 1.0 / 3, 0.5,  2.0 / 3, 0.75, 0.8, 0.9, 1, 1.1,
                                  1.25, 1.5,     1.75, 2,       2.5,  3,   4,   5};
constexpr double kZoomSlack = 0.03;

} // namespace

int wheelTurn(const WheelEventDeltas &event, double zoom)
{
    if (event.wheelDelta) {
        const double notches = *event.wheelDelta * zoom / kNotch;
        const double whole = std::round(notches);
        if (whole != 0 && std::abs(notches - whole) <= kWholeNotchSlack)
            return int(whole) * WheelNotches::kDeltaPerNotch;
    }
    // A trackpad's movement, or part of a notch, in screen pixels of deltaY, the finer of the two
    // figures, at the engine's own count of wheelDelta to a pixel: Chromium's notch is 120 of
    // its pixels, Firefox's and WebKit's 40, and their wheelDelta is three times deltaY.
    const double perPixel =
        event.wheelDelta && event.delta != 0
            ? std::max(1.0, std::round(std::abs(*event.wheelDelta / event.delta)))
            : 1;
    const double turn = event.mode == kDomDeltaPage   ? -event.delta * kTurnPerPage
                        : event.mode == kDomDeltaLine ? -event.delta * kTurnPerLine
                                                      : -event.delta * perPixel * zoom;
    return int(std::lround(turn));
}

double zoomLevelNear(double ratio)
{
    for (const double level : kZoomLevels) {
        if (std::abs(ratio / level - 1) <= kZoomSlack)
            return level;
    }
    return 1;
}

} // namespace platform::web
