// SPDX-License-Identifier: MIT
#pragma once

// Desktop colour schemes for the window tests of every toolkit, each set the way that toolkit's
// desktop sets it (a palette on Qt, the prefix's registry under Wine), with the colours the
// window must then show: captions in the selection-text colour, or white or black where that
// would not read on their black (4.5:1); each disc's outline in the window-text colour, merged
// by OR; the focused bar's frame in the selection colour, or white or black where that would not
// stand out from the black form (3:1). The colours are distinct, so a part drawn in the wrong
// one shows.

#include "color_value.h"

namespace mixer::testing {

struct ColorScheme {
    const char *name;
    // As the scheme sets them.
    platform::ColorValue selectionText;
    platform::ColorValue windowText;
    platform::ColorValue selection;
    // As the window must show them.
    platform::ColorValue captions;
    platform::ColorValue frame;
};

inline constexpr platform::ColorValue kWhite = platform::ColorValue::rgb(255, 255, 255);

inline constexpr ColorScheme kColorSchemes[] = {
    {"orange selection text, slate window text, teal selection",
     platform::ColorValue::rgb(255, 170, 0), platform::ColorValue::rgb(64, 144, 160),
     platform::ColorValue::rgb(0, 128, 128), platform::ColorValue::rgb(255, 170, 0),
     platform::ColorValue::rgb(0, 128, 128)},
    {"navy selection text and selection: white captions and frame",
     platform::ColorValue::rgb(0, 0, 128), platform::ColorValue::rgb(96, 0, 96),
     platform::ColorValue::rgb(0, 0, 96), kWhite, kWhite},
    {"black selection text, black window text, yellow selection",
     platform::ColorValue::rgb(0, 0, 0), platform::ColorValue::rgb(0, 0, 0),
     platform::ColorValue::rgb(255, 255, 0), kWhite, platform::ColorValue::rgb(255, 255, 0)},
};

} // namespace mixer::testing
