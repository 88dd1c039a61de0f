// SPDX-License-Identifier: MIT
#pragma once

#include "row_runs.h"

#include <cstdint>

namespace platform {

// The device pixels a shape covers, row by row, as runs.
struct CoveredRun {
    int left; // device pixels, right exclusive
    int right;
};
using Coverage = RowRuns<CoveredRun>;

// Appends the runs of covered pixels in one row of an 8-bit mask, where 0 is uncovered; the
// row's first pixel is device column `left`. Ends no row.
void appendMaskRow(const std::uint8_t *pixels, int width, int left, Coverage &coverage);

// A square in device pixels, which need not fall on whole pixels.
struct DeviceSquare {
    double left = 0;
    double top = 0;
    double side = 0;
};

// The circle inscribed in a square: the pixels whose centres lie inside it.
Coverage circleCoverage(const DeviceSquare &box);
// Its outline, `width` device pixels wide: the pixels of the circle that do not lie in the
// circle `width` smaller all round.
Coverage ringCoverage(const DeviceSquare &box, double width);

} // namespace platform
