// SPDX-License-Identifier: MIT
#pragma once

#include "change_filter.h"
#include "controls.h"
#include "form_description.h"
#include "scroll_range.h"
#include "wheel_notches.h"

#include <QScrollBar>

#include <functional>
#include <optional>

namespace platform::qt {

// A vertical scroll bar whose value runs from Min at the top to Max at the bottom, in either
// order. Qt's own range always grows downwards, so the bar keeps Qt's steps from the top and
// maps them to values (see scroll_range.h).
class ScrollBarWidget final : public QScrollBar, public VScrollBar {
    Q_OBJECT

public:
    ScrollBarWidget(const ScrollBarProperties &properties, QWidget *parent);

    std::int16_t Value() const override;
    const ScrollRange &range() const { return m_range; }
    // Moves the bar as a user would, raising Change if the value changes; clamped to the range.
    void setValueAsUser(std::int16_t value);
    // Where the words for a screen reader come from: the code behind the form.
    void setWords(std::function<std::optional<ControlWords>()> source);
    std::optional<ControlWords> words() const;

signals:
    // The bar gained or lost the keyboard focus.
    void focusChanged();
    // The user changed the value: an arrow or track click, a key, a wheel notch or the end of a
    // thumb drag. Positions passed during a drag and values set by the program raise nothing.
    void change();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void raiseChangeIfChanged();

    ScrollRange m_range;
    ChangeFilter m_changes;
    WheelNotches m_wheel;
    std::function<std::optional<ControlWords>()> m_words;
};

} // namespace platform::qt
