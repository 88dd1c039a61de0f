// SPDX-License-Identifier: MIT
#include "form_window.h"

#include "color_ref.h"
#include "focus_frame.h"
#include "form_layout.h"
#include "gdi_object.h"
#include "label_control.h"
#include "overloaded.h"
#include "scroll_bar_control.h"
#include "shape_painting.h"
#include "start_failure.h"
#include "text_fit.h"
#include "wide_text.h"

#include <windowsx.h>

#include <limits>

namespace platform::win32 {
namespace {

constexpr wchar_t kClassName[] = L"AdditiveColorMixingForm";
// Nothing reacts to a new size, so the window keeps the size it was described with.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// A second form of the same program finds the class made by the first.
void registerClass(WNDPROC windowProc, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw StartFailure("Windows could not register its kind of window");
}

bool intersects(const RECT &a, const RECT &b)
{
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

} // namespace

FormWindow::FormWindow(const FormModule &module, HICON icon, HICON smallIcon)
    : FormSkeleton(module)
    , m_accessible(shapesAnnotation())
{
    registerClass(&FormWindow::windowProc, icon, smallIcon);
    // WM_NCCREATE hands the window to this object, so that every message reaches it.
    CreateWindowExW(0, kClassName, widen(description().caption).c_str(), kStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!m_window)
        throw StartFailure("Windows could not create its window");
    try {
        start();
    } catch (...) {
        destroy();
        throw;
    }
}

FormWindow::~FormWindow()
{
    destroy();
}

// The window goes before the controls' objects, which its children still reach while it goes;
// this object hears nothing more of it.
void FormWindow::destroy()
{
    if (!m_window)
        return;
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    m_window = nullptr;
}

// The window's own name is its title; its description is what the shapes on it show together.
AccessibleAnnotation FormWindow::shapesAnnotation()
{
    AccessibleAnnotation annotation;
    annotation.description = [this]() -> std::optional<std::string> {
        const std::optional<ShapesDescription> shapes = code().describeShapes();
        if (!shapes)
            return std::nullopt;
        return shapes->name + ": " + shapes->text;
    };
    return annotation;
}

void FormWindow::show()
{
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
    if (m_focus)
        SetFocus(m_focus);
}

FormWindow::ControlsByName::Control FormWindow::make(const ControlDescription &control)
{
    const int id = m_nextId++;
    return std::visit(
        Overloaded{
            [&](const ScrollBarProperties &properties) -> ControlsByName::Control {
                auto &bar = m_scrollBars.emplace_back(
                    std::make_unique<ScrollBarControl>(control, properties, m_window, id));
                bar->onFocusChange([this, window = bar->handle()] {
                    const RECT frame = focusFrame(window);
                    InvalidateRect(m_window, &frame, FALSE);
                });
                return bar.get();
            },
            [&](const LabelProperties &properties) -> ControlsByName::Control {
                return m_labels
                    .emplace_back(std::make_unique<LabelControl>(properties, m_window, id))
                    .get();
            },
            [&](const ShapeProperties &properties) -> ControlsByName::Control {
                // Placed by layout(), at the window's DPI.
                return m_shapes
                    .emplace_back(std::make_unique<MergedShape>(
                        properties, PixelRect{},
                        [this](const PixelRect &box) { shapeChanged(box); }))
                    .get();
            },
        },
        control.properties);
}

void FormWindow::beforeLoad()
{
    layout(int(GetDpiForWindow(m_window)));
}

void FormWindow::focus(ScrollBarControl &bar)
{
    m_focus = bar.handle();
}

// A new fill colour: the shape's box is drawn again, and screen readers hear that the window's
// description of the picture has changed.
void FormWindow::shapeChanged(const PixelRect &box)
{
    const RECT rect{box.x, box.y, box.x + box.width, box.y + box.height};
    InvalidateRect(m_window, &rect, FALSE);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
}

// Twips are physical: the window, every control, the discs and the font grow with the DPI. What
// is drawn again is the caller's to say.
void FormWindow::layout(int dpi)
{
    m_dpi = dpi;
    const PixelSize client = clientSize(description(), dpi);
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, UINT(dpi));
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi));
    const std::vector<PixelRect> boxes = controlBoxes(description().controls, dpi);
    bool newFont = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ControlDescription &control = description().controls[i];
        const PixelRect &box = boxes[i];
        std::visit(Overloaded{
                       [&](ScrollBarControl *bar) {
                           MoveWindow(bar->handle(), box.x, box.y, box.width, box.height, TRUE);
                       },
                       [&](LabelControl *label) {
                           MoveWindow(label->handle(), box.x, box.y, box.width, box.height, TRUE);
                           newFont = label->setFont(metrics.lfMessageFont) || newFont;
                       },
                       [&](MergedShape *shape) { shape->place(box); },
                   },
                   controls().at(control.name));
    }
    // The labels' captions in one size, fitted to every caption each can show.
    if (newFont) {
        fitCaptionRow(std::numeric_limits<double>::infinity(), m_labels,
                      [](LabelControl &label, double pixels) { return label.fitCaptions(pixels); });
        for (const auto &label : m_labels)
            label->showFitted();
    }
}

// Drawn off-screen and shown at once, so that the picture never flickers through black; straight
// on the screen where Windows has no room for the picture off it.
void FormWindow::onPaint()
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_window, &paint);
    const RECT &area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        const MemoryDc memory(dc);
        const GdiObject<HBITMAP> bitmap(memory.get() ? CreateCompatibleBitmap(dc, width, height)
                                                     : nullptr);
        if (bitmap.get()) {
            const Selection selectBitmap(memory.get(), bitmap.get());
            SetViewportOrgEx(memory.get(), -area.left, -area.top, nullptr);
            drawPicture(memory.get(), area);
            BitBlt(dc, area.left, area.top, width, height, memory.get(), area.left, area.top,
                   SRCCOPY);
        } else {
            drawPicture(dc, area);
        }
    }
    EndPaint(m_window, &paint);
}

// The background, then every shape merged into it by OR, so that where discs overlap their
// colours add up, then the focus frame.
void FormWindow::drawPicture(HDC dc, const RECT &area) const
{
    FillRect(dc, &area, dcBrush(dc, toColorRef(description().backColor)));
    for (const auto &shape : m_shapes) {
        if (intersects(boxOf(*shape), area))
            paintShape(dc, *shape);
    }
    drawFocus(dc);
}

// The frame around the focused bar (focus_frame.h).
RECT FormWindow::focusFrame(HWND bar) const
{
    RECT box{};
    GetWindowRect(bar, &box);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT *>(&box), 2);
    const PixelRect frame = platform::focusFrame(
        {box.left, box.top, box.right - box.left, box.bottom - box.top}, m_dpi);
    return {frame.x, frame.y, frame.x + frame.width, frame.y + frame.height};
}

void FormWindow::drawFocus(HDC dc) const
{
    const HWND focus = GetFocus();
    for (const auto &bar : m_scrollBars) {
        if (bar->handle() != focus)
            continue;
        const ColorValue color = focusFrameColor(toColorValue(toColorRef(kFocusFrameColor)),
                                                 toColorValue(toColorRef(description().backColor)));
        const HBRUSH brush = dcBrush(dc, toColorRef(color));
        RECT frame = focusFrame(focus);
        for (int i = 0; i < focusFrameWidth(m_dpi); ++i) {
            FrameRect(dc, &frame, brush);
            InflateRect(&frame, -1, -1);
        }
    }
}

LRESULT FormWindow::onCtlColorStatic(HDC dc, HWND label)
{
    for (const auto &control : m_labels) {
        if (control->handle() == label)
            return LRESULT(control->prepare(dc));
    }
    return DefWindowProcW(m_window, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(label));
}

void FormWindow::onVScroll(HWND bar, int request)
{
    for (const auto &control : m_scrollBars) {
        if (control->handle() == bar)
            control->scroll(request);
    }
}

// Focus returns to the control that had it when the window was last active.
void FormWindow::onActivate(bool active)
{
    if (!active) {
        const HWND focus = GetFocus();
        if (focus && IsChild(m_window, focus))
            m_focus = focus;
    } else if (m_focus) {
        SetFocus(m_focus);
    }
}

// The shapes grow or shrink where they are drawn, which Windows does not know to draw again.
void FormWindow::onDpiChanged(int dpi, const RECT &suggested)
{
    layout(dpi);
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_window, nullptr, FALSE);
}

// A new colour scheme (WM_SYSCOLORCHANGE) or desktop font or metrics (WM_SETTINGCHANGE): the
// background, outlines, focus frame and captions are drawn in system colours, looked up as they
// are drawn, and the captions in the desktop's message font, fitted to their boxes; all are
// drawn again at once. Windows tells only top-level windows, so the controls hear it from here.
void FormWindow::onDesktopChange(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const auto &bar : m_scrollBars)
        SendMessageW(bar->handle(), message, wParam, lParam);
    for (const auto &label : m_labels)
        SendMessageW(label->handle(), message, wParam, lParam);
    if (message == WM_SETTINGCHANGE)
        layout(m_dpi);
    RedrawWindow(m_window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT CALLBACK FormWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form = static_cast<FormWindow *>(
            reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(form));
    }
    auto *form = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? form->handle(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: onPaint(); return 0;
    case WM_ERASEBKGND: return 1; // WM_PAINT draws the background with the shapes
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(HDC(wParam), HWND(lParam));
    case WM_VSCROLL: onVScroll(HWND(lParam), LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL:
        ScrollBarControl::wheelAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                                  GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_ACTIVATE: onActivate(LOWORD(wParam) != WA_INACTIVE); return 0;
    case WM_SETFOCUS:
        if (m_focus)
            SetFocus(m_focus);
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: onDesktopChange(message, wParam, lParam); return 0;
    case WM_GETOBJECT:
        if (const LRESULT answer = m_accessible.answer(m_window, wParam, lParam))
            return answer;
        break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_NCDESTROY: {
        // Closed by the user: the window is gone, and with it this object's hold on it.
        const HWND window = m_window;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default: break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

} // namespace platform::win32
