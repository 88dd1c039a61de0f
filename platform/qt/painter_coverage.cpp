// SPDX-License-Identifier: MIT
#include "painter_coverage.h"

#include <QImage>
#include <QPainter>

namespace platform::qt {

Coverage rasterizeCoverage(const QTransform &toDevice, const QRectF &bounds,
                           const std::function<void(QPainter &)> &draw)
{
    // A pixel of margin all round, so that nothing Qt draws is clipped by the mask's edge.
    const QRect device = toDevice.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage mask(device.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        // Moved by whole pixels only, so Qt rasterises exactly as it would on the device.
        painter.setTransform(toDevice * QTransform::fromTranslate(-device.x(), -device.y()));
        draw(painter);
    }

    Coverage coverage(device.top());
    for (int y = 0; y < device.height(); ++y) {
        appendMaskRow(mask.constScanLine(y), device.width(), device.left(), coverage);
        coverage.endRow();
    }
    return coverage;
}

} // namespace platform::qt
