// SPDX-License-Identifier: MIT
#pragma once

namespace toolkit {

// Gives the running application its name, version and desktop entry.
void describeApplication();

// Gives the application's windows their icon. Reading its images is start-up work that no window
// needs in order to appear, so the program sets it once its window has painted.
void setWindowIcon();

} // namespace toolkit
