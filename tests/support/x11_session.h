// SPDX-License-Identifier: MIT
#pragma once

// A private X server for the tests and benchmarks that need a real one, and what they ask of
// it: find a window, read a pixel, ask a window to close.

#include "color_value.h"

#include <QByteArray>
#include <QProcess>

#include <X11/Xlib.h>

#include <optional>

class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;
    ~XvfbServer();

    // Starts Xvfb on a display it picks itself, with a screen of this size and depth, and
    // connects to it.
    bool start(const QString &screen = QStringLiteral("1024x768x24"));
    const QByteArray &displayName() const { return m_displayName; }
    Display *display() const { return m_display; }

private:
    QProcess m_process;
    QByteArray m_displayName;
    Display *m_display = nullptr;
};

std::optional<Window> findViewableWindow(Display *display, const char *title);
// The colour of a pixel of an image read from the server, whatever its channels' masks.
platform::ColorValue colorInImage(XImage *image, int x, int y);
// Nothing when the window cannot be read (it has gone).
std::optional<platform::ColorValue> pixelAt(Display *display, Window window, int x, int y);
// Sends the message a window manager sends when the user closes a window.
void askToClose(Display *display, Window window);
