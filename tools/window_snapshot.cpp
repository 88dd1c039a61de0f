// SPDX-License-Identifier: MIT
// Draws the mixer window as it looks at start into a PNG file, without a desktop:
//   window-snapshot OUTPUT.png
// The run command uses it where there is no display, and it draws the README's picture.

#include "runtime_directory.h"
#include "start_picture.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgumentCount = 1; // the output path is ours, not Qt's
    const auto application = [&] {
        const platform::qt::NoRuntimeDirectoryFallback noRuntimeFolder;
        return std::make_unique<QApplication>(qtArgumentCount, argv);
    }();
    if (!startPicture().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "window-snapshot: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
