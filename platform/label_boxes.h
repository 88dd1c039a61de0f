// SPDX-License-Identifier: MIT
#pragma once

#include "twips.h"

#include <span>

namespace toolkit {

// A caption starts at its label's left edge and must show whole, but a description may let a
// label's box reach into the next label's (ours does, by 15 twips): such a label ends where the
// next one begins, and fits its caption into what is left. Boxes in pixels, in any order.
inline void separateLabels(std::span<PixelRect> labels)
{
    const auto overlap = [](const PixelRect &a, const PixelRect &b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (PixelRect &box : labels) {
        for (const PixelRect &next : labels) {
            if (next.x > box.x && overlap(next, box))
                box.width = next.x - box.x;
        }
    }
}

} // namespace toolkit
