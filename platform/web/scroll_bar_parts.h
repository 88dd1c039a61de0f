// SPDX-License-Identifier: MIT
#pragma once

namespace platform::web {

// The parts of a vertical scroll bar drawn in the page, as a desktop draws its own: an arrow
// button at each end, the track between them and the thumb on it, which stands at one of the
// native steps (scroll_range.h) from the top. Lengths in CSS pixels.
class ScrollBarParts {
public:
    enum class Part { UpArrow, TrackAbove, Thumb, TrackBelow, DownArrow };

    // A desktop's scroll bar arrows and thumb, at 96 DPI.
    static constexpr double kArrowLength = 17;
    static constexpr double kThumbLength = 17;

    ScrollBarParts(double height, int lastStep);

    double arrowLength() const { return m_arrow; }
    double thumbLength() const { return m_thumb; }
    double thumbTop(int step) const;
    // The part at `y` from the bar's top, with the thumb at `step`.
    Part partAt(double y, int step) const;
    // The step nearest to where a thumb whose top is at `top` stands.
    int stepAtThumbTop(double top) const;

private:
    double travel() const { return m_height - 2 * m_arrow - m_thumb; }

    double m_height;
    int m_lastStep;
    double m_arrow;
    double m_thumb;
};

} // namespace platform::web
