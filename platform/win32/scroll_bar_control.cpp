// SPDX-License-Identifier: MIT
#include "scroll_bar_control.h"

#include "start_failure.h"

#include <windowsx.h>

#include <string>

namespace platform::win32 {
namespace {

// Buttons pressed together count once: the bar heeds the first, and a press while another button
// is down does nothing (the native bar would track a left press made while the right holds, and
// pass a right press made while it tracks the left one on to us).
bool anotherButtonDown(WPARAM ownButton, WPARAM keys)
{
    return (keys & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON) & ~ownButton) != 0;
}

} // namespace

ScrollBarControl::ScrollBarControl(const ControlDescription &description,
                                   const ScrollBarProperties &properties, HWND parent, int id)
    : m_window(
          created(CreateWindowExW(0, L"SCROLLBAR", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_VERT, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr),
                  "Windows could not create its scroll bars"))
    , m_input(properties)
    , m_accessible(annotation(description.accessibleName))
{
    SCROLLINFO info{.cbSize = sizeof info,
                    .fMask = SIF_RANGE | SIF_POS | SIF_PAGE,
                    .nMin = 0,
                    .nMax = m_input.range().lastStep(),
                    .nPage = 0,
                    .nPos = m_input.step(),
                    .nTrackPos = 0};
    SetScrollInfo(m_window, SB_CTL, &info, FALSE);
    // The native bar handles the mouse and keys; we add the other buttons, the wheel and screen
    // readers.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, LONG_PTR(this));
    m_nativeProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_window, GWLP_WNDPROC, LONG_PTR(&ScrollBarControl::windowProc)));
}

ScrollBarControl::~ScrollBarControl()
{
    if (IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_WNDPROC, LONG_PTR(m_nativeProc));
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    }
}

// A screen reader hears the bar's name ("Red") and the value its label shows, not the native
// step; the description tells what that value does to the picture.
AccessibleAnnotation ScrollBarControl::annotation(std::string_view name)
{
    AccessibleAnnotation annotation;
    if (!name.empty())
        annotation.name = [name = std::string(name)] { return std::optional(name); };
    annotation.value = [this] { return std::optional(std::to_string(Value())); };
    annotation.description = [this]() -> std::optional<std::string> {
        const std::optional<ControlWords> words = m_words ? m_words() : std::nullopt;
        if (!words)
            return std::nullopt;
        return words->value + " " + words->description;
    };
    annotation.role = ROLE_SYSTEM_SCROLLBAR;
    return annotation;
}

void ScrollBarControl::scroll(int request)
{
    switch (request) {
    case SB_LINEUP: show(m_input.request(ScrollRequest::LineUp)); break;
    case SB_PAGEUP: show(m_input.request(ScrollRequest::PageUp)); break;
    case SB_LINEDOWN: show(m_input.request(ScrollRequest::LineDown)); break;
    case SB_PAGEDOWN: show(m_input.request(ScrollRequest::PageDown)); break;
    case SB_TOP: show(m_input.request(ScrollRequest::Top)); break;
    case SB_BOTTOM: show(m_input.request(ScrollRequest::Bottom)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 16-bit position in the message may be cut short; the bar knows the whole one.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(m_window, SB_CTL, &info);
        if (!m_input.dragging())
            m_input.grabThumb();
        // While tracking, the native bar draws its thumb itself.
        m_input.dragThumb(info.nTrackPos);
        if (request == SB_THUMBPOSITION)
            show(m_input.dropThumb());
        break;
    }
    default: break;
    }
}

bool ScrollBarControl::wheelAt(POINT screen, int delta)
{
    const HWND window = WindowFromPoint(screen);
    // Another copy of the program has bars with the same window procedure, whose objects live in
    // its own memory: only this process's bars are ours to read.
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process) ||
        process != GetCurrentProcessId() ||
        GetWindowLongPtrW(window, GWLP_WNDPROC) != LONG_PTR(&windowProc))
        return false;
    ScrollBarControl &bar = of(window);
    bar.show(bar.m_input.wheel(delta));
    return true;
}

void ScrollBarControl::show(bool changed)
{
    SetScrollPos(m_window, SB_CTL, m_input.thumb(), TRUE);
    if (!changed)
        return;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
    if (m_change)
        m_change();
}

// Every click on an arrow or the track moves the bar one step, with any button, as it does on
// every desktop the program runs on; the native bar answers only the left one. The other
// buttons open no menu here: a click is a step. Any click gives the bar the focus, as the left
// one does.
void ScrollBarControl::clickWithAnyButton(POINT point)
{
    SetFocus(m_window);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(m_window, OBJID_CLIENT, &info))
        return;
    ClientToScreen(m_window, &point);
    const int y = point.y - info.rcScrollBar.top; // thumb positions count from the bar's top
    if (y >= info.xyThumbTop && y < info.xyThumbBottom)
        return; // on the thumb
    // The arrows step by a line and the track by a page, up above the thumb and down below it.
    const bool arrow = y < info.dxyLineButton ||
                       y >= info.rcScrollBar.bottom - info.rcScrollBar.top - info.dxyLineButton;
    const bool up = y < info.xyThumbTop;
    show(m_input.request(arrow ? (up ? ScrollRequest::LineUp : ScrollRequest::LineDown)
                               : (up ? ScrollRequest::PageUp : ScrollRequest::PageDown)));
}

// The object is set before windowProc is put in and cleared only after it is taken out, so a bar
// that windowProc serves always has one.
ScrollBarControl &ScrollBarControl::of(HWND window)
{
    return *reinterpret_cast<ScrollBarControl *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK ScrollBarControl::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam)
{
    return of(window).handle(message, wParam, lParam);
}

LRESULT ScrollBarControl::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEWHEEL:
        wheelAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (anotherButtonDown(MK_LBUTTON, wParam))
            return 0;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
        if (!anotherButtonDown(right ? MK_RBUTTON : MK_MBUTTON, wParam))
            clickWithAnyButton({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return 0;
    case WM_GETOBJECT:
        if (const LRESULT answer = m_accessible.answer(m_window, wParam, lParam))
            return answer;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (m_focusChange)
            m_focusChange();
        break;
    default: break;
    }
    return CallWindowProcW(m_nativeProc, m_window, message, wParam, lParam);
}

} // namespace platform::win32
