// SPDX-License-Identifier: MIT
#include "label_element.h"

#include "readable_color.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

// The width a text advances in a font, and the height of the font's line, as a canvas measures
// them: `extent` gets the two.
EM_JS(void, measureText,
      (emscripten::EM_VAL context, const char *style, int styleLength, double pixels,
       const char *family, int familyLength, const char *text, int textLength, double *extent),
      {
          var measure = Emval.toValue(context);
          measure.font = UTF8ToString(style, styleLength) + " " + pixels + "px " +
                         UTF8ToString(family, familyLength);
          var metrics = measure.measureText(UTF8ToString(text, textLength));
          HEAPF64[extent >> 3] = metrics.width;
          HEAPF64[(extent >> 3) + 1] =
              metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
      });

namespace platform::web {
namespace {

// A 2D context, whose text measuring takes any font: one serves every label.
const val &measuringContext()
{
    // The context is made on the first call and kept for the program's life; it is never added to
    // the page, so measuring draws nothing there.
    static const val context = document()
                                   .call<val>("createElement", std::string("canvas"))
                                   .call<val>("getContext", std::string("2d"));
    return context;
}

} // namespace

// The described caption is the first of m_captions, so every fit counts it along with any captions
// added later by setCaptions.
LabelElement::LabelElement(const LabelProperties &properties, const val &parent,
                           const PixelRect &box)
    : m_element(appendElement(parent, "div", "label"))
    , m_captions{std::string(properties.caption)}
    , m_caption(properties.caption)
    , m_backColor(properties.backColor)
    , m_foreColor(properties.foreColor)
    , m_box(box)
{
    place(m_element, box);
}

void LabelElement::setCaption(std::string_view caption)
{
    m_caption = caption;
    // The new caption is sized by the last fit, without fitting anew, so it takes effect at once.
    showCaption();
}

void LabelElement::setCaptions(const std::vector<std::string> &captions)
{
    // Captions are appended, duplicates included, and only count from the next fitFonts, which
    // fits every caption again.
    m_captions.insert(m_captions.end(), captions.begin(), captions.end());
}

void LabelElement::applyColors(const ColorResolver &colors)
{
    // The back colour resolves against an empty ColorValue; the fore colour resolves against that
    // back colour, then readableTextColor checks it against the back colour.
    const ColorValue back = colors.resolve(m_backColor, ColorValue{});
    setStyle(m_element, "background-color", cssColor(back));
    setStyle(m_element, "color",
             cssColor(readableTextColor(colors.resolve(m_foreColor, back), back)));
}

// Measured as drawn: the width the text advances, and the height of the font's line.
TextExtent LabelElement::extent(std::string_view caption, double pixels)
{
    double measured[2] = {};
    measureText(measuringContext().as_handle(), m_fontStyle.data(), int(m_fontStyle.size()), pixels,
                m_fontFamily.data(), int(m_fontFamily.size()), caption.data(), int(caption.size()),
                measured);
    // Both values are rounded up, e.g. a width of 83.2 becomes 84, so a caption fitted to whole
    // pixels does not overflow by a fraction.
    return {std::ceil(measured[0]), std::ceil(measured[1])};
}

void LabelElement::fitFonts(std::span<const std::unique_ptr<LabelElement>> labels)
{
    // Clearing the inline size first lets getComputedStyle report the style sheet's size, not the
    // size set by the last fit.
    for (const auto &label : labels)
        setStyle(label->m_element, "font-size", "");
    for (const auto &label : labels)
        label->readFont();
    // No upper bound is passed in: each label's own page size caps its fit, since fitCaptions
    // takes the smaller of the two.
    fitCaptionRow(std::numeric_limits<double>::infinity(), labels,
                  [](LabelElement &label, double pixels) { return label.fitCaptions(pixels); });
    // Captions are written only after every label is fitted, as the header requires.
    for (const auto &label : labels)
        label->showCaption();
}

// The font of the page's style sheet, at its own size. Measuring writes nothing to the page.
void LabelElement::readFont()
{
    const val style = val::global("getComputedStyle")(m_element);
    m_fontFamily = style["fontFamily"].as<std::string>();
    m_fontStyle =
        style["fontStyle"].as<std::string>() + " " + style["fontWeight"].as<std::string>();
    // The computed size is a CSS length string such as "16px", parsed here to 16.
    m_fontPixels = parseNumber(style["fontSize"].as<std::string>());
}

double LabelElement::fitCaptions(double atMost)
{
    // For example, atMost 20 with a page size of 16 starts the fit from 16, in the label's box,
    // measured in this label's font.
    return m_fit.reset(std::min(atMost, m_fontPixels), {double(m_box.width), double(m_box.height)},
                       m_captions, std::bind_front(&LabelElement::extent, this));
}

void LabelElement::showCaption()
{
    const double size = m_fit.sizeFor(m_caption, std::bind_front(&LabelElement::extent, this));
    setLength(m_element, "font-size", size);
    m_element.set("textContent", m_caption);
}

} // namespace platform::web
