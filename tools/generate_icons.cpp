// SPDX-License-Identifier: MIT
// Writes every icon file of the program from the one picture in icon_picture.cpp:
//   generate-icons OUTPUT_DIR ICON_NAME
// makes OUTPUT_DIR/ICON_NAME.ico (the icon group: 32 x 32 in two and in sixteen colours,
// 16 x 16 in sixteen colours) and the desktop's hicolor theme folders, PNGs and an SVG.

#include "ico_file.h"
#include "icon_picture.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kSvgSide = 256;

bool write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR ICON_NAME\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    using icons::Depth;
    bool ok = write(out + "/" + name + ".ico", icoFile({icons::render(32, Depth::TwoColors),
                                                        icons::render(32, Depth::SixteenColors),
                                                        icons::render(16, Depth::SixteenColors)}));
    for (const int side : kThemeSizes) {
        const QString path =
            QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(out).arg(side).arg(name);
        QDir().mkpath(QFileInfo(path).path());
        ok = ok && icons::render(side, Depth::TrueColor).save(path);
    }
    ok = ok && write(out + "/hicolor/scalable/apps/" + name + ".svg", icons::svg(kSvgSide));
    if (!ok) {
        std::fprintf(stderr, "generate-icons: could not write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
