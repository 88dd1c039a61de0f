// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"
#include "dom.h"

#include <string>

namespace platform::web {

// Colour values in the page. A system colour (system_colors.h) is the CSS system colour of the
// same name, which the browser takes from the desktop's scheme, or from its forced colours in a
// high-contrast mode:
//
//   system colour           CSS keyword
//   ScrollBar               Scrollbar
//   Desktop                 Background
//   DarkShadow3D            ThreeDDarkShadow
//   Light3D                 ThreeDLightShadow
//   every other one         its own name (WindowText, Highlight, HighlightText, ButtonFace, ...)
std::string cssColor(ColorValue value);

// The opaque colour a colour value shows on `background`, as the browser resolves it now: a
// system colour may be translucent (the selection's often is), and shows blended.
class ColorResolver {
public:
    // Resolves through a hidden element of its own under `parent`.
    explicit ColorResolver(const val &parent);

    ColorValue resolve(ColorValue value, ColorValue background) const;

private:
    val m_probe;
};

} // namespace platform::web
