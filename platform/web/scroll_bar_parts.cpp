// SPDX-License-Identifier: MIT
#include "scroll_bar_parts.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

// A short bar gives each arrow half its height and the thumb what is left, as desktops do.
ScrollBarParts::ScrollBarParts(double height, int lastStep)
    : m_height(height)
    , m_lastStep(lastStep)
    , m_arrow(std::min(kArrowLength, height / 2))
    , m_thumb(std::min(kThumbLength, height - 2 * m_arrow))
{
}

double ScrollBarParts::thumbTop(int step) const
{
    return m_lastStep == 0 ? m_arrow : m_arrow + travel() * step / m_lastStep;
}

ScrollBarParts::Part ScrollBarParts::partAt(double y, int step) const
{
    if (y < m_arrow)
        return Part::UpArrow;
    if (y >= m_height - m_arrow)
        return Part::DownArrow;
    const double top = thumbTop(step);
    if (y < top)
        return Part::TrackAbove;
    return y < top + m_thumb ? Part::Thumb : Part::TrackBelow;
}

int ScrollBarParts::stepAtThumbTop(double top) const
{
    if (m_lastStep == 0 || travel() <= 0)
        return 0;
    const double step = std::round((top - m_arrow) / travel() * m_lastStep);
    return std::clamp(int(step), 0, m_lastStep);
}

} // namespace platform::web
