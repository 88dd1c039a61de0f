// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "scroll_input.h"

#include <QScrollBar>

#include <functional>
#include <optional>

namespace platform::qt {

// A vertical scroll bar whose value runs from Min at the top to Max at the bottom, in either
// order. Qt's own bar finds the part a click lands on, repeats while it is held, reads the keys
// and draws; what each of those does to the value is the shared rule's (scroll_input.h), and the
// bar shows Qt's steps from the top as that rule places them (scroll_range.h).
class ScrollBarWidget final : public QScrollBar, public VScrollBar {
    Q_OBJECT

public:
    ScrollBarWidget(const ScrollBarProperties &properties, QWidget *parent);

    std::int16_t Value() const override;
    const ScrollRange &range() const { return m_input.range(); }
    // Moves the bar as assistive technology asks, raising Change if the value changes; clamped
    // to the range.
    void setValueAsUser(std::int16_t value);
    // Raised after the user changed the value (the change signal).
    void onChange(std::function<void()> handler);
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
    void act(int action);
    // Shows the value and thumb where the rule has them, and raises Change if it says so.
    void show(bool changed);

    ScrollInput m_input;
    std::function<std::optional<ControlWords>()> m_words;
};

} // namespace platform::qt
