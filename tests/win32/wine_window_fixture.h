// SPDX-License-Identifier: MIT
#pragma once

// The Windows program under Wine on a private X server, as the Wine tests see it: started and
// ended, its picture read back from X (with no window manager the X window of a Wine window is
// its client area), mouse, wheel and keys sent through XTest, and what Windows itself knows of
// the window (captions, focus, accessible names, values and descriptions) read by a probe
// program run beside it (window_probe.cpp).

#include "regions.h"
#include "wine_session.h"

#include <QProcess>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

// After Qt: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "x11_session.h"

#include <X11/X.h>

#include <functional>
#include <optional>
#include <vector>

// The Windows programs the tests run, from the Windows build.
inline const QString kProgram = QStringLiteral(WINDOWS_BUILD_DIR "/additive-color-mixing.exe");
inline const QString kProbe = QStringLiteral(WINDOWS_BUILD_DIR "/tests/win32/window-probe.exe");
inline const QString kFormHost = QStringLiteral(WINDOWS_BUILD_DIR "/tests/win32/form-host.exe");
// An empty window of the same title (bench/wine/empty_window.cpp).
inline const QString kEmptyWindow =
    QStringLiteral(WINDOWS_BUILD_DIR "/bench/wine/empty-window.exe");
inline constexpr char kTitle[] = "Additive Color Mixing";

// What Windows knows of one control (see window_probe.cpp).
struct ProbedControl {
    int id = 0;
    QString className;
    platform::PixelRect box;
    QString text;
    QString accessibleName;
    QString accessibleValue;
    int accessibleRole = 0;
    QString accessibleDescription;
};

struct Probe {
    QSize client;
    int dpi = 0;
    QString description;
    int focusId = 0;
    int arrowHeight = 0; // a scroll bar's arrow buttons
    int thumbHeight = 0;
    std::vector<ProbedControl> controls;

    // The controls of a class from left to right: red, green, blue.
    std::vector<ProbedControl> ofClass(const QString &className) const;
};

// The window's pixels at one moment.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, std::vector<platform::ColorValue> pixels);

    bool isNull() const { return m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    platform::ColorValue at(int x, int y) const
    {
        return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<platform::ColorValue> m_pixels;
};

class WineWindowFixture {
public:
    // Starts Xvfb with a screen of this size and makes the Wine prefix. Failures go to error().
    bool start(const QString &screen);
    const QString &error() const { return m_error; }
    WineSession &wine() { return m_wine; }
    Display *display() const { return m_display; }

    // Starts a Windows program showing the mixer window, and waits until it shows: its red disc
    // painted (at the DPI the prefix is set to).
    bool startProgram(const QString &exe = kProgram, const QStringList &arguments = {},
                      int dpi = platform::kDefaultDpi);
    // Starts a Windows program with a window of the mixer's title, and waits until it shows.
    bool startWindow(const QString &exe);
    QProcess &program() { return m_program; }
    Window window() const { return m_window; }
    // Ends the program if it still runs, and waits until its window has gone from the screen.
    bool endProgram();
    // Closes the window as a window manager would and waits for the program to end.
    bool closeProgram();

    Probe probe() const;
    std::optional<platform::ColorValue> pixel(int x, int y) const;
    Picture grab() const;
    // Every pixel of the client area that no control covers and that lies clear of the circles'
    // edges, against the compositing rule at these levels; at most a few.
    QStringList pictureDifferences(const mixer::testing::Levels &levels,
                                   int dpi = platform::kDefaultDpi) const;
    // Every region of the window, or of a picture of it, at its colour at these levels.
    bool showsLevels(const mixer::testing::Levels &levels) const;
    static bool showsLevels(const Picture &picture, const mixer::testing::Levels &levels);

    void moveTo(int x, int y);
    // A click with a button (1 left, 2 middle, 3 right, 4 and 5 a wheel notch up and down), with
    // a modifier key held if one is given.
    void click(int x, int y, unsigned button = 1, KeySym modifier = NoSymbol);
    void setButton(unsigned button, bool down);
    void key(KeySym symbol, KeySym modifier = NoSymbol);

private:
    bool launch(const QString &exe, const QStringList &arguments,
                const std::function<bool()> &shown);
    void rootPoint(int x, int y, int &rootX, int &rootY) const;
    void setKey(KeySym symbol, bool down);
    // Runs an action with a modifier key held down, if one is given.
    void holding(KeySym modifier, const std::function<void()> &action);

    XvfbServer m_server;
    WineSession m_wine;
    Display *m_display = nullptr;
    Window m_window = 0;
    QProcess m_program;
    QSet<unsigned> m_pressed; // mouse buttons held down
    QString m_error;
};
