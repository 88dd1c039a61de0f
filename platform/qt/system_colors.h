// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <QColor>
#include <QPalette>

namespace toolkit {

// Turns a colour value into the colour to draw. An RGB value stands for itself. A system colour
// is looked up in the palette at the time of drawing, so it follows the desktop's theme:
//
//   index  system colour              palette colour
//    0     scroll bar                 Button
//    4     menu background            Window
//    5     window background          Base
//    6     window frame               Shadow
//    7     menu text                  WindowText
//    8     window text                Text
//   13     selection background       Highlight
//   14     selection text             HighlightedText
//   15     button face                Button
//   16     button shadow              Dark
//   17     disabled text              Text, disabled group
//   18     button text                ButtonText
//   20     button highlight           Light
//   21     3-D dark shadow            Shadow
//   22     3-D light                  Midlight
//   23     tooltip text               ToolTipText
//   24     tooltip background         ToolTipBase
//
// The desktop background, title bars, borders and application workspace (1-3, 9-12, 19) have no
// counterpart in a Qt palette; those indices, and any above 24, draw as the window text.
QColor resolveColor(ColorValue value, const QPalette &palette);

// The 24-bit colour value of a colour as drawn.
ColorValue toColorValue(const QColor &color);

} // namespace toolkit
