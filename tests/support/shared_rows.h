// SPDX-License-Identifier: MIT
#pragma once

// The tables that the window tests of every toolkit run, each working the window its own way.

#include "channel.h"
#include "color_schemes.h"

#include <QTest>

#include <iterator>

namespace mixer::testing {

// Columns "scheme" and "openedUnder": each colour scheme of kColorSchemes, set before the window
// opens (opened under itself) or while it is open under the table's scheme before it.
inline void addSchemeRows()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("openedUnder");
    const int count = int(std::size(kColorSchemes));
    for (int i = 0; i < count; ++i) {
        const int previous = (i + count - 1) % count;
        QTest::addRow("%s, set before the window opens", kColorSchemes[i].name) << i << i;
        QTest::addRow("%s, set while it is open under %s", kColorSchemes[i].name,
                      kColorSchemes[previous].name)
            << i << previous;
    }
}

} // namespace mixer::testing
