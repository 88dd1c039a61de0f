// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"

#include <algorithm>
#include <span>
#include <vector>

namespace platform {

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

// The order a form makes its controls in: Tab order first, which the toolkit's own keyboard
// navigation follows where it goes by the order controls were made in; then the rest, in their
// stored order.
inline std::vector<const ControlDescription *>
inCreationOrder(std::span<const ControlDescription> controls)
{
    std::vector<const ControlDescription *> order = inTabOrder(controls);
    for (const ControlDescription &control : controls) {
        if (!control.tabIndex)
            order.push_back(&control);
    }
    return order;
}

// The first of the controls in Tab order that `built` (named_controls.h) holds as a `Kind`, or
// null: the one that has the focus when the form opens.
template <class Kind, class Built>
Kind *firstInTabOrder(std::span<const ControlDescription> controls, const Built &built)
{
    for (const ControlDescription *control : inTabOrder(controls)) {
        if (Kind *found = built.template getIf<Kind>(control->name))
            return found;
    }
    return nullptr;
}

} // namespace platform
