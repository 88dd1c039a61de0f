// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <memory>

namespace platform::qt {

// Starts Qt on the desktop that DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names. Where there
// is none, none answers, or its display cannot show the mix's colours, the program says so in
// one sentence on standard error, instead of Qt's own lines or a blank window: then this returns
// null, or, where Qt gives up by itself, ends the program with exit status 1.
std::unique_ptr<QApplication> connectToDesktop(int &argumentCount, char **arguments);

} // namespace platform::qt
