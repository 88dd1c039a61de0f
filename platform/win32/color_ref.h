// SPDX-License-Identifier: MIT
#pragma once

#include "color_ref.h"
#include "color_value.h"

#include <windows.h>

namespace platform::win32 {

// A colour value is laid out as a COLORREF already, and a system colour's index is Windows' own
// (14 is COLOR_HIGHLIGHTTEXT), looked up when it is drawn, so it follows the desktop's scheme.
inline COLORREF toColorRef(ColorValue value)
{
    return value.isSystem() ? GetSysColor(int(systemColorOf(value))) : COLORREF(value.bits);
}

inline ColorValue toColorValue(COLORREF color)
{
    return ColorValue{color & 0x00FFFFFFu};
}

} // namespace platform::win32
