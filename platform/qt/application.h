// SPDX-License-Identifier: MIT
#pragma once

namespace toolkit {

// Gives the running application its name, version, desktop entry and window icon.
void describeApplication();

} // namespace toolkit
