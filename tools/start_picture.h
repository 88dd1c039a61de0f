// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The mixer window as it looks at start, drawn offscreen by the program's own code. Needs a
// QApplication on the offscreen platform.
QImage startPicture();
