// SPDX-License-Identifier: MIT
#pragma once

namespace platform::qt {

// From now on, every accessibility update of the program passes through here on its way to the
// platform's bridge, so that a screen reader hears each change of a scroll bar exactly once:
// - a value change goes out once, carrying the value the bar's label shows (Qt sends its own
//   with its internal top-down step);
// - Orca 43 keeps one last spoken number for all the controls of a program and drops a value
//   change that repeats it, even on another control, so when the focused bar reaches the number
//   spoken last, its words are announced instead. Like Orca, this forgets the number when a
//   window is activated or deactivated.
void routeValueAnnouncements();

} // namespace platform::qt
