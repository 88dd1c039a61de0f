// SPDX-License-Identifier: MIT
#pragma once

#include "annotated_accessible.h"
#include "controls.h"
#include "form_description.h"
#include "scroll_input.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

namespace platform::win32 {

// A native vertical scroll bar whose value runs from Min at the top to Max at the bottom, in
// either order: the native bar counts steps from the top and the value follows (scroll_range.h).
// What its messages do to the value is the shared rule's (scroll_input.h).
// Screen readers hear it by its accessible name, with the value a label shows for it.
class ScrollBarControl final : public VScrollBar {
public:
    // Throws StartFailure if Windows cannot make it.
    ScrollBarControl(const ControlDescription &description, const ScrollBarProperties &properties,
                     HWND parent, int id);
    ScrollBarControl(const ScrollBarControl &) = delete;
    ScrollBarControl &operator=(const ScrollBarControl &) = delete;
    ~ScrollBarControl();

    std::int16_t Value() const override { return m_input.value(); }
    HWND handle() const { return m_window; }

    // Raised after the user changed the value.
    void onChange(std::function<void()> change) { m_change = std::move(change); }
    // Raised when the bar gains or loses the keyboard focus.
    void onFocusChange(std::function<void()> focusChange)
    {
        m_focusChange = std::move(focusChange);
    }
    // Where the words for a screen reader come from: the code behind the form.
    void setWords(std::function<std::optional<ControlWords>()> source)
    {
        m_words = std::move(source);
    }

    // The form passes on the bar's WM_VSCROLL. Arrows, track clicks, keys and the end of a thumb
    // drag move the value; positions passed while the thumb is dragged do not.
    void scroll(int request);
    // Wheel rotation, in WHEEL_DELTA units, positive away from the user: one notch, one step,
    // thumb up for wheel up. The wheel works the bar under the pointer, wherever the focus is;
    // false if there is none there.
    static bool wheelAt(POINT screen, int delta);

private:
    // The object of a bar that windowProc serves.
    static ScrollBarControl &of(HWND window);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void clickWithAnyButton(POINT point);
    // Shows the thumb where the rule has it, and raises Change if it says so.
    void show(bool changed);
    AccessibleAnnotation annotation(std::string_view name);

    HWND m_window;
    WNDPROC m_nativeProc = nullptr;
    ScrollInput m_input;
    std::function<void()> m_change;
    std::function<void()> m_focusChange;
    std::function<std::optional<ControlWords>()> m_words;
    AccessibleSlot m_accessible;
};

} // namespace platform::win32
