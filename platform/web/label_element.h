// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"
#include "controls.h"
#include "css_colors.h"
#include "dom.h"
#include "form_description.h"
#include "text_fit.h"
#include "twips.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::web {

// A caption in ForeColor on an opaque BackColor, left-aligned from the top, in the page's
// user-interface font; made smaller where the font would not fit a caption whole (text_fit.h).
class LabelElement final : public Label {
public:
    LabelElement(const LabelProperties &properties, const val &parent, const PixelRect &box);

    std::string Caption() const override { return m_caption; }
    void setCaption(std::string_view caption) override;
    // Every caption the label can show besides the one it was described with.
    void setCaptions(const std::vector<std::string> &captions);

    val element() const { return m_element; }
    // Colours the caption as the browser's scheme gives them now: ForeColor where it reads on the
    // back colour, white or black where it would not.
    void applyColors(const ColorResolver &colors);
    // Fits the labels' captions anew to the font the page gives them now, in one size for all of
    // them (text_fit.h), and shows them. Every font is read before any caption is written, so
    // that the page works out its style once.
    static void fitFonts(std::span<const std::unique_ptr<LabelElement>> labels);

private:
    void readFont();
    double fitCaptions(double atMost);
    TextExtent extent(std::string_view caption, double pixels);
    void showCaption();

    val m_element;
    std::vector<std::string> m_captions; // every one it can show
    std::string m_caption;
    ColorValue m_backColor;
    ColorValue m_foreColor;
    PixelRect m_box; // CSS pixels: the label has no border or padding
    std::string m_fontFamily;
    std::string m_fontStyle; // weight and style
    double m_fontPixels = 0; // the page's size for the font
    CaptionFit m_fit;
};

} // namespace platform::web
