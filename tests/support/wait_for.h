// SPDX-License-Identifier: MIT
#pragma once

// Waiting for what another process does (a program's window, its pixels, its exit): the condition
// is asked again every few milliseconds, never once after a fixed sleep, and a wait that runs out
// says so.

#include <QElapsedTimer>
#include <QThread>

#include <functional>

inline constexpr int kWaitTimeoutMs = 15000;

inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = kWaitTimeoutMs)
{
    constexpr int kPollMs = 20;
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}
