// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "gdi_object.h"
#include "text_fit.h"

#include <windows.h>

#include <string>
#include <vector>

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
    // Every caption the label can show besides the one it was described with.
    void setCaptions(const std::vector<std::string> &captions);
    // Takes the desktop's message font at the form's DPI; true if it or the label's box is new,
    // and the form must fit its labels' captions again.
    bool setFont(const LOGFONTW &messageFont);
    // Fits every caption the label can show to the font, made smaller where one would not fit
    // the box whole, and no larger than `atMost`; returns the size (text_fit.h).
    double fitCaptions(double atMost);
    // Draws the caption in the size fitted.
    void showFitted() { fitFont(Caption()); }
    // Paints the control's text and background as the form is asked for them.
    HBRUSH prepare(HDC dc) const;

private:
    void fitFont(std::string_view caption);
    double desktopFontPixels() const;
    TextExtent extent(std::string_view caption, double pixels) const;
    HFONT fontOf(double pixels) const;

    HWND m_window;
    std::vector<std::string> m_captions; // every one it can show
    ColorValue m_backColor;
    ColorValue m_foreColor;
    LOGFONTW m_desktopFont{};
    RECT m_fitBox{}; // the client box m_fit was made for
    CaptionFit m_fit;
    double m_fontPixels = 0; // the size of m_font
    GdiObject<HFONT> m_font;
};

} // namespace platform::win32
