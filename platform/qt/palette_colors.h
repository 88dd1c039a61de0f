// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <QColor>
#include <QPalette>

namespace platform::qt {

// Turns a colour value into the colour to draw. An RGB value stands for itself. A system colour
// (system_colors.h) is looked up in the palette at the time of drawing, so it follows the
// desktop's theme:
//
//   system colour           palette colour
//   ScrollBar               Button
//   Menu                    Window
//   Window                  Base
//   WindowFrame             Shadow
//   MenuText                WindowText
//   WindowText              Text
//   Highlight               Highlight
//   HighlightText           HighlightedText
//   ButtonFace              Button
//   ButtonShadow            Dark
//   GrayText                Text, disabled group
//   ButtonText              ButtonText
//   ButtonHighlight         Light
//   DarkShadow3D            Shadow
//   Light3D                 Midlight
//   InfoText                ToolTipText
//   InfoBackground          ToolTipBase
//
// The desktop background, title bars, borders and application workspace have no counterpart in
// a Qt palette; they draw as the window text.
QColor resolveColor(ColorValue value, const QPalette &palette);

// The 24-bit colour value of a colour as drawn.
ColorValue toColorValue(const QColor &color);

} // namespace platform::qt
