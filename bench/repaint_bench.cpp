// SPDX-License-Identifier: MIT
// What one slider change costs: from a key event on a scroll bar until its disc's box is
// repainted in the offscreen backing store, against the floor of filling the same box black
// and drawing one OR disc into an image of the same size, measured in the same run.
//   repaint-bench [ITERATIONS]   prints medians, their ratio and the repainted area
//   repaint-bench --one-change   start-up, then one change between callgrind's toggles
//   repaint-bench --first-frame  start-up until the first frame is painted, then exit

#include "form_widget.h"
#include "mixer_window.h"
#include "paint_recorder.h"
#include "scroll_bar_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

struct Disc {
    QRect box;
    QColor fill;
};

// Clears the box and ORs discs into it, clipped to the box: with the changed disc alone, the
// least any program could do; with every disc that reaches into the box, the least that
// rebuilding the box from the background up could do.
void paintFloor(QImage &image, const QRect &box, const std::vector<Disc> &discs)
{
    QPainter painter(&image);
    painter.translate(-box.topLeft());
    painter.setClipRect(box);
    painter.fillRect(box, Qt::black);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.setPen(Qt::NoPen);
    for (const Disc &disc : discs) {
        painter.setBrush(disc.fill);
        painter.drawEllipse(QRectF(disc.box));
    }
}

double median(std::vector<qint64> values)
{
    std::ranges::sort(values);
    return double(values[values.size() / 2]);
}

} // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);

    toolkit::FormWidget form(mixer::startupForm());
    form.show();
    QApplication::processEvents();
    if (std::strcmp(mode, "--first-frame") == 0)
        return 0;

    auto *bar = form.findChild<toolkit::ScrollBarWidget *>(QStringLiteral("VScroll2"));
    if (std::strcmp(mode, "--one-change") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        changeSlider(bar, Qt::Key_Down);
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }

    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultIterations;
    const QRect box(320, 168, 400, 400); // Shape2, the green disc, changed by its bar VScroll2
    const Disc red{{216, 8, 400, 400}, Qt::red};
    const Disc blue{{128, 168, 400, 400}, Qt::blue};
    const qreal ratio = form.devicePixelRatioF();
    QImage floorImage((QSizeF(box.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    floorImage.setDevicePixelRatio(ratio);

    PaintRecorder recorder;
    std::vector<qint64> changes;
    std::vector<qint64> floors;
    std::vector<qint64> rebuilds;
    QElapsedTimer timer;
    for (int i = -kWarmUp; i < iterations; ++i) {
        const Qt::Key key = i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up;
        if (i == 0)
            form.installEventFilter(&recorder);
        timer.start();
        changeSlider(bar, key);
        const qint64 change = timer.nsecsElapsed();
        const Disc green{box, i % 2 == 0 ? QColor(0, 229, 0) : QColor(0, 255, 0)};
        timer.start();
        paintFloor(floorImage, box, {green});
        const qint64 floor = timer.nsecsElapsed();
        timer.start();
        paintFloor(floorImage, box, {red, green, blue});
        const qint64 rebuild = timer.nsecsElapsed();
        if (i >= 0) {
            changes.push_back(change);
            floors.push_back(floor);
            rebuilds.push_back(rebuild);
        }
    }

    const double changeMedian = median(changes) / 1000;
    const double floorMedian = median(floors) / 1000;
    const double rebuildMedian = median(rebuilds) / 1000;
    std::printf("repaint of one slider change, %d changes at device pixel ratio %.2g\n", iterations,
                ratio);
    std::printf("  key event to repainted disc: median %8.1f us\n", changeMedian);
    std::printf("  floor (box + one OR disc):   median %8.1f us\n", floorMedian);
    std::printf("  box + all three OR discs:    median %8.1f us\n", rebuildMedian);
    std::printf("  ratio to the floor:                 %8.2f  (target at most 1.50)\n",
                changeMedian / floorMedian);
    std::printf("  ratio to the three-disc rebuild:    %8.2f\n", changeMedian / rebuildMedian);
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
