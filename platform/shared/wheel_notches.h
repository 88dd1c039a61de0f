// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Turns wheel rotation into whole notches. Every toolkit reports rotation in eighths of a
// degree, 120 to a notch; a high-resolution wheel sends fractions of that, which add up here
// until they make a notch. Positive is away from the user (wheel up).
class WheelNotches {
public:
    static constexpr int kDeltaPerNotch = 120;

    // The whole notches that this rotation completes, keeping what is left over for the next.
    int take(int angleDelta)
    {
        m_remainder += angleDelta;
        const int notches = m_remainder / kDeltaPerNotch;
        m_remainder -= notches * kDeltaPerNotch;
        return notches;
    }

private:
    int m_remainder = 0;
};

} // namespace platform
