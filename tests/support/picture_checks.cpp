// SPDX-License-Identifier: MIT
#include "picture_checks.h"

#include "regions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace mixer;
using namespace mixer::testing;
using platform::ColorValue;
using platform::PixelRect;

namespace {

// Whether a device pixel touches a rectangle given in logical pixels.
bool touches(const PixelRect &r, double ratio, int x, int y)
{
    // A device pixel x covers x to x + 1, so it touches the rectangle when that span overlaps the
    // scaled one. For example, with r.x 10, width 5 and ratio 1.5, the rectangle covers device 15
    // to 22.5: pixel 14 does not touch it, but pixel 22 does.
    return x + 1 > r.x * ratio && x < (r.x + r.width) * ratio && y + 1 > r.y * ratio &&
           y < (r.y + r.height) * ratio;
}

} // namespace

QString hexName(ColorValue color)
{
    // Each channel is two lower-case hex digits padded with zero, so rgb(0, 0, 128) gives
    // "#000080".
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

QString outlineDefect(const WindowPicture &picture, ColorValue windowText, bool aloneSomewhere)
{
    constexpr int kPoints = 720;        // a disc's edge, every half degree
    constexpr int kNear = 2;            // device pixels either way: a one-pixel ring is there
    constexpr double kOthersClear = 6;  // logical pixels from every other disc's edge
    constexpr int kMinimumPoints = 100; // over another disc, all discs together
    const ColorValue black{};
    // Both are counted across all three discs, not per disc, and are judged only after the loop.
    int overDisc = 0;
    bool aloneSeen = false;
    for (const ChannelIndex channel : {Red, Green, Blue}) {
        const PixelRect &box = picture.discs[channel];
        // Only the box's width is read: the disc is the circle inscribed in a square box.
        const double radius = box.width / 2.0;
        const double centreX = box.x + radius;
        const double centreY = box.y + radius;
        // The colour this disc shows by itself at full level.
        const ColorValue fill = expectedColor(Discs(1u << channel), kFullLevels);
        const QString disc = QString::fromUtf8(kChannels[channel].shape);
        int overBackground = 0;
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
                const PixelRect &otherBox = picture.discs[other];
                // A point within 6 logical pixels of another disc's edge is skipped and counted
                // nowhere, because there the rasteriser may put it on either side of that edge.
                clear = clear && distanceFromCircleEdge(otherBox, x, y) > kOthersClear;
                if (circleContains(otherBox, x, y))
                    others |= 1u << other;
            }
            if (!clear)
                continue;
            // Each clear point counts once, over another disc or over the background.
            ++(others ? overDisc : overBackground);
            const ColorValue under = expectedColor(others, kFullLevels);
            const std::array<ColorValue, 4> allowed{under, under | fill, under | windowText,
                                                    under | fill | windowText};
            // The device pixel that holds the edge point.
            const int edgeX = int(std::floor(x * picture.ratio));
            const int edgeY = int(std::floor(y * picture.ratio));
            bool outlineSeen = false;
            // Every pixel in the 5 by 5 block round the point must be allowed, and at least one of
            // them must show the outline.
            for (int dy = -kNear; dy <= kNear; ++dy) {
                for (int dx = -kNear; dx <= kNear; ++dx) {
                    const int px = edgeX + dx;
                    const int py = edgeY + dy;
                    // A block that runs off the picture is a defect, not a pixel to skip.
                    const std::optional<ColorValue> seen = picture.pixel(px, py);
                    if (!seen)
                        return QStringLiteral("device pixel (%1, %2) is outside the picture")
                            .arg(px)
                            .arg(py);
                    if (std::ranges::find(allowed, *seen) == allowed.end())
                        return QStringLiteral("%1's edge shows %2 at device pixel (%3, %4) over "
                                              "%5: neither %5 nor it merged with %6, %7 or both")
                            .arg(disc, hexName(*seen))
                            .arg(px)
                            .arg(py)
                            .arg(hexName(under), hexName(fill), hexName(windowText));
                    outlineSeen = outlineSeen || *seen == allowed[2] || *seen == allowed[3];
                    // This counts only the window-text colour by itself, at a point with no other
                    // disc under it.
                    aloneSeen = aloneSeen || (!others && *seen == windowText);
                }
            }
            // Black merged by OR changes nothing, so entry 2 equals under and no outline can be
            // told apart; the check is skipped then.
            if (windowText != black && !outlineSeen)
                return QStringLiteral("%1's edge shows no %2 outline over %3 at %4 degrees")
                    .arg(disc, hexName(windowText), hexName(under))
                    .arg(i * 360.0 / kPoints);
        }
        // This needs 72 of the 720 points over the background for each disc.
        if (overBackground < kPoints / 10)
            return QStringLiteral("%1's edge meets the background at %2 points only")
                .arg(disc)
                .arg(overBackground);
    }
    if (overDisc < kMinimumPoints)
        return QStringLiteral("the edges cross another disc at %1 points only").arg(overDisc);
    if (aloneSomewhere && windowText != black && !aloneSeen)
        return QStringLiteral("the outline never shows %1 itself").arg(hexName(windowText));
    // An empty string means nothing was found wrong.
    return {};
}

QString frameDefect(const WindowPicture &picture, ChannelIndex focused, ColorValue color)
{
    const double ratio = picture.ratio;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const PixelRect &frame = picture.frames[c];
        const ColorValue expected = c == focused ? color : ColorValue{};
        // Ceil on the near edges and floor on the far ones keep only the device pixels wholly
        // inside the frame. For example, y 10, height 20 and ratio 1.25 give rows 13 to 36.
        const int top = int(std::ceil(frame.y * ratio));
        const int bottom = int(std::floor((frame.y + frame.height) * ratio));
        const int left = int(std::ceil(frame.x * ratio));
        const int right = int(std::floor((frame.x + frame.width) * ratio));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Any pixel that touches the bar, even in part, is left out, so only the ring
                // round it is checked.
                if (touches(picture.bars[c], ratio, x, y))
                    continue;
                const std::optional<ColorValue> seen = picture.pixel(x, y);
                // An empty optional never equals expected, so a pixel outside the picture is
                // reported as "nothing".
                if (seen == expected)
                    continue;
                return QStringLiteral("%1's frame shows %2 at device pixel (%3, %4), not %5")
                    .arg(QString::fromUtf8(kChannels[c].slider),
                         seen ? hexName(*seen) : QStringLiteral("nothing"))
                    .arg(x)
                    .arg(y)
                    .arg(hexName(expected));
            }
        }
    }
    return {};
}
