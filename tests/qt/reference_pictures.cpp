// SPDX-License-Identifier: MIT
// Draws the mixer window offscreen, as the program's own code paints it, for the tests that read
// the real program's window back from a desktop to compare it with:
//   reference-pictures DIRECTORY
// writes start.ppm (the window at start, active, focus on the red bar) and red_at_9.ppm (after
// one Down key). QT_SCALE_FACTOR draws them at other scales.

#include "mixer_window_fixture.h"

#include <QDir>

#include <cstdio>

namespace {

bool save(const QImage &picture, const QDir &directory, const char *name)
{
    const QString path = directory.filePath(QString::fromLatin1(name));
    if (picture.convertToFormat(QImage::Format_RGB32).save(path, "PPM"))
        return true;
    std::fprintf(stderr, "reference-pictures: could not write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgumentCount = 1; // the directory is ours, not Qt's
    QApplication application(qtArgumentCount, argv);
    const QDir directory(QString::fromLocal8Bit(argv[1]));

    mixer::testing::MixerWindowFixture window;
    if (!window.open())
        return 1;
    if (!save(window.picture(), directory, "start.ppm"))
        return 1;
    window.pressKey(Qt::Key_Down);
    return save(window.picture(), directory, "red_at_9.ppm") ? 0 : 1;
}
