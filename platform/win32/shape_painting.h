// SPDX-License-Identifier: MIT
#pragma once

#include "merged_shape.h"

#include <windows.h>

namespace platform::win32 {

RECT boxOf(const MergedShape &shape);

// Merges the filled circle inscribed in the shape's box, and its outline, into what is already
// drawn, by bitwise OR.
void paintShape(HDC dc, const MergedShape &shape);

} // namespace platform::win32
