// SPDX-License-Identifier: MIT
#pragma once

// The mixer's three bars under Wine as a user works them and as the tests read them back: the
// program started with a listener that hears its value changes from another process, as a screen
// reader does; each step of the gesture table (tests/gestures) sent as real X input; and what the
// window then shows, read from its pixels (where each thumb stands, which bar is framed, the
// discs' levels) and from Windows (captions, accessible values, focus). At the prefix's 96 DPI.
//
// Every step is waited for until the window shows what it must do: the value changes heard, the
// thumbs, the discs and the frame. What that is comes from the table's words for the step (its
// "input" section), kept here as the bars' expected state, so that the next step aims where the
// thumb now stands; a step whose effect never shows fails where it was sent.

#include "gesture_table.h"
#include "regions.h"

#include <QList>
#include <QPoint>
#include <QStringList>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "accessibility_events.h"
#include "wine_window_fixture.h"

#include <array>
#include <optional>
#include <vector>

class BarGestures {
public:
    explicit BarGestures(WineWindowFixture &wine) : m_wine(wine) {}

    // Starts the program with a listener to its value changes, and waits until the window shows
    // all it shows as it opens: every bar at the top, red framed, the captions drawn.
    [[nodiscard]] bool start();
    // Stops listening; the program is the fixture's to end.
    void stop() { m_events.stop(); }

    // Sends one step to a bar (the one a pointer or the wheel acts on) as real input, and waits
    // until the window shows what it must do; false, with a warning of what it shows instead, if
    // it never does.
    [[nodiscard]] bool perform(mixer::ChannelIndex bar, const mixer::testing::Step &step);
    // Steps as the table's words "key KEY", "click PART" and "Tab to BAR" give them.
    static mixer::testing::Step key(mixer::testing::Key key);
    static mixer::testing::Step click(mixer::testing::BarPart part,
                                      mixer::testing::Button button = {});
    static mixer::testing::Step tabTo(mixer::ChannelIndex bar);

    // Where the steps have put the bars, and which has the focus.
    const mixer::testing::Positions &positions() const { return m_expected.positions; }
    mixer::ChannelIndex focused() const { return m_expected.focus; }

    // From now on, the value changes heard are counted afresh.
    void mark();
    // The value changes heard since the mark, by control id.
    QList<int> heard();
    // One key whose effect is known (a step down, or up from the bottom) to the focused bar, after
    // which every value change the steps since the mark should raise has been heard, and no other:
    // that nothing else moved, as much as it can be told. Empty if so, else what was heard.
    [[nodiscard]] QString nothingElseMoved();

    // Where a bar's thumb stands in a picture of the window, if it stands at one position.
    std::optional<int> thumbPosition(const Picture &picture, mixer::ChannelIndex bar) const;
    // The bars with the focus frame around them.
    static std::vector<mixer::ChannelIndex> framedBars(const Picture &picture);
    // The middle of a part of a bar whose thumb stands at a position (by default, where it is).
    QPoint pointOn(mixer::ChannelIndex bar, mixer::testing::BarPart part) const
    {
        return pointOn(bar, part, m_expected.positions[bar]);
    }
    QPoint pointOn(mixer::ChannelIndex bar, mixer::testing::BarPart part, int position) const;

    // What Windows says of the bars that differs from these positions and captions (each bar's
    // label and accessible value) and, where one is given, from this focused bar. Empty if none.
    QStringList shownDefects(const mixer::testing::Positions &positions,
                             const std::array<QString, 3> &captions,
                             std::optional<mixer::ChannelIndex> focus = std::nullopt) const;
    // The captions the labels show at some positions: "Red:10".
    static std::array<QString, 3> captionsAt(const mixer::testing::Positions &positions);

private:
    // The bars as the steps so far must have left them.
    struct Expected {
        mixer::testing::Positions positions{mixer::kTopPosition, mixer::kTopPosition,
                                            mixer::kTopPosition};
        mixer::ChannelIndex focus = mixer::Red;
        std::optional<int> heldThumb; // where the focused bar's thumb is held, not yet let go
        std::array<int, 3> changes{}; // the value changes each bar has raised since the mark
    };

    void send(mixer::ChannelIndex bar, const mixer::testing::Step &step);
    // The bar expected at a position, clamped to the range, with a value change if it moves.
    void expectMove(mixer::ChannelIndex bar, int to);
    [[nodiscard]] bool tabUntil(mixer::ChannelIndex bar);
    [[nodiscard]] bool wheel(mixer::ChannelIndex bar, const mixer::testing::Step &step);
    // Pressed there until the bar stands at a position, held while the probe reads its caption
    // there (the repeat goes on meanwhile, and must change nothing more), then let go.
    [[nodiscard]] bool holdUntil(mixer::ChannelIndex bar, QPoint at, int position);
    void moveAlong(QPoint from, QPoint to);
    int thumbTop(mixer::ChannelIndex bar, int position) const;
    // Waits until the window shows the expected state; says what it shows instead if it never
    // does. Thumbs are not read while a part of a bar is held down.
    [[nodiscard]] bool waitForExpected(bool readThumbs = true);
    QString expectedDefect(const Picture &picture, bool readThumbs);
    qsizetype expectedChanges() const;

    WineWindowFixture &m_wine;
    AccessibilityEvents m_events;
    Expected m_expected;
    qsizetype m_heardAtMark = 0;
    std::array<int, 3> m_barIds{};
    int m_arrowHeight = 0;
    int m_thumbHeight = 0;
    // The colours down the left edge of a bar's track, on even rows and odd: a dither, which a
    // thumb, however it is drawn (at rest, under the pointer, pressed), breaks.
    std::array<platform::ColorValue, 2> m_track{};
};
