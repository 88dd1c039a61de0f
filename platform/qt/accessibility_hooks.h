// SPDX-License-Identifier: MIT
#pragma once

namespace platform::qt {

// What screen readers get beyond Qt's own: the form's controls in reading order
// (form_accessible.h), each scroll bar's own value and words (scroll_bar_accessible.h), one value
// change per change (value_announcements.h) and the words Qt's bridge cannot carry
// (atspi_additions.h). Qt's hooks for these are global: run() installs them once, before it
// builds a window; a test that builds windows of its own installs them the same way. Calls after
// the first do nothing.
void installAccessibilityHooks();

} // namespace platform::qt
