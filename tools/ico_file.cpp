// SPDX-License-Identifier: MIT
#include "ico_file.h"

#include <QDataStream>
#include <QIODevice>

#include <stdexcept>

namespace {

// An icon file opens with a 6-byte directory (reserved, type, count) and one 16-byte entry per
// image, and each image starts with a 40-byte bitmap info header.
constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr int kBitmapHeaderSize = 40;

// Rows of a bitmap are padded to whole 32-bit words.
int rowBytes(int width, int bitsPerPixel)
{
    // A width of 32 at 4 bits gives 128 bits, so (128 + 31) / 32 * 4 = 16 bytes; a width of 16 at
    // 1 bit gives 16 bits, padded to 4 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

int bitsPerPixel(const QImage &image)
{
    // Anything other than an 8-bit indexed image with exactly 2 or 16 table entries throws, so
    // icoFile fails before it writes any byte.
    if (image.format() == QImage::Format_Indexed8 && image.colorCount() == 2)
        return 1;
    if (image.format() == QImage::Format_Indexed8 && image.colorCount() == 16)
        return 4;
    throw std::invalid_argument("icon images must have a 2- or 16-colour table");
}

// A device-independent bitmap as an icon stores it: the header with double height (colour
// rows, then the transparency mask), the colour table, colour rows bottom-up, then the mask.
QByteArray bitmap(const QImage &image)
{
    const int bpp = bitsPerPixel(image);
    const int colorRow = rowBytes(image.width(), bpp);
    const int maskRow = rowBytes(image.width(), 1);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);

    // The fields are header size, width, doubled height, one plane, bit count, no compression,
    // image size, two zero resolutions, colours used and zero important colours; for 32 x 32 at 4
    // bits the image size is (16 + 4) * 32 = 640.
    out << quint32(kBitmapHeaderSize) << qint32(image.width()) << qint32(image.height() * 2)
        << quint16(1) << quint16(bpp) << quint32(0)
        << quint32((colorRow + maskRow) * image.height()) << qint32(0) << qint32(0)
        << quint32(image.colorCount()) << quint32(0);
    // Each table entry is written as blue, green, red and a zero byte.
    for (const QRgb color : image.colorTable())
        out << quint8(qBlue(color)) << quint8(qGreen(color)) << quint8(qRed(color)) << quint8(0);

    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(colorRow, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const int bit = x * bpp;
            // At 4 bits, pixel 0 shifts by 4 into the high nibble and pixel 1 by 0 into the low
            // one; at 1 bit, pixel 3 shifts by 4.
            const int shift = 8 - bpp - bit % 8; // leftmost pixel in the high bits
            row[bit / 8] = char(row[bit / 8] | image.pixelIndex(x, y) << shift);
        }
        out.writeRawData(row.constData(), int(row.size()));
    }
    // An all-zero mask marks every pixel as opaque.
    const QByteArray opaqueMask(qsizetype(maskRow) * image.height(), '\0');
    out.writeRawData(opaqueMask.constData(), int(opaqueMask.size()));
    return data;
}

} // namespace

QByteArray icoFile(const std::vector<QImage> &images)
{
    std::vector<QByteArray> bitmaps;
    bitmaps.reserve(images.size());
    for (const QImage &image : images)
        bitmaps.push_back(bitmap(image));

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size()); // reserved, type icon, count
    // The first bitmap starts right after the directory, at 6 + 16 * 3 = 54 for three images.
    quint32 offset = kDirectorySize + kEntrySize * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage &image = images[i];
        out << quint8(image.width()) << quint8(image.height()) << quint8(image.colorCount())
            << quint8(0) << quint16(1) << quint16(bitsPerPixel(image)) << quint32(bitmaps[i].size())
            << offset;
        // Offsets build up in the same order in which the bitmaps are appended after the
        // directory.
        offset += quint32(bitmaps[i].size());
    }
    for (const QByteArray &data : bitmaps)
        out.writeRawData(data.constData(), int(data.size()));
    return file;
}
