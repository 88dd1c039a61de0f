// SPDX-License-Identifier: MIT
#include "accessibility_hooks.h"

#include "atspi_additions.h"
#include "form_accessible.h"
#include "scroll_bar_accessible.h"
#include "value_announcements.h"

#include <QAccessible>

namespace platform::qt {

void installAccessibilityHooks()
{
    // Later calls return here, so the factories and hooks are installed once however often this
    // runs.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&FormAccessible::create);
    QAccessible::installFactory(&ScrollBarAccessible::create);
    routeValueAnnouncements();
    // The attribute answers start only when a screen reader activates accessibility, or at once if
    // it is already active.
    atspi::answerObjectAttributes();
}

} // namespace platform::qt
