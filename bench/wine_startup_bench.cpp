// SPDX-License-Identifier: MIT
// The Windows program's start-up under Wine against an empty Win32 window under the same Wine, in
// the same run: the time from starting the process until its first frame is on the screen (the
// program: its discs painted; the empty window: mapped), the processor time the process used
// from its start to its end (start-up, then closing when asked; steadier than the time on a
// busy machine, since waiting for the other core costs none), and the size of the program file.
//   wine-startup-bench PROGRAM.exe EMPTY-WINDOW.exe [RUNS]
// Starts its own Xvfb and Wine prefix. Runs alternate between the two so that drift hits both.

#include "median.h"
#include "wine_session.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/resource.h>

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
constexpr platform::ColorValue kRed = platform::ColorValue::rgb(255, 0, 0);

constexpr qint64 kGiveUpMs = 30000;

// Processor time, user and system, of the children that have ended so far.
double childrenCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](const timeval &time) {
        return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

struct Run {
    double firstFrameMs = 0;
    double cpuMs = 0;
};

// One run of a program: until the window's first frame, and the processor time it used to its
// end; nothing if it never showed.
std::optional<Run> startRun(Display *display, const WineSession &wine, const QString &exe,
                            bool waitForDiscs)
{
    const double cpuBefore = childrenCpuMilliseconds();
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
    return Run{milliseconds, childrenCpuMilliseconds() - cpuBefore};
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
    std::vector<double> oursCpu;
    std::vector<double> baselineCpu;
    for (int i = -1; i < runs; ++i) {
        const std::optional<Run> oursRun = startRun(server.display(), wine, program, true);
        const std::optional<Run> baselineRun = startRun(server.display(), wine, empty, false);
        if (!oursRun || !baselineRun) {
            std::fprintf(stderr, "a window did not show within %lld s\n", kGiveUpMs / 1000);
            return EXIT_FAILURE;
        }
        if (i >= 0) {
            ours.push_back(oursRun->firstFrameMs);
            baseline.push_back(baselineRun->firstFrameMs);
            oursCpu.push_back(oursRun->cpuMs);
            baselineCpu.push_back(baselineRun->cpuMs);
        }
    }
    const double oursMedian = median(ours);
    const double baselineMedian = median(baseline);
    std::printf("start-up under Wine to the first frame, median of %d runs\n", runs);
    std::printf("  mixer window (.exe):       %8.1f ms\n", oursMedian);
    std::printf("  empty Win32 window (.exe): %8.1f ms  (ratio %.2f)\n", baselineMedian,
                oursMedian / baselineMedian);
    const double oursCpuMedian = median(oursCpu);
    const double baselineCpuMedian = median(baselineCpu);
    std::printf("processor time of a whole run under Wine (start, first frame, close), median\n");
    std::printf("  mixer window (.exe):       %8.1f ms\n", oursCpuMedian);
    std::printf("  empty Win32 window (.exe): %8.1f ms  (ratio %.2f)\n", baselineCpuMedian,
                oursCpuMedian / baselineCpuMedian);
    std::printf("size of the program file:    %8.1f KiB (%lld bytes)\n",
                double(QFileInfo(program).size()) / 1024, QFileInfo(program).size());
    return EXIT_SUCCESS;
}
