// SPDX-License-Identifier: MIT
#pragma once

// Tab and Shift+Tab pressed from the start, and the bar that then has focus: one table for the
// window tests of every toolkit, each pressing the keys its own way. Tab goes from red to green
// to blue and round; Shift+Tab the other way.

#include "channel.h"

#include <QList>
#include <QTest>

namespace mixer::testing {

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

} // namespace mixer::testing
