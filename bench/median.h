// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <vector>

// The middle of a benchmark's figures: a run slowed by another job on the machine moves it less
// than it moves a mean.
inline double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}
