// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"
#include "twips.h"

#include <span>
#include <variant>
#include <vector>

namespace platform {

// Where a form's client area and controls go at a DPI. Twips are physical, so everything grows
// with the DPI the desktop asks for.

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const PixelSize &, const PixelSize &) = default;
};

constexpr PixelSize clientSize(const FormDescription &form, int dpi = kDefaultDpi)
{
    return {twipsToPixels(form.clientWidth, dpi), twipsToPixels(form.clientHeight, dpi)};
}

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

// Every control's box in pixels at a DPI, in the order the form stores its controls.
inline std::vector<PixelRect> controlBoxes(std::span<const ControlDescription> controls,
                                           int dpi = kDefaultDpi)
{
    const auto isLabel = [](const ControlDescription &control) {
        return std::holds_alternative<LabelProperties>(control.properties);
    };
    std::vector<PixelRect> boxes;
    std::vector<PixelRect> labels;
    for (const ControlDescription &control : controls) {
        boxes.push_back(toPixels(control.bounds, dpi));
        if (isLabel(control))
            labels.push_back(boxes.back());
    }
    separateLabels(labels);
    auto label = labels.begin();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (isLabel(controls[i]))
            boxes[i] = *label++;
    }
    return boxes;
}

} // namespace platform
