// SPDX-License-Identifier: MIT
#include "label_element.h"

#include "readable_color.h"

#include <cmath>

namespace toolkit::web {

LabelElement::LabelElement(const LabelProperties &properties, const val &parent,
                           const PixelRect &box)
    : m_element(appendElement(parent, "div", "label"))
    , m_measure(document()
                    .call<val>("createElement", std::string("canvas"))
                    .call<val>("getContext", std::string("2d")))
    , m_describedCaption(properties.caption)
    , m_caption(properties.caption)
    , m_backColor(properties.backColor)
    , m_foreColor(properties.foreColor)
    , m_box(box)
{
    place(m_element, box);
    fitFont();
}

void LabelElement::setCaption(std::string_view caption)
{
    m_caption = caption;
    showCaption();
}

void LabelElement::applyColors(const ColorResolver &colors)
{
    const ColorValue back = colors.resolve(m_backColor, ColorValue{});
    setStyle(m_element, "background-color", cssColor(back));
    setStyle(m_element, "color",
             cssColor(readableTextColor(colors.resolve(m_foreColor, back), back)));
}

// Measured as drawn: the width the text advances, and the height of the font's line.
TextExtent LabelElement::extent(std::string_view caption, double pixels)
{
    m_measure.set("font", m_fontStyle + " " + cssPixels(pixels) + " " + m_fontFamily);
    const val metrics = m_measure.call<val>("measureText", std::string(caption));
    const double height = metrics["fontBoundingBoxAscent"].as<double>() +
                          metrics["fontBoundingBoxDescent"].as<double>();
    return {std::ceil(metrics["width"].as<double>()), std::ceil(height)};
}

// Fitted first to the caption the label was described with, then kept for every caption that
// fits as well.
void LabelElement::fitFont()
{
    setStyle(m_element, "font-size", "");
    const val style = val::global("getComputedStyle")(m_element);
    m_fontFamily = style["fontFamily"].as<std::string>();
    m_fontStyle =
        style["fontStyle"].as<std::string>() + " " + style["fontWeight"].as<std::string>();
    const double pixels = parseNumber(style["fontSize"].as<std::string>());
    m_fit.reset(pixels, {double(m_box.width), double(m_box.height)});
    m_fit.sizeFor(m_describedCaption,
                  [this](std::string_view caption, double size) { return extent(caption, size); });
    showCaption();
}

void LabelElement::showCaption()
{
    const double size = m_fit.sizeFor(m_caption, [this](std::string_view caption, double pixels) {
        return extent(caption, pixels);
    });
    setLength(m_element, "font-size", size);
    m_element.set("textContent", m_caption);
}

} // namespace toolkit::web
