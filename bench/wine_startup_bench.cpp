// SPDX-License-Identifier: MIT
// The Windows program's start-up under Wine against an empty Win32 window under the same Wine, in
// the same run: the time from starting the process until its first frame is on the screen (the
// program: its discs painted; the empty window: mapped), and the size of the program file.
//   wine-startup-bench PROGRAM.exe EMPTY-WINDOW.exe [RUNS]
// Starts its own Xvfb and Wine prefix. Runs alternate between the two so that drift hits both.

#include "wine_session.h"

#include <QElapsedTimer>
#include <QFileInfo>

// After Qt: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "x11_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int kDefaultRuns = 9;
const char kTitle[] = "Additive Color Mixing";
// Inside the red disc alone: the program's first frame shows it red.
constexpr int kRedX = 416;
constexpr int kRedY = 40;
constexpr toolkit::ColorValue kRed = toolkit::ColorValue::rgb(255, 0, 0);

constexpr qint64 kGiveUpMs = 30000;

// Milliseconds until the window's first frame, or nothing if it never came.
std::optional<double> startMilliseconds(Display *display, const WineSession &wine,
                                        const QString &exe, bool waitForDiscs)
{
    QProcess program;
    QElapsedTimer timer;
    timer.start();
    wine.launch(program, exe);
    std::optional<Window> window;
    while (!window || (waitForDiscs && pixelAt(display, *window, kRedX, kRedY) != kRed)) {
        if (timer.elapsed() > kGiveUpMs) {
            program.kill();
            program.waitForFinished();
            return std::nullopt;
        }
        window = findViewableWindow(display, kTitle);
    }
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    askToClose(display, *window);
    program.waitForFinished();
    return milliseconds;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM.exe EMPTY-WINDOW.exe [RUNS]\n", argv[0]);
        return EXIT_FAILURE;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString empty = QString::fromLocal8Bit(argv[2]);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultRuns;

    XvfbServer server;
    WineSession wine;
    if (!server.start() || !wine.start(server.displayName())) {
        std::fprintf(stderr, "no Xvfb or Wine: %s\n", qPrintable(wine.error()));
        return EXIT_FAILURE;
    }
    // One start each first, so that Wine has loaded what both need from disk.
    std::vector<double> ours;
    std::vector<double> baseline;
    for (int i = -1; i < runs; ++i) {
        const std::optional<double> oursRun =
            startMilliseconds(server.display(), wine, program, true);
        const std::optional<double> baselineRun =
            startMilliseconds(server.display(), wine, empty, false);
        if (!oursRun || !baselineRun) {
            std::fprintf(stderr, "a window did not show within %lld s\n", kGiveUpMs / 1000);
            return EXIT_FAILURE;
        }
        if (i >= 0) {
            ours.push_back(*oursRun);
            baseline.push_back(*baselineRun);
        }
    }
    const double oursMedian = median(ours);
    const double baselineMedian = median(baseline);
    std::printf("start-up under Wine to the first frame, median of %d runs\n", runs);
    std::printf("  mixer window (.exe):       %8.1f ms\n", oursMedian);
    std::printf("  empty Win32 window (.exe): %8.1f ms  (ratio %.2f)\n", baselineMedian,
                oursMedian / baselineMedian);
    std::printf("size of the program file:    %8.1f KiB (%lld bytes)\n",
                double(QFileInfo(program).size()) / 1024, QFileInfo(program).size());
    return EXIT_SUCCESS;
}
