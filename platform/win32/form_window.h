// SPDX-License-Identifier: MIT
#pragma once

#include "annotated_accessible.h"
#include "controls.h"
#include "named_controls.h"
#include "toolkit.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::win32 {

class LabelControl;
class ScrollBarControl;
class ShapeItem;

// A top-level window built from its description: it creates the controls and the code behind
// them, binds their events and raises Load. It paints its own background and the shapes on it,
// lays everything out in twips at its monitor's DPI, follows the desktop's colours and font, and
// tells screen readers what the shapes show.
class FormWindow final : public Controls {
public:
    // Throws StartFailure, with nothing left behind, if Windows refuses any part of it.
    FormWindow(const FormModule &module, HICON icon, HICON smallIcon);
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;
    ~FormWindow();

    HWND handle() const { return m_window; }
    void show();

    VScrollBar &scrollBar(std::string_view name) override;
    Label &label(std::string_view name) override;
    Shape &shape(std::string_view name) override;

private:
    using ControlsByName = NamedControls<ScrollBarControl, LabelControl, ShapeItem>;

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void buildControls(const FormModule &module);
    void destroy();
    AccessibleAnnotation shapesAnnotation();
    void build(const ControlDescription &control, int id);
    void link(const ControlDescription &control);
    void layout(int dpi);

    void onPaint();
    void onVScroll(HWND bar, int request);
    void onActivate(bool active);
    void onDpiChanged(int dpi, const RECT &suggested);
    void onDesktopChange(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onCtlColorStatic(HDC dc, HWND label);

    void drawPicture(HDC dc, const RECT &area) const;
    RECT focusFrame(HWND bar) const;
    void drawFocus(HDC dc) const;

    const FormDescription &m_description;
    HWND m_window = nullptr;
    int m_dpi = kDefaultDpi;
    std::vector<std::unique_ptr<ScrollBarControl>> m_scrollBars;
    std::vector<std::unique_ptr<LabelControl>> m_labels;
    std::vector<std::unique_ptr<ShapeItem>> m_shapes;
    ControlsByName m_controls;
    std::unique_ptr<FormCode> m_code;
    HWND m_focus = nullptr; // the control that had focus when the window was last active
    AccessibleSlot m_accessible;
};

} // namespace platform::win32
