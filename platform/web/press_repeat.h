// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace platform::web {

// Pressing and holding a scroll bar's arrow or track repeats its step, as on the desktop: once
// at the press, again after a pause, then at a steady rate until the release.
class PressRepeat {
public:
    static constexpr double kFirstDelayMs = 500;
    static constexpr double kIntervalMs = 50;

    PressRepeat() = default;
    PressRepeat(const PressRepeat &) = delete;
    PressRepeat &operator=(const PressRepeat &) = delete;
    ~PressRepeat() { stop(); }

    // Runs `step` now and while held; `step` returns false when there is nothing more to do.
    void start(std::function<bool()> step);
    void stop();

private:
    static void fire(void *self);
    void schedule(double delayMs);

    std::function<bool()> m_step;
    long m_timer = 0;
};

} // namespace platform::web
