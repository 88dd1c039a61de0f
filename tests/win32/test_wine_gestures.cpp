// SPDX-License-Identifier: MIT
// The table of gestures (tests/gestures/gestures.json) on the Windows program under Wine, on a
// private X server: every row's input as real X input (XTest's pointer, buttons, wheel notches
// and keys, which Wine takes as a user's), then what a user sees (where each thumb stands, read
// from the bars' pixels; every pixel of the picture at the row's levels; the framed bar) and what
// Windows tells (each label's caption, each bar's accessible value, the focused control), and
// what a screen reader hears: exactly one value change for each Change of the row, heard from
// another process, and none else. That nothing else happened is proven by one key more whose
// effect is known, which must then be the only change heard.
//
// One program runs row after row, each row starting from the window as it opens: after a row,
// Tab and Home put every bar back at the top and the focus back on red, and the next row starts
// only when the window shows, pixel for pixel, what it showed as it opened (the bars' own
// drawing apart, where Wine keeps a thumb drawn as it was last under the pointer), every thumb is
// at the top and the frame round red. After a row that failed, a new program starts instead.
// Starting the program and its listener for every row costs more than the rows themselves.
//
// The "repainted" column is not checked here: Wine draws all of a window's controls into one
// surface and copies to X only the bounding rectangle of whatever was drawn since its last copy,
// so from outside the program a bar's thumb, its label and its disc drawn again show as one
// rectangle that already covers parts of the other discs; what the program asked to be drawn
// again cannot be told from it. The Qt driver checks the column.

#include "gesture_table.h"
#include "regions.h"
#include "wait_for.h"

#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "bar_gestures.h"
#include "wine_window_fixture.h"

#include <algorithm>
#include <array>

using namespace mixer;
using namespace mixer::testing;
using platform::PixelRect;

class WineGesturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void gestures_data();
    void gestures();

private:
    [[nodiscard]] bool openedWindow();
    [[nodiscard]] bool reachStart(const Positions &start);
    QString differenceFromOpening(const Picture &picture) const;

    WineWindowFixture m_wine;
    BarGestures m_bars{m_wine};
    Picture m_opening;      // the window as the running program opened it
    bool m_running = false; // a program that the rows so far have left as they should
};

void WineGesturesTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kProgram),
             "build the Windows program first: scripts/build --windows");
    QVERIFY2(m_wine.start(QStringLiteral("1024x768x24")), qPrintable(m_wine.error()));
}

void WineGesturesTest::cleanup()
{
    if (!QTest::currentTestFailed())
        return;
    m_running = false;
    m_bars.stop();
    QVERIFY2(m_wine.endProgram(), "the program's window outlived it");
}

void WineGesturesTest::gestures_data()
{
    addGestureRows(QStringLiteral("win32"));
}

void WineGesturesTest::gestures()
{
    QFETCH(GestureRow, row);
    QVERIFY2(row.unreadable.isEmpty(), qPrintable("the table's phrase " + row.unreadable));
    QVERIFY2(openedWindow(), "the window as it opens");
    QVERIFY2(reachStart(row.start), "keys reach the row's start");

    m_bars.mark();
    for (const Step &step : row.input)
        QVERIFY2(m_bars.perform(row.bar.value_or(Red), step), qPrintable(step.phrase));

    const Picture picture = m_wine.grab();
    for (const ChannelIndex c : {Red, Green, Blue})
        QCOMPARE(m_bars.thumbPosition(picture, c), std::optional(row.positions[c]));
    QCOMPARE(m_wine.pictureDifferences(row.levels), QStringList());
    if (row.focus)
        QCOMPARE(BarGestures::framedBars(picture), std::vector<ChannelIndex>{*row.focus});
    QCOMPARE(m_bars.shownDefects(row.positions, row.captions, row.focus), QStringList());
    QCOMPARE(m_bars.heard().size(), row.changes);
    QCOMPARE(m_bars.nothingElseMoved(), QString());
}

// The program as it opens: the one the rows before left, put back by keys, or a new one.
bool WineGesturesTest::openedWindow()
{
    if (!m_running) {
        if (!m_bars.start())
            return false;
        m_opening = m_wine.grab();
        m_running = true;
        return true;
    }
    for (const ChannelIndex c : {Red, Green, Blue}) {
        if (m_bars.positions()[c] != kTopPosition &&
            (!m_bars.perform(c, BarGestures::tabTo(c)) ||
             !m_bars.perform(c, BarGestures::key(Key::Home))))
            return false;
    }
    if (!m_bars.perform(Red, BarGestures::tabTo(Red)))
        return false;
    // The pointer where a new program's would rest.
    m_wine.moveTo(m_opening.width() - 5, m_opening.height() - 5);
    QString difference;
    if (waitFor([&] {
            difference = differenceFromOpening(m_wine.grab());
            return difference.isEmpty();
        }))
        return true;
    qWarning().noquote() << "the window differs from how it opened:" << difference;
    return false;
}

// The first pixel outside the bars that differs from the window as it opened, if any.
QString WineGesturesTest::differenceFromOpening(const Picture &picture) const
{
    if (picture.isNull() || picture.width() != m_opening.width() ||
        picture.height() != m_opening.height())
        return QStringLiteral("no picture of the window's size");
    std::array<PixelRect, 3> bars;
    for (const ChannelIndex c : {Red, Green, Blue})
        bars[c] = controlBox(kChannels[c].slider);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool onBar = std::ranges::any_of(bars, [&](const PixelRect &bar) {
                return x >= bar.x && x < bar.x + bar.width && y >= bar.y && y < bar.y + bar.height;
            });
            if (!onBar && picture.at(x, y) != m_opening.at(x, y))
                return QStringLiteral("(%1, %2) shows %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(picture.at(x, y).bits, 6, 16, QLatin1Char('0'))
                    .arg(m_opening.at(x, y).bits, 6, 16, QLatin1Char('0'));
        }
    }
    return {};
}

// Each bar moved to its start with keys, then the focus back on red, as the window opens.
bool WineGesturesTest::reachStart(const Positions &start)
{
    for (const ChannelIndex c : {Red, Green, Blue}) {
        if (start[c] == m_bars.positions()[c])
            continue;
        if (!m_bars.perform(c, BarGestures::tabTo(c)))
            return false;
        // Down from the top, or up from the bottom, whichever is fewer keys.
        if (start[c] < kTopPosition / 2 && !m_bars.perform(c, BarGestures::key(Key::End)))
            return false;
        while (m_bars.positions()[c] != start[c]) {
            const Key towards = m_bars.positions()[c] < start[c] ? Key::Up : Key::Down;
            if (!m_bars.perform(c, BarGestures::key(towards)))
                return false;
        }
    }
    return m_bars.perform(Red, BarGestures::tabTo(Red));
}

QTEST_GUILESS_MAIN(WineGesturesTest)
#include "test_wine_gestures.moc"
