// SPDX-License-Identifier: MIT
#include "label_control.h"

#include "readable_color.h"
#include "system_colors.h"
#include "text_fit.h"
#include "wide_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace toolkit::win32 {

LabelControl::LabelControl(const LabelProperties &properties, HWND parent, int id)
    : m_window(CreateWindowExW(0, L"STATIC", widen(properties.caption).c_str(),
                               WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent,
                               reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr))
    , m_describedCaption(properties.caption)
    , m_backColor(properties.backColor)
    , m_foreColor(properties.foreColor)
{
}

std::string LabelControl::Caption() const
{
    std::wstring text(std::size_t(GetWindowTextLengthW(m_window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(m_window, text.data(), int(text.size()))));
    return narrow(text);
}

void LabelControl::setCaption(std::string_view caption)
{
    SetWindowTextW(m_window, widen(caption).c_str());
    fitFont();
}

void LabelControl::setFont(const LOGFONTW &messageFont)
{
    m_desktopFont = messageFont;
    fitFont();
}

// Sized for the wider of the caption and the one the label was described with, so that the text
// keeps one size while the caption changes ("Red:10", "Red:9", ...). Sizes are pixel heights.
void LabelControl::fitFont()
{
    if (m_desktopFont.lfFaceName[0] == L'\0')
        return; // not placed yet
    const WindowDc dc(m_window);
    const auto measure = [&](double size) {
        LOGFONTW sized = m_desktopFont;
        sized.lfHeight = -LONG(std::lround(size));
        const GdiObject<HFONT> font(CreateFontIndirectW(&sized));
        const Selection select(dc.get(), font.get());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.get(), &metrics);
        LONG width = 0;
        for (const std::string &caption : {m_describedCaption, Caption()}) {
            const std::wstring text = widen(caption);
            SIZE extent{};
            GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &extent);
            width = std::max(width, extent.cx);
        }
        return TextExtent{double(width), double(metrics.tmHeight)};
    };
    RECT box{};
    GetClientRect(m_window, &box);
    const double desktopSize = std::abs(m_desktopFont.lfHeight);
    const double size =
        fittingFontSize(desktopSize, {double(box.right), double(box.bottom)}, measure);
    LOGFONTW fitted = m_desktopFont;
    fitted.lfHeight = -LONG(std::lround(size));
    GdiObject<HFONT> font(CreateFontIndirectW(&fitted));
    SendMessageW(m_window, WM_SETFONT, WPARAM(font.get()), TRUE);
    m_font = std::move(font);
}

// The caption's own colour where it reads on the back colour, else white or black: a desktop
// whose selection text is black would otherwise hide captions on a black label.
HBRUSH LabelControl::prepare(HDC dc) const
{
    const COLORREF back = toColorRef(m_backColor);
    const ColorValue fore =
        readableTextColor(toColorValue(toColorRef(m_foreColor)), toColorValue(back));
    SetTextColor(dc, toColorRef(fore));
    SetBkColor(dc, back);
    SetBkMode(dc, OPAQUE);
    m_backBrush.reset(CreateSolidBrush(back));
    return m_backBrush.get();
}

} // namespace toolkit::win32
