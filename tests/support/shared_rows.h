// SPDX-License-Identifier: MIT
#pragma once

// The tables that the window tests of every toolkit run, each working the window its own way.

#include "channel.h"
#include "color_schemes.h"

#include <QList>
#include <QTest>

#include <iterator>

namespace mixer::testing {

// Tab and Shift+Tab pressed from the start, and the bar that then has focus. Tab goes from red
// to green to blue and round; Shift+Tab the other way.

// Columns "backwards" (one entry a key: Shift+Tab where true, Tab where false) and "focused".
inline void addTabRows()
{
    QTest::addColumn<QList<bool>>("backwards");
    QTest::addColumn<int>("focused");
    QTest::newRow("focus where it starts") << QList<bool>{} << int(Red);
    QTest::newRow("Tab") << QList<bool>{false} << int(Green);
    QTest::newRow("Tab, Tab") << QList<bool>{false, false} << int(Blue);
    QTest::newRow("Tab round to the first") << QList<bool>{false, false, false} << int(Red);
    QTest::newRow("Shift+Tab round to the last") << QList<bool>{true} << int(Blue);
    QTest::newRow("Shift+Tab twice") << QList<bool>{true, true} << int(Green);
    QTest::newRow("Tab round, then Shift+Tab twice")
        << QList<bool>{false, false, false, true, true} << int(Green);
}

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
