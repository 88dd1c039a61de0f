// SPDX-License-Identifier: MIT
#pragma once

// The accessibility events the program's process raises, heard from another process as a screen
// reader hears them (window_probe.cpp --events, a WinEvent hook out of context), while the test
// works the window.

#include "wine_session.h"

#include <QByteArray>
#include <QList>
#include <QProcess>

class AccessibilityEvents {
public:
    AccessibilityEvents() = default;
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;
    ~AccessibilityEvents() { stop(); }

    // Starts listening to the program whose window is open, and waits until the hooks are set.
    bool start(const WineSession &wine);
    void stop();

    // The control ids of the value changes heard so far (EVENT_OBJECT_VALUECHANGE), in order.
    const QList<int> &valueChanges();
    // Waits until at least this many value changes have been heard.
    bool waitForValueChanges(qsizetype count);

private:
    void read();

    QProcess m_probe;
    QByteArray m_pending; // a line not yet whole
    bool m_ready = false;
    QList<int> m_values;
};
