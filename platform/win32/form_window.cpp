// SPDX-License-Identifier: MIT
#include "form_window.h"

#include "color_ref.h"
#include "focus_frame.h"
#include "form_layout.h"
#include "label_control.h"
#include "overloaded.h"
#include "scroll_bar_control.h"
#include "shape_item.h"
#include "tab_order.h"
#include "wide_text.h"

#include <windowsx.h>

#include <stdexcept>

namespace toolkit::win32 {
namespace {

constexpr wchar_t kClassName[] = L"AdditiveColorMixingForm";
// Nothing reacts to a new size, so the window keeps the size it was described with.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

void registerClass(HICON icon, HICON smallIcon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW; // replaced per window once it is built
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

bool intersects(const RECT &a, const RECT &b)
{
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

} // namespace

FormWindow::FormWindow(const FormModule &module, HICON icon, HICON smallIcon)
    : m_description(module.description)
    , m_accessible(shapesAnnotation())
{
    registerClass(icon, smallIcon);
    m_window = CreateWindowExW(0, kClassName, widen(m_description.caption).c_str(), kStyle,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_window)
        throw std::runtime_error("the window could not be created");
    SetWindowLongPtrW(m_window, GWLP_USERDATA, LONG_PTR(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, LONG_PTR(&FormWindow::windowProc));
    m_backBrush.reset(CreateSolidBrush(toColorRef(m_description.backColor)));

    // Windows are made in Tab order, which dialog navigation follows; the rest after them.
    const std::vector<const ControlDescription *> tabOrder = inTabOrder(m_description.controls);
    int id = 1;
    for (const ControlDescription *control : tabOrder)
        build(*control, id++);
    for (const ControlDescription &control : m_description.controls) {
        if (!control.tabIndex)
            build(control, id++);
    }
    m_code = module.createCode(*this);
    for (const ControlDescription &control : m_description.controls)
        link(control);
    layout(int(GetDpiForWindow(m_window)));
    for (const ControlDescription *control : tabOrder) {
        if (auto *bar = m_controls.getIf<ScrollBarControl>(control->name)) {
            m_focus = bar->handle();
            break;
        }
    }

    if (m_description.load)
        m_description.load(*m_code);
}

FormWindow::~FormWindow()
{
    if (IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

// The window's own name is its title; its description is what the shapes on it show together.
AccessibleAnnotation FormWindow::shapesAnnotation()
{
    AccessibleAnnotation annotation;
    annotation.description = [this]() -> std::optional<std::string> {
        const std::optional<ShapesDescription> shapes = m_code->describeShapes();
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

void FormWindow::build(const ControlDescription &control, int id)
{
    const ControlsByName::Control built = std::visit(
        Overloaded{
            [&](const ScrollBarProperties &properties) -> ControlsByName::Control {
                return m_scrollBars
                    .emplace_back(
                        std::make_unique<ScrollBarControl>(control, properties, m_window, id))
                    .get();
            },
            [&](const LabelProperties &properties) -> ControlsByName::Control {
                return m_labels
                    .emplace_back(std::make_unique<LabelControl>(properties, m_window, id))
                    .get();
            },
            [&](const ShapeProperties &properties) -> ControlsByName::Control {
                return m_shapes
                    .emplace_back(std::make_unique<ShapeItem>(
                        properties, control.bounds,
                        [this](const RECT &box) { InvalidateRect(m_window, &box, FALSE); }))
                    .get();
            },
        },
        control.properties);
    m_controls.add(control.name, built);
}

// Binds the control's events to the form's code and lets a scroll bar ask the code for words.
void FormWindow::link(const ControlDescription &control)
{
    auto *bar = m_controls.getIf<ScrollBarControl>(control.name);
    if (!bar)
        return;
    bar->setWords([this, name = control.name] { return m_code->describeControl(name); });
    bar->onFocusChange([this, window = bar->handle()] {
        const RECT frame = focusFrame(window);
        InvalidateRect(m_window, &frame, FALSE);
    });
    if (control.change) {
        bar->onChange([this, handler = control.change, window = bar->handle()] {
            handler(*m_code);
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
        });
    }
}

// Twips are physical: the window, every control, the discs and the font grow with the DPI.
void FormWindow::layout(int dpi)
{
    m_dpi = dpi;
    const PixelSize client = clientSize(m_description, dpi);
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, UINT(dpi));
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi));
    const std::vector<PixelRect> boxes = controlBoxes(m_description.controls, dpi);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ControlDescription &control = m_description.controls[i];
        const PixelRect &box = boxes[i];
        std::visit(Overloaded{
                       [&](ScrollBarControl *bar) {
                           MoveWindow(bar->handle(), box.x, box.y, box.width, box.height, TRUE);
                       },
                       [&](LabelControl *label) {
                           MoveWindow(label->handle(), box.x, box.y, box.width, box.height, TRUE);
                           label->setFont(metrics.lfMessageFont);
                       },
                       [&](ShapeItem *shape) { shape->place(dpi); },
                   },
                   m_controls.at(control.name));
    }
    InvalidateRect(m_window, nullptr, FALSE);
}

// The background, then every shape merged into it by OR, so that where discs overlap their
// colours add up. Drawn off-screen and shown at once: the picture never flickers through black.
void FormWindow::paint()
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_window, &paint);
    const RECT &area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        const MemoryDc memory(dc);
        const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
        const Selection selectBitmap(memory.get(), bitmap.get());
        SetViewportOrgEx(memory.get(), -area.left, -area.top, nullptr);
        FillRect(memory.get(), &area, m_backBrush.get());
        for (const auto &shape : m_shapes) {
            if (intersects(shape->box(), area))
                shape->paint(memory.get());
        }
        drawFocus(memory.get());
        BitBlt(dc, area.left, area.top, width, height, memory.get(), area.left, area.top, SRCCOPY);
    }
    EndPaint(m_window, &paint);
}

// The frame around the focused bar (focus_frame.h).
RECT FormWindow::focusFrame(HWND bar) const
{
    RECT box{};
    GetWindowRect(bar, &box);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT *>(&box), 2);
    const PixelRect frame =
        toolkit::focusFrame({box.left, box.top, box.right - box.left, box.bottom - box.top}, m_dpi);
    return {frame.x, frame.y, frame.x + frame.width, frame.y + frame.height};
}

void FormWindow::drawFocus(HDC dc) const
{
    const HWND focus = GetFocus();
    for (const auto &bar : m_scrollBars) {
        if (bar->handle() != focus)
            continue;
        const ColorValue color = focusFrameColor(toColorValue(toColorRef(kFocusFrameColor)),
                                                 toColorValue(toColorRef(m_description.backColor)));
        const GdiObject<HBRUSH> brush(CreateSolidBrush(toColorRef(color)));
        RECT frame = focusFrame(focus);
        for (int i = 0; i < focusFrameWidth(m_dpi); ++i) {
            FrameRect(dc, &frame, brush.get());
            InflateRect(&frame, -1, -1);
        }
    }
}

LRESULT FormWindow::colorLabel(HDC dc, HWND window)
{
    for (const auto &label : m_labels) {
        if (label->handle() == window)
            return LRESULT(label->prepare(dc));
    }
    return DefWindowProcW(m_window, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(window));
}

LRESULT CALLBACK FormWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? form->handle(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1; // WM_PAINT draws the background with the shapes
    case WM_CTLCOLORSTATIC: return colorLabel(HDC(wParam), HWND(lParam));
    case WM_VSCROLL:
        for (const auto &bar : m_scrollBars) {
            if (bar->handle() == HWND(lParam))
                bar->scroll(LOWORD(wParam));
        }
        return 0;
    case WM_MOUSEWHEEL:
        ScrollBarControl::wheelAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                                  GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_ACTIVATE:
        // Focus returns to the control that had it when the window was last active.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_focus = focus;
        } else if (m_focus) {
            SetFocus(m_focus);
        }
        return 0;
    case WM_SETFOCUS:
        if (m_focus)
            SetFocus(m_focus);
        return 0;
    case WM_DPICHANGED: {
        layout(HIWORD(wParam));
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_GETOBJECT:
        if (const LRESULT answer = m_accessible.answer(m_window, wParam, lParam))
            return answer;
        break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

VScrollBar &FormWindow::scrollBar(std::string_view name)
{
    return m_controls.get<ScrollBarControl>(name);
}

Label &FormWindow::label(std::string_view name)
{
    return m_controls.get<LabelControl>(name);
}

Shape &FormWindow::shape(std::string_view name)
{
    return m_controls.get<ShapeItem>(name);
}

} // namespace toolkit::win32
