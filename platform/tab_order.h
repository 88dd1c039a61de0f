// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"

#include <algorithm>
#include <span>
#include <vector>

namespace toolkit {

// The controls that have a TabIndex, in the order the Tab key visits them; equal indices keep
// their stored order. Controls without one never take focus. Of these, the toolkit skips the
// kinds that cannot take focus at all (labels).
inline std::vector<const ControlDescription *>
inTabOrder(std::span<const ControlDescription> controls)
{
    std::vector<const ControlDescription *> order;
    for (const ControlDescription &control : controls) {
        if (control.tabIndex)
            order.push_back(&control);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlDescription *a, const ControlDescription *b) {
                         return *a->tabIndex < *b->tabIndex;
                     });
    return order;
}

} // namespace toolkit
