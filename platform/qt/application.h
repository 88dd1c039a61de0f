// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit.h"

namespace platform::qt {

// platform::run on Qt: connects to the desktop, then shows the start-up form until it is closed.
int run(const FormModule &startup);

// Gives the running application its name, version and desktop entry.
void describeApplication();

// Gives the application's windows their icon. Reading its images is start-up work that no window
// needs in order to appear, so the program sets it once its window has painted.
void setWindowIcon();

} // namespace platform::qt
