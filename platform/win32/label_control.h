// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "gdi_object.h"
#include "text_fit.h"

#include <windows.h>

#include <string>

namespace platform::win32 {

// A static text control showing its caption left-aligned in its fore colour on an opaque back
// colour (the form answers WM_CTLCOLORSTATIC with prepare()).
class LabelControl final : public Label {
public:
    // Throws StartFailure if Windows cannot make it.
    LabelControl(const LabelProperties &properties, HWND parent, int id);

    std::string Caption() const override;
    void setCaption(std::string_view caption) override;

    HWND handle() const { return m_window; }
    // Sets the desktop's message font at the form's DPI, shrunk where a caption would not fit;
    // nothing is measured or made again for the font and box the label already has.
    void setFont(const LOGFONTW &messageFont);
    // Paints the control's text and background as the form is asked for them.
    HBRUSH prepare(HDC dc) const;

private:
    void fitFont(std::string_view caption);
    double desktopFontPixels() const;
    TextExtent extent(std::string_view caption, double pixels) const;
    HFONT fontOf(double pixels) const;

    HWND m_window;
    std::string m_describedCaption;
    ColorValue m_backColor;
    ColorValue m_foreColor;
    LOGFONTW m_desktopFont{};
    RECT m_fitBox{}; // the client box m_fit was made for
    CaptionFit m_fit;
    double m_fontPixels = 0; // the size of m_font
    GdiObject<HFONT> m_font;
};

} // namespace platform::win32
