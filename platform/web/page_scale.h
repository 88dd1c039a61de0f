// SPDX-License-Identifier: MIT
#pragma once

#include "form_layout.h"

namespace platform::web {

// How large the form is shown in the page, and in how many device pixels its picture is drawn.

// The view the page has, in its CSS pixels, and the browser's zoom over it (wheel_turn.h).
struct PageView {
    double width = 0;
    double height = 0;
    double zoom = 1;
};

// How the form shows in the view: at `scale`, which fits it whole where the view is smaller, the
// same across and down, and is 1 where the view has room for it. The view is taken at 100 %, so
// that the learner's zoom still enlarges the form: `beyondView` then, and the page scrolls.
struct FormShown {
    double scale = 1;
    bool beyondView = false;
    friend bool operator==(const FormShown &, const FormShown &) = default;
};
FormShown fitForm(PixelSize form, const PageView &view);

// A canvas of `size` CSS pixels, shown at `scale` device pixels a CSS pixel: its device pixels,
// whole, and the CSS size they cover exactly at that scale, which differs from `size` by less
// than a device pixel. The picture is planned at `scale` itself, so that every device pixel
// shows what lies under its centre.
struct DeviceCanvas {
    PixelSize pixels;
    double cssWidth = 0;
    double cssHeight = 0;
    friend bool operator==(const DeviceCanvas &, const DeviceCanvas &) = default;
};
DeviceCanvas deviceCanvas(PixelSize size, double scale);

} // namespace platform::web
