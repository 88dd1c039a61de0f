// SPDX-License-Identifier: MIT
#pragma once

// The one table of gestures (gestures.json), as the C++ drivers read it: the Qt backend's test
// and the Windows backend's under Wine. Each row's input is read into steps here, so that a
// driver only performs them; a phrase the table does not define fails the row.

#include "channel.h"
#include "regions.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace mixer::testing {

using Positions = std::array<int, 3>; // red, green, blue

// Where on a bar a pointer or finger acts.
enum class BarPart { UpArrow, TrackAbove, Thumb, TrackBelow, DownArrow };
enum class Button { Left, Middle, Right };
enum class Modifier { None, Shift, Control, Alt };
enum class Key { Up, Down, PageUp, PageDown, Home, End, Tab, BackTab };

// One step of a row's input.
struct Step {
    enum class Kind {
        Click,                    // part, button, modifier
        RightClickWhileLeftHolds, // part
        ClickDiscs,               // where all three overlap
        Key,                      // key
        TabTo,                    // bar
        Wheel,                    // notches (may be a part of one), oneEvent, fartherScroll
        Trackpad,                 // notches, in small precise events
        Drag,                     // position: pressed, moved, let go
        DragAndBack,              // position: moved there and back before it is let go
        PressAndDrag,             // position: moved there and held
        ReleaseThumb,
        HoldArrow,  // part, position: held until the bar stands there
        HoldTrack,  // part, position: held where the thumb stands there
        Tap,        // part
        FingerDrag, // position
    };
    Kind kind = Kind::Click;
    QString phrase; // as the table says it
    BarPart part = BarPart::Thumb;
    Button button = Button::Left;
    Modifier modifier = Modifier::None;
    Key key = Key::Down;
    ChannelIndex bar = Red;
    double notches = 0; // positive away from the user (wheel up)
    bool oneEvent = false;
    bool fartherScroll = false;
    int position = 0;
};

struct GestureRow {
    QString name;
    std::optional<ChannelIndex> bar; // where the row's pointer and finger steps act
    Positions start{10, 10, 10};
    std::vector<Step> input;
    Positions positions{};
    Levels levels{};
    std::array<QString, 3> captions;
    int changes = 0;
    std::vector<ChannelIndex> repainted;
    std::optional<ChannelIndex> focus;
    QMap<QString, QString> cannot; // backend: why it cannot run the row
    QString unreadable;            // a phrase no step reads as, or empty
};

// Every row of the table; fails the process on a table that cannot be read.
const std::vector<GestureRow> &gestureRows();

// Adds one Qt Test data row, column "row", for each row `backend` runs, and says which rows it
// is excused from and why. A row it is excused from without a reason fails the test.
void addGestureRows(const QString &backend);

} // namespace mixer::testing

Q_DECLARE_METATYPE(mixer::testing::GestureRow)
