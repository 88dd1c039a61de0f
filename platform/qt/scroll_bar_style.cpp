// SPDX-License-Identifier: MIT
#include "scroll_bar_style.h"

namespace platform::qt {

// The bars draw in Fusion whatever the desktop's style, with only the hint below changed.
ScrollBarStyle::ScrollBarStyle() : QProxyStyle(QStringLiteral("Fusion"))
{
}

int ScrollBarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    // Returning 0 means a left click on the groove steps a page toward the click rather than
    // jumping the slider there.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace platform::qt
