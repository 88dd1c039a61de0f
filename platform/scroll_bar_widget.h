// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"

#include <QScrollBar>

namespace toolkit {

// A vertical scroll bar whose value runs from Min at the top to Max at the bottom, in either
// order. Qt's own range always grows downwards, so the bar keeps Qt's steps 0..|Max - Min| from
// the top and maps them to values: the arrows, track, keys and wheel then move the thumb the way
// Qt moves any vertical scroll bar, and the value follows the thumb.
class ScrollBarWidget final : public QScrollBar, public VScrollBar {
    Q_OBJECT

public:
    ScrollBarWidget(const ScrollBarProperties &properties, QWidget *parent);

    std::int16_t Value() const override;
    std::int16_t Min() const { return m_min; }
    std::int16_t Max() const { return m_max; }
    // Moves the bar as a user would, raising Change if the value changes; clamped to the range.
    void setValueAsUser(std::int16_t value);

signals:
    // The user changed the value: an arrow or track click, a key, a wheel notch or the end of a
    // thumb drag. Positions passed during a drag and values set by the program raise nothing.
    void change();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    int stepOf(std::int16_t value) const;
    // +1 where the value grows downwards, as Qt's steps do; -1 where it grows upwards.
    int direction() const { return m_max >= m_min ? 1 : -1; }
    void drawFocus();

    std::int16_t m_min;
    std::int16_t m_max;
    int m_wheelRemainder = 0; // angle delta short of a whole notch, from high-resolution wheels
};

} // namespace toolkit
