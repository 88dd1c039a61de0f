// SPDX-License-Identifier: MIT
#pragma once

#include "annotated_accessible.h"
#include "form_skeleton.h"
#include "merged_shape.h"
#include "toolkit.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::win32 {

class LabelControl;
class ScrollBarControl;

// A top-level window built from its description, as every backend's form is (form_skeleton.h),
// of Windows' own controls. It paints its own background and the shapes on it, lays everything
// out in twips at its monitor's DPI, follows the desktop's colours and font, and tells screen
// readers what the shapes show.
class FormWindow final : public FormSkeleton<ScrollBarControl, LabelControl, MergedShape> {
public:
    // Throws StartFailure, with nothing left behind, if Windows refuses any part of it.
    FormWindow(const FormModule &module, HICON icon, HICON smallIcon);
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;
    ~FormWindow();

    HWND handle() const { return m_window; }
    void show();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    ControlsByName::Control make(const ControlDescription &control) override;
    void beforeLoad() override;
    void focus(ScrollBarControl &bar) override;
    void destroy();
    AccessibleAnnotation shapesAnnotation();
    void shapeChanged(const PixelRect &box);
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

    HWND m_window = nullptr;
    int m_dpi = kDefaultDpi;
    int m_nextId = 1; // dialog navigation follows the order controls are made in
    std::vector<std::unique_ptr<ScrollBarControl>> m_scrollBars;
    std::vector<std::unique_ptr<LabelControl>> m_labels;
    std::vector<std::unique_ptr<MergedShape>> m_shapes;
    HWND m_focus = nullptr; // the control that had focus when the window was last active
    AccessibleSlot m_accessible;
};

} // namespace platform::win32
