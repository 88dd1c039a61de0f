// SPDX-License-Identifier: MIT
#include "label_control.h"

#include "color_ref.h"
#include "readable_color.h"
#include "start_failure.h"
#include "text_fit.h"
#include "wide_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace platform::win32 {
namespace {

// What `measure(dc, metrics)` finds with a font, which it takes and deletes, selected into the
// label's device context as the label draws with it.
template <class Measure> auto measuredWith(HWND window, HFONT font, Measure measure)
{
    const WindowDc dc(window);
    const GdiObject<HFONT> owned(font);
    const Selection select(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return measure(dc.get(), metrics);
}

} // namespace

LabelControl::LabelControl(const LabelProperties &properties, HWND parent, int id)
    : m_window(
          created(CreateWindowExW(0, L"STATIC", widen(properties.caption).c_str(),
                                  WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr),
                  "Windows could not create its labels"))
    , m_captions{std::string(properties.caption)}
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
    fitFont(caption);
}

void LabelControl::setCaptions(const std::vector<std::string> &captions)
{
    m_captions.insert(m_captions.end(), captions.begin(), captions.end());
}

// Windows tells of many settings besides the font, and the form passes the font on for each.
bool LabelControl::setFont(const LOGFONTW &messageFont)
{
    RECT box{};
    GetClientRect(m_window, &box);
    if (std::memcmp(&messageFont, &m_desktopFont, sizeof messageFont) == 0 &&
        EqualRect(&box, &m_fitBox))
        return false;
    m_desktopFont = messageFont;
    m_fitBox = box;
    return true;
}

double LabelControl::fitCaptions(double atMost)
{
    m_fontPixels = 0; // the font is made anew for the size fitted
    return m_fit.reset(std::min(atMost, desktopFontPixels()),
                       {double(m_fitBox.right), double(m_fitBox.bottom)}, m_captions,
                       std::bind_front(&LabelControl::extent, this));
}

// The height of the desktop font's characters, which is the size fontOf() takes. A negative
// height is that height already; a positive one is the height of the font's cells, which hold
// the internal leading as well, and 0 asks for the default size.
double LabelControl::desktopFontPixels() const
{
    if (m_desktopFont.lfHeight < 0)
        return -m_desktopFont.lfHeight;
    return measuredWith(m_window, CreateFontIndirectW(&m_desktopFont),
                        [](HDC, const TEXTMETRICW &metrics) {
                            return double(metrics.tmHeight - metrics.tmInternalLeading);
                        });
}

TextExtent LabelControl::extent(std::string_view caption, double pixels) const
{
    return measuredWith(m_window, fontOf(pixels), [&](HDC dc, const TEXTMETRICW &metrics) {
        const std::wstring text = widen(caption);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        return TextExtent{double(size.cx), double(metrics.tmHeight)};
    });
}

HFONT LabelControl::fontOf(double pixels) const
{
    LOGFONTW sized = m_desktopFont;
    sized.lfHeight = -LONG(std::lround(pixels));
    return CreateFontIndirectW(&sized);
}

// One size for every caption the label shows (text_fit.h); a new font only when it changes.
void LabelControl::fitFont(std::string_view caption)
{
    if (m_desktopFont.lfFaceName[0] == L'\0')
        return; // not placed yet
    const double pixels = m_fit.sizeFor(caption, std::bind_front(&LabelControl::extent, this));
    if (pixels == m_fontPixels)
        return;
    GdiObject<HFONT> font(fontOf(pixels));
    if (!font.get())
        return; // the caption keeps the font it has: legible, if not in the new size
    SendMessageW(m_window, WM_SETFONT, WPARAM(font.get()), TRUE);
    m_font = std::move(font);
    m_fontPixels = pixels;
}

// The caption's own colour where it reads on the back colour, else white or black: a desktop
// whose selection text is black would otherwise hide captions on a black label. The colours are
// looked up as the label paints, so they follow the desktop's scheme; the back colour is the
// device context's own brush, which cannot fail to be made.
HBRUSH LabelControl::prepare(HDC dc) const
{
    const COLORREF back = toColorRef(m_backColor);
    const ColorValue fore =
        readableTextColor(toColorValue(toColorRef(m_foreColor)), toColorValue(back));
    SetTextColor(dc, toColorRef(fore));
    SetBkColor(dc, back);
    SetBkMode(dc, OPAQUE);
    return dcBrush(dc, back);
}

} // namespace platform::win32
