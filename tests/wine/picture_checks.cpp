// SPDX-License-Identifier: MIT
#include "picture_checks.h"

#include "compositing.h"
#include "focus_frame.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace mixer;
using namespace mixer::testing;
using toolkit::ColorValue;
using toolkit::PixelRect;

namespace {

// Fewer pixels than this in the exact caption colour means no caption was drawn, even if every
// pixel is an allowed shade.
constexpr int kMinimumInk = 20; // pixels of a caption in its own colour

// The colour is written as # followed by two lower-case hexadecimal digits per channel: red 255,
// green 128, blue 0 gives #ff8000.
QString hexName(ColorValue color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

// A shade between black and a colour, as smoothed text on black shows it: no channel above the
// colour's, and the channels in the colour's order (equal where the colour's are equal).
bool shadeOf(ColorValue seen, ColorValue color)
{
    // Worked example for the colour (255, 128, 0). Seen (100, 50, 0) passes: no channel is higher,
    // and red > green > blue still holds. Seen (50, 100, 0) fails the order. Black passes for
    // every colour.
    const std::array<int, 3> s{seen.red(), seen.green(), seen.blue()};
    const std::array<int, 3> c{color.red(), color.green(), color.blue()};
    for (std::size_t a = 0; a < 3; ++a) {
        if (s[a] > c[a])
            return false;
        for (std::size_t b = 0; b < 3; ++b) {
            // Channels that are equal in the colour must be equal in the shade, so the shades of
            // white are greys. A channel that is higher in the colour may not be lower in the
            // shade.
            if ((c[a] == c[b] && s[a] != s[b]) || (c[a] > c[b] && s[a] < s[b]))
                return false;
        }
    }
    return true;
}

bool within(const PixelRect &r, int x, int y)
{
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

} // namespace

QString captionDefect(const Picture &picture, const PixelRect &label, ColorValue color)
{
    // Returns at the first pixel that is no shade of the colour. Otherwise it counts the pixels in
    // exactly the colour and needs kMinimumInk of them. An empty string means the caption has no
    // defect.
    int ink = 0;
    for (int y = label.y; y < label.y + label.height; ++y) {
        for (int x = label.x; x < label.x + label.width; ++x) {
            const ColorValue seen = picture.at(x, y);
            if (!shadeOf(seen, color))
                return QStringLiteral("(%1, %2) shows %3: no shade of %4 on black")
                    .arg(x)
                    .arg(y)
                    .arg(hexName(seen), hexName(color));
            ink += seen == color ? 1 : 0;
        }
    }
    if (ink < kMinimumInk)
        return QStringLiteral("%1 pixels in %2, too few for a caption")
            .arg(ink)
            .arg(hexName(color));
    return {};
}

QString outlineDefect(const Picture &picture, ColorValue windowText)
{
    constexpr int kPoints = 720;       // a disc's edge, every half degree
    constexpr int kNear = 2;           // pixels either way: a one-pixel ring is there
    constexpr double kOthersClear = 6; // pixels from every other disc's edge
    constexpr int kMinimumPoints = 100;
    int overBackground = 0;
    int overDisc = 0;
    for (const ChannelIndex channel : {Red, Green, Blue}) {
        const PixelRect box = discBox(channel);
        // The box is taken as a square around the circle, so its width is the diameter.
        const double radius = box.width / 2.0;
        const double centreX = box.x + radius;
        const double centreY = box.y + radius;
        // This is the disc's own colour on its own at full levels: only the bit for this channel
        // set.
        const ColorValue fill = expectedColor(Discs(1u << channel), kFullLevels);
        for (int i = 0; i < kPoints; ++i) {
            const double angle = 2 * std::numbers::pi * i / kPoints;
            const double x = centreX + radius * std::cos(angle);
            const double y = centreY + radius * std::sin(angle);
            // What lies under the outline here: the background and the other discs.
            Discs others = 0;
            bool clear = true;
            for (const ChannelIndex other : {Red, Green, Blue}) {
                if (other == channel)
                    continue;
                const PixelRect otherBox = discBox(other);
                // Points within kOthersClear of another disc's edge are skipped, because there the
                // colour under the outline could belong to either side.
                clear = clear && distanceFromCircleEdge(otherBox, x, y) > kOthersClear;
                if (circleContains(otherBox, x, y))
                    others |= 1u << other;
            }
            if (!clear)
                continue;
            // Each point that is used is counted as lying over the background or over another
            // disc, for the sample-size check at the end.
            ++(others ? overDisc : overBackground);
            const ColorValue under = expectedColor(others, kFullLevels);
            // The colours allowed near the edge: what lies under it, on its own or merged with the
            // fill, the outline, or both.
            const std::array<ColorValue, 4> allowed{under, under | fill, under | windowText,
                                                    under | fill | windowText};
            // True only when the window-text colour has bits that under | fill lacks. Only then
            // can the outline be told apart, so only then is it required. White text over a white
            // overlap adds nothing, for example.
            const bool adds = ((under | fill).bits | windowText.bits) != (under | fill).bits;
            bool outlineSeen = false;
            // A 5 by 5 block of pixels around the edge point is checked, since the one-pixel ring
            // may fall up to kNear pixels to either side.
            for (int dy = -kNear; dy <= kNear; ++dy) {
                for (int dx = -kNear; dx <= kNear; ++dx) {
                    const int px = int(std::floor(x)) + dx;
                    const int py = int(std::floor(y)) + dy;
                    // An edge point outside the picture is reported as a defect, not read out of
                    // range.
                    if (!picture.contains(px, py))
                        return QStringLiteral("(%1, %2) is outside the picture").arg(px).arg(py);
                    const ColorValue seen = picture.at(px, py);
                    if (std::ranges::find(allowed, seen) == allowed.end())
                        return QStringLiteral("%1's edge shows %2 at (%3, %4) over %5: neither "
                                              "%5 nor it merged with %6, %7 or both")
                            .arg(kChannels[channel].shape.data(), hexName(seen))
                            .arg(px)
                            .arg(py)
                            .arg(hexName(under), hexName(fill), hexName(windowText));
                    // The outline counts as seen wherever a pixel has windowText merged into what
                    // lies under it.
                    outlineSeen = outlineSeen || seen == allowed[2] || seen == allowed[3];
                }
            }
            if (adds && !outlineSeen)
                return QStringLiteral("%1's edge shows no %2 outline over %3 at %4 degrees")
                    .arg(kChannels[channel].shape.data(), hexName(windowText), hexName(under))
                    .arg(i * 360.0 / kPoints);
        }
    }
    // Both kinds of crossing need at least kMinimumPoints usable points, so a run that skipped
    // most of the edge cannot pass.
    if (overBackground < kMinimumPoints || overDisc < kMinimumPoints)
        return QStringLiteral("the edges were read at %1 points over the background and %2 over "
                              "another disc only")
            .arg(overBackground)
            .arg(overDisc);
    return {};
}

QString frameDefect(const Picture &picture, ChannelIndex focused, ColorValue color)
{
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const PixelRect bar = controlBox(kChannels[c].slider);
        // The frame is worked out at the default DPI, so this check fits pictures grabbed at that
        // DPI.
        const PixelRect frame = toolkit::focusFrame(bar, toolkit::kDefaultDpi);
        // The focused bar's frame must show the colour; the frames of the others must show
        // ColorValue{}.
        const ColorValue expected = c == focused ? color : ColorValue{};
        for (int y = frame.y; y < frame.y + frame.height; ++y) {
            for (int x = frame.x; x < frame.x + frame.width; ++x) {
                // Pixels inside the bar itself belong to the bar, not its frame, and are skipped.
                if (within(bar, x, y) || picture.at(x, y) == expected)
                    continue;
                return QStringLiteral("%1's frame shows %2 at (%3, %4), not %5")
                    .arg(kChannels[c].slider.data(), hexName(picture.at(x, y)))
                    .arg(x)
                    .arg(y)
                    .arg(hexName(expected));
            }
        }
    }
    return {};
}
