// SPDX-License-Identifier: MIT
#include "press_repeat.h"

#include <emscripten/eventloop.h>

namespace platform::web {

void PressRepeat::start(std::function<bool()> step)
{
    stop();
    m_step = std::move(step);
    // The step runs at once; if it returns false there is nothing to repeat, so no timer is set.
    if (m_step())
        schedule(kFirstDelayMs);
}

void PressRepeat::stop()
{
    if (m_timer != 0)
        emscripten_clear_timeout(m_timer);
    m_timer = 0;
    m_step = nullptr;
}

void PressRepeat::schedule(double delayMs)
{
    m_timer = emscripten_set_timeout(&PressRepeat::fire, delayMs, this);
}

void PressRepeat::fire(void *self)
{
    auto &repeat = *static_cast<PressRepeat *>(self);
    // Clearing the handle first keeps a later stop from clearing a timeout that has already fired.
    repeat.m_timer = 0;
    if (repeat.m_step && repeat.m_step())
        repeat.schedule(kIntervalMs);
}

} // namespace platform::web
