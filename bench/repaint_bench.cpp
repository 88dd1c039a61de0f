// SPDX-License-Identifier: MIT
// What one slider change costs, from a key event on a scroll bar until the window is repainted
// in the offscreen backing store, and what painting its disc's box costs, against baselines
// measured in the same run: a plain fill of the box (what any picture of it must cost at
// least), the box painted with QPainter's OR raster operation (how the form used to paint it),
// and the floor the program was first measured against: the box cleared and one OR disc drawn.
//   repaint-bench [ITERATIONS]   prints medians and their ratios, and the repainted area
//   repaint-bench --one-change   start-up, then one change between callgrind's toggles
//   repaint-bench --first-frame  start-up as the program's, until the first frame is painted

#include "application.h"
#include "channel.h"
#include "form_widget.h"
#include "mixer_window.h"
#include "paint_recorder.h"
#include "painter_reference.h"
#include "scroll_bar_widget.h"
#include "shape_drawing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <vector>

namespace {

constexpr int kDefaultIterations = 1000;
constexpr int kWarmUp = 50;

// One slider change as a user makes it: a key press and release, then everything the event
// loop does until the screen shows the result.
void changeSlider(QWidget *bar, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    QApplication::processEvents();
}

// Times of one measure, one per iteration, and their median in microseconds.
struct Timings {
    std::vector<qint64> nanoseconds;

    double median() const
    {
        std::vector<qint64> sorted = nanoseconds;
        std::ranges::sort(sorted);
        return double(sorted[sorted.size() / 2]) / 1000;
    }
};

void time(Timings &timings, bool keep, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    const qint64 elapsed = timer.nsecsElapsed();
    if (keep)
        timings.nanoseconds.push_back(elapsed);
}

// An image like the window's backing store: its size and format at the window's ratio.
QImage windowImage(const QWidget &form)
{
    const qreal ratio = form.devicePixelRatioF();
    QImage image((QSizeF(form.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

namespace {

int measure(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    platform::qt::describeApplication(); // as the program starts; its icon waits for the first
                                         // frame

    platform::qt::FormWidget form(mixer::startupForm());
    form.show();
    QApplication::processEvents();
    if (std::strcmp(mode, "--first-frame") == 0)
        return 0;

    const mixer::Channel &green = mixer::kChannels[mixer::Green];
    auto *bar = form.findChild<platform::qt::ScrollBarWidget *>(QString::fromUtf8(green.slider));
    if (std::strcmp(mode, "--one-change") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        changeSlider(bar, Qt::Key_Down);
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }

    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultIterations;
    const auto &disc = static_cast<const platform::MergedShape &>(form.shape(green.shape));
    const QRect box = platform::qt::boxOf(disc);
    const qreal ratio = form.devicePixelRatioF();
    QImage window = windowImage(form);
    QImage floorImage((QSizeF(box.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    floorImage.setDevicePixelRatio(ratio);

    PaintRecorder recorder;
    Timings changes;
    Timings composites;
    Timings fills;
    Timings painterPaths;
    Timings floors;
    for (int i = -kWarmUp; i < iterations; ++i) {
        const bool keep = i >= 0;
        if (i == 0)
            form.installEventFilter(&recorder);
        time(changes, keep, [&] { changeSlider(bar, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up); });
        time(composites, keep, [&] {
            QPainter painter(&window);
            form.drawShapes(painter, box);
        });
        time(fills, keep, [&] {
            QPainter painter(&window);
            painter.fillRect(box, Qt::black);
        });
        time(painterPaths, keep, [&] {
            QPainter painter(&window);
            painter.setClipRect(box); // as the paint event's own clip would
            paintWithPainter(painter, box, form);
        });
        time(floors, keep, [&] {
            QPainter painter(&floorImage);
            painter.translate(-box.topLeft());
            painter.setClipRect(box);
            painter.fillRect(box, Qt::black);
            painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            platform::qt::drawFill(painter, disc,
                                   platform::qt::resolveColor(disc.FillColor(), form.palette()));
        });
    }

    const double change = changes.median();
    const double composite = composites.median();
    const double fill = fills.median();
    const double painterPath = painterPaths.median();
    const double floor = floors.median();
    std::printf("repaint of one slider change, %d changes at device pixel ratio %.2g, medians\n",
                iterations, ratio);
    std::printf("  one change, key event to repainted window:  %8.1f us\n", change);
    std::printf("  the disc's box composited from its runs:     %8.1f us\n", composite);
    std::printf("  a plain fill of the box (the limit):         %8.1f us\n", fill);
    std::printf("  the box through QPainter's OR (as before):   %8.1f us\n", painterPath);
    std::printf("  floor: box cleared and one OR disc:          %8.1f us\n", floor);
    std::printf("  one change / floor:                          %8.2f  (target at most 1.30)\n",
                change / floor);
    std::printf("  composite / plain fill:                      %8.2f  (target at most 3)\n",
                composite / fill);
    std::printf("  QPainter's OR / composite:                   %8.2f\n", painterPath / composite);
    std::printf("  form area repainted per change, in device pixels (the disc's box is "
                "%dx%d at (%d, %d)):\n",
                int(box.width() * ratio), int(box.height() * ratio), int(box.x() * ratio),
                int(box.y() * ratio));
    for (const QRect &r : recorder.painted) {
        const QRect device =
            QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toRect();
        std::printf("    %dx%d at (%d, %d)\n", device.width(), device.height(), device.x(),
                    device.y());
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The form refuses, by an exception, a description it cannot draw.
    try {
        return measure(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "repaint-bench: %s\n", error.what());
        return 1;
    }
}
