// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace platform::qt {

// The look of the scroll bars, the same on every desktop: Fusion, since some desktop styles hide
// the arrow buttons or make scroll bars transient, and both arrows must always show. A style may
// also make a left click on the track jump the thumb to the pointer; here every click on the
// track moves the bar by one step.
class ScrollBarStyle final : public QProxyStyle {
    Q_OBJECT

public:
    ScrollBarStyle();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace platform::qt
