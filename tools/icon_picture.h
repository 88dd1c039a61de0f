// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <vector>

// The program's icon: Form1's own three discs, fitted into a square, mixing as they do in the
// window. Every icon file is drawn from here, so the sizes cannot drift apart.
namespace icons {

struct Disc {
    QRectF box;
    platform::ColorValue fill;
};

// The discs of the window description, scaled and centred into a square of this side.
std::vector<Disc> fittedDiscs(qreal side);

enum class Depth {
    TwoColors,     // white outlines of the discs on black
    SixteenColors, // the mixed colours, unsmoothed, in the standard sixteen-colour palette
    TrueColor,     // the mixed colours with smooth edges, on a rounded black square
};

QImage render(int side, Depth depth);

// The same picture as vector paths, one per coloured region, so that any renderer shows the
// mix without needing blend modes.
QByteArray svg(int side);

} // namespace icons
