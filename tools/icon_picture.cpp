// SPDX-License-Identifier: MIT
#include "icon_picture.h"

#include "compositing.h"
#include "window_description.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <bit>

namespace icons {
namespace {

// Both values are fractions of the picture's side, so every size keeps the same proportions.
constexpr qreal kMargin = 0.03;       // of the side, around the discs
constexpr qreal kCornerRadius = 0.12; // of the side, for the true-colour tile

// The sixteen colours every sixteen-colour display has, in their customary order.
const QList<QRgb> kSixteenColors = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
// The two-colour icon maps each pixel to black or white.
const QList<QRgb> kTwoColors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};

QColor toQColor(platform::ColorValue value)
{
    return {value.red(), value.green(), value.blue()};
}

// The result keeps the form's control order, and that order sets each disc's bit in the overlap
// masks that svg builds.
std::vector<const platform::ControlDescription *> windowDiscs()
{
    std::vector<const platform::ControlDescription *> discs;
    for (const auto &control : mixer::form1Description().controls) {
        if (std::holds_alternative<platform::ShapeProperties>(control.properties))
            discs.push_back(&control);
    }
    return discs;
}

QColor background()
{
    return toQColor(mixer::form1Description().backColor);
}

} // namespace

// The union of the disc bounds in twips is scaled so that its longer side spans 94% of the
// picture; at side 32 that is 30.08 pixels.
std::vector<Disc> fittedDiscs(qreal side)
{
    QRectF bounds;
    for (const auto *disc : windowDiscs()) {
        const platform::TwipRect &b = disc->bounds;
        bounds |= QRectF(b.left, b.top, b.width, b.height);
    }
    const qreal scale = side * (1 - 2 * kMargin) / std::max(bounds.width(), bounds.height());
    // This shift moves the scaled centre of the bounds to the centre of the picture.
    const QPointF offset = QPointF(side, side) / 2 - bounds.center() * scale;

    std::vector<Disc> fitted;
    for (const auto *disc : windowDiscs()) {
        const platform::TwipRect &b = disc->bounds;
        const QRectF box(QPointF(b.left, b.top) * scale + offset,
                         QSizeF(b.width, b.height) * scale);
        fitted.push_back({box, std::get<platform::ShapeProperties>(disc->properties).fillColor});
    }
    return fitted;
}

QImage render(int side, Depth depth)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The picture starts transparent, so only the true-colour tile's rounded corners stay clear;
    // the indexed depths cover the whole square.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const std::vector<Disc> discs = fittedDiscs(side);

    if (depth == Depth::TrueColor) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background());
        painter.drawRoundedRect(QRectF(0, 0, side, side), side * kCornerRadius,
                                side * kCornerRadius);
    } else {
        painter.fillRect(image.rect(), background());
    }

    if (depth == Depth::TwoColors) {
        // The two-colour picture shows only white outlines, and insetting each box by half a pixel
        // puts the one-pixel outline on pixel centres inside the box.
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
    } else {
        // Adding the primaries is ORing them where each disc is a pure primary, and adds the
        // smoothed edges up correctly too.
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.setPen(Qt::NoPen);
    }
    for (const Disc &disc : discs) {
        if (depth != Depth::TwoColors)
            painter.setBrush(toQColor(disc.fill));
        painter.drawEllipse(depth == Depth::TwoColors ? disc.box.adjusted(0.5, 0.5, -0.5, -0.5)
                                                      : disc.box);
    }
    painter.end();

    switch (depth) {
    case Depth::TwoColors:
        // Threshold dithering maps each pixel to the nearest colour in the table without any
        // dither pattern, which suits the flat regions.
        return image.convertToFormat(QImage::Format_Indexed8, kTwoColors, Qt::ThresholdDither);
    case Depth::SixteenColors:
        return image.convertToFormat(QImage::Format_Indexed8, kSixteenColors, Qt::ThresholdDither);
    case Depth::TrueColor: return image;
    }
    return image;
}

namespace {

// In a QPainterPath, a curve element is followed by two data elements holding the second control
// point and the end point, so they are read here and then skipped by advancing i by 2.
QByteArray svgPathData(const QPainterPath &path)
{
    QByteArray data;
    const auto number = [](qreal v) { return QByteArray::number(v, 'f', 3); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            // Each move after the first one closes the previous subpath, and the Z at the end
            // closes the last.
            if (i > 0)
                data += "Z";
            data += "M" + number(e.x) + " " + number(e.y);
        } else if (e.isLineTo()) {
            data += "L" + number(e.x) + " " + number(e.y);
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += "C" + number(e.x) + " " + number(e.y) + " " + number(c2.x) + " " +
                    number(c2.y) + " " + number(end.x) + " " + number(end.y);
            i += 2;
        }
    }
    return data + "Z";
}

QByteArray hex(const QColor &color)
{
    // This gives the "#rrggbb" form that SVG fill attributes accept.
    return color.name(QColor::HexRgb).toLatin1();
}

} // namespace

QByteArray svg(int side)
{
    const std::vector<Disc> discs = fittedDiscs(side);
    std::vector<QPainterPath> circles;
    for (const Disc &disc : discs) {
        QPainterPath circle;
        circle.addEllipse(disc.box);
        circles.push_back(circle);
    }

    const QByteArray s = QByteArray::number(side);
    // The rounded corner uses the same fraction as the true-colour tile; at side 256 it is 30.720.
    const QByteArray corner = QByteArray::number(side * kCornerRadius, 'f', 3);
    // Attributes in single quotes keep the markup readable inside C++ strings.
    QByteArray out = "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s +
                     "' viewBox='0 0 " + s + " " + s + "'>\n";
    out += "  <rect width='" + s + "' height='" + s + "' rx='" + corner + "' fill='" +
           hex(background()) + "'/>\n";

    // Each disc, then each overlap of two, then the overlap of all three, each painted over the
    // last in its mixed colour: adjacent regions then meet without a gap for a renderer to
    // smooth into a dark seam.
    for (std::size_t count = 1; count <= discs.size(); ++count) {
        // Each bit of inside selects one disc; for three discs, the count loop gives the masks 1,
        // 2 and 4, then 3, 5 and 6, then 7.
        for (unsigned inside = 1; inside < (1u << discs.size()); ++inside) {
            if (std::size_t(std::popcount(inside)) != count)
                continue;
            QPainterPath overlap;
            std::vector<platform::ColorValue> fills;
            for (std::size_t d = 0; d < discs.size(); ++d) {
                if (inside & (1u << d)) {
                    // The first selected circle starts the region, and each further one narrows it
                    // to the shared overlap.
                    overlap = fills.empty() ? circles[d] : overlap.intersected(circles[d]);
                    fills.push_back(discs[d].fill);
                }
            }
            // The fill is whatever mixer::compositeColor returns for the form's back colour and
            // the selected discs' fill colours.
            const platform::ColorValue mixed =
                mixer::compositeColor(mixer::form1Description().backColor, fills);
            out +=
                "  <path fill='" + hex(toQColor(mixed)) + "' d='" + svgPathData(overlap) + "'/>\n";
        }
    }
    return out + "</svg>\n";
}

} // namespace icons
