// SPDX-License-Identifier: MIT
// Start-up against a bare Qt Widgets window with the same scroll bars and labels, in the same
// run on the same X server: the time from starting the process until its first frame is on the
// screen, and the peak resident memory of the whole process.
//   startup-bench PROGRAM BASELINE [RUNS]
// Starts its own Xvfb. Runs alternate between the two programs so that drift hits both alike.

#include "median.h"

#include <QElapsedTimer>

// After Qt: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "x11_session.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int kDefaultRuns = 20;
const char kTitle[] = "Additive Color Mixing";
// A point inside the first scroll bar: both windows paint it in the same frame as all else.
constexpr int kProbeX = 56;
constexpr int kProbeY = 60;

bool painted(Display *display, Window window)
{
    const std::optional<platform::ColorValue> seen = pixelAt(display, window, kProbeX, kProbeY);
    return seen && *seen != platform::ColorValue{};
}

struct Run {
    double milliseconds;
    long peakKilobytes;
};

Run measure(Display *display, const QByteArray &displayName, const char *program)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", displayName.constData(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    std::optional<Window> window;
    while (!window || !painted(display, *window))
        window = findViewableWindow(display, kTitle);
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;

    askToClose(display, *window);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {milliseconds, usage.ru_maxrss};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BASELINE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultRuns;

    XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "startup-bench: could not start Xvfb\n");
        return 1;
    }
    Display *display = server.display();
    const QByteArray &displayName = server.displayName();

    measure(display, displayName, argv[1]); // warm the file cache for both
    measure(display, displayName, argv[2]);
    std::vector<double> ours, bare, oursMemory, bareMemory;
    for (int i = 0; i < runs; ++i) {
        const Run a = measure(display, displayName, argv[1]);
        const Run b = measure(display, displayName, argv[2]);
        ours.push_back(a.milliseconds);
        bare.push_back(b.milliseconds);
        oursMemory.push_back(double(a.peakKilobytes));
        bareMemory.push_back(double(b.peakKilobytes));
    }

    std::printf("start-up to the first frame on screen, %d runs each, on Xvfb\n", runs);
    std::printf("  mixer window:  median %7.1f ms, peak resident memory %7.0f KiB\n", median(ours),
                median(oursMemory));
    std::printf("  bare window:   median %7.1f ms, peak resident memory %7.0f KiB\n", median(bare),
                median(bareMemory));
    std::printf("  ratio:                %7.2f in time, %.2f in memory  (target at most 1.00)\n",
                median(ours) / median(bare), median(oursMemory) / median(bareMemory));
    return 0;
}
