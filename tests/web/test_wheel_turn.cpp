// SPDX-License-Identifier: MIT
// How the browser program reads a wheel event, without a browser: the figures Chromium gives for
// a mouse wheel's notch on Linux and on Windows, for notches that came together, for a trackpad's
// movement and for events in lines and pages, at zoom levels from 100 % to 200 %, and those
// Firefox and WebKit give for part of a notch; and the zoom that a window's widths give, where
// they give one.

#include "check.h"
#include "wheel_turn.h"

#include <optional>

namespace {

using namespace platform::web;

void eventsReadAsNotchesOrMovement()
{
    struct Row {
        const char *name;
        WheelEventDeltas event;
        double zoom;
        int turn; // 120 a notch, positive away from the user
    };
    const Row rows[] = {
        {"a notch up on Linux", {120, -120, 0}, 1, 120},
        {"a notch down on Linux", {-120, 120, 0}, 1, -120},
        {"a notch down on Windows, which scrolls 100 pixels", {-120, 100, 0}, 1, -120},
        {"a notch at 110 %, rounded by the browser", {-109, 109.09, 0}, 1.1, -120},
        {"a notch at 150 %", {-80, 66.67, 0}, 1.5, -120},
        {"a notch at 175 %, rounded by the browser", {-68, 68.57, 0}, 1.75, -120},
        {"a notch at 200 %", {60, -60, 0}, 2, 120},
        {"a notch at 80 %", {150, -150, 0}, 0.8, 120},
        {"two notches that came together at 150 %", {-160, 160, 0}, 1.5, -240},
        {"a notch that scrolls further than the system's own", {-120, 240, 0}, 1, -120},
        {"a trackpad's movement", {-30, 30, 0}, 1, -30},
        {"a trackpad's movement at 200 %, in screen pixels", {-6, 6.5, 0}, 2, -13},
        {"a trackpad's movement nearly a notch long", {-100, 100, 0}, 1, -100},
        {"half a notch in Firefox or WebKit, whose notch is 40 pixels", {60, -20, 0}, 1, 60},
        {"a trackpad's movement in Firefox or WebKit", {-30, 10, 0}, 1, -30},
        {"a trackpad's movement in Firefox or WebKit at 200 %", {-15, 5, 0}, 2, -30},
        {"lines, with no wheelDelta", {std::nullopt, 3, 1}, 1, -120},
        {"a page, with no wheelDelta", {std::nullopt, -1, 2}, 1, 120},
        {"pixels, with no wheelDelta, at 200 %", {std::nullopt, 45, 0}, 2, -90},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_EQ(wheelTurn(row.event, row.zoom), row.turn);
    }
}

void zoomFromTheWindowsWidths()
{
    struct Row {
        const char *name;
        double ratio; // outer width over inner width
        double zoom;
    };
    const Row rows[] = {
        {"100 %", 1, 1},
        {"110 %, the inner width rounded", 1000.0 / 909, 1.1},
        {"150 %, the inner width rounded", 1000.0 / 667, 1.5},
        {"200 %", 2, 2},
        {"75 %", 1000.0 / 1333, 0.75},
        {"80 %", 1000.0 / 1250, 0.8},
        {"500 %", 5, 5},
        {"100 % in a window with borders", 1936.0 / 1920, 1},
        {"200 % in a window with borders", 1936.0 / 960, 2},
        {"100 % beside a side panel", 1920.0 / 1600, 1},
        {"200 % beside a side panel", 1920.0 / 800, 1},
        {"in a frame", 0, 1},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_EQ(zoomLevelNear(row.ratio), row.zoom);
    }
}

} // namespace

int main()
{
    return check::runAll({
        {"events read as notches or movement", eventsReadAsNotchesOrMovement},
        {"zoom from the window's widths", zoomFromTheWindowsWidths},
    });
}
