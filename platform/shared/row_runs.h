// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Runs of pixels along each row of a band of device rows, row after row in one array. A run is
// any type with `left` and `right` (exclusive) device columns; runs of a row are left to right.
template <class Run> class RowRuns {
public:
    RowRuns() = default;
    explicit RowRuns(int top) : m_top(top) {}

    // Rows are built from the top down: the runs of one row, then endRow().
    void append(const Run &run) { m_runs.push_back(run); }
    void endRow() { m_rowStarts.push_back(std::uint32_t(m_runs.size())); }

    int top() const { return m_top; }
    int bottom() const { return m_top + int(m_rowStarts.size()) - 1; } // exclusive

    std::span<const Run> row(int y) const
    {
        if (y < top() || y >= bottom())
            return {};
        const auto i = std::size_t(y - m_top);
        return std::span(m_runs).subspan(m_rowStarts[i], m_rowStarts[i + 1] - m_rowStarts[i]);
    }

private:
    int m_top = 0;
    std::vector<std::uint32_t> m_rowStarts{0}; // row top + i holds [starts[i], starts[i + 1])
    std::vector<Run> m_runs;
};

} // namespace platform
