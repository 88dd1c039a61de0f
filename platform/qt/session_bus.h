// SPDX-License-Identifier: MIT
#pragma once

namespace platform::qt {

// Where the desktop runs no D-Bus session bus (an ssh -X session, a kiosk), D-Bus would start
// one of its own on the X display the first time Qt asks for the bus: a dbus-launch and a
// dbus-daemon that outlive the program, and a file under ~/.dbus. Called before Qt starts, this
// tells D-Bus there is no session bus instead. Where there is one, nothing changes, and screen
// readers reach the program over it as before.
void stayOffAbsentSessionBus();

} // namespace platform::qt
