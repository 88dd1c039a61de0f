// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A label's box is fixed by its description, but the desktop chooses the font: a large or bold
// one can make a caption wider than its box, and a clipped caption reads as a wrong one ("Red:1"
// for "Red:10"). Such text is drawn in the largest smaller size of the same font that fits.
// Sizes are the font's size in pixels, and a smaller size is a whole number of them, which every
// toolkit can set as it is (GDI takes nothing else).
struct TextExtent {
    double width = 0;
    double height = 0;

    constexpr bool fitsIn(TextExtent box) const
    {
        return width <= box.width && height <= box.height;
    }
};

inline constexpr int kSmallestFontPixels = 1;

// The size at which text fits a box; `measure(size)` gives the text's extent at a size. Text
// that fits keeps its size. Otherwise the size shrinks in proportion to the overflow, to a whole
// pixel, and from there pixel by pixel either way, since hinting makes text grow a little
// unevenly with its size.
template <class Measure> double fittingPixelSize(double size, TextExtent box, Measure measure)
{
    const TextExtent extent = measure(size);
    if (extent.fitsIn(box))
        return size;
    const double scale = std::min(box.width / extent.width, box.height / extent.height);
    int fitted = std::max(int(std::floor(size * scale)), kSmallestFontPixels);
    if (measure(double(fitted)).fitsIn(box)) {
        while (fitted + 1 < size && measure(double(fitted + 1)).fitsIn(box))
            ++fitted;
    } else {
        while (fitted > kSmallestFontPixels) {
            --fitted;
            if (measure(double(fitted)).fitsIn(box))
                break;
        }
    }
    return fitted;
}

// The one size a label draws its captions in, so that the text does not jump as the caption
// changes: the largest, up to the size it starts from, at which every caption it can show fits,
// and smaller should a caption it was not told of not fit. A caption is measured once at a size;
// a new font or box starts afresh. `measure(caption, size)` gives a caption's extent at a size.
class CaptionFit {
public:
    // Starts afresh from `pixels`, fitted to every caption the label can show (the one it was
    // described with, and those its form's code may give it); returns the size they all fit at.
    template <class Measure>
    double reset(double pixels, TextExtent box, std::span<const std::string> captions,
                 Measure measure)
    {
        m_size = pixels;
        m_box = box;
        m_fitting.clear();
        for (const std::string &caption : captions)
            sizeFor(caption, measure);
        return m_size;
    }

    template <class Measure> double sizeFor(std::string_view caption, Measure measure)
    {
        if (std::find(m_fitting.begin(), m_fitting.end(), caption) != m_fitting.end())
            return m_size;
        const double size = fittingPixelSize(
            m_size, m_box, [&](double pixels) { return measure(caption, pixels); });
        if (size != m_size)
            m_fitting.clear(); // each is measured again at the new size, which it fits as well
        m_size = size;
        m_fitting.emplace_back(caption);
        return m_size;
    }

private:
    double m_size = 0;
    TextExtent m_box;
    std::vector<std::string> m_fitting; // the captions known to fit at m_size
};

// One caption size for a row of labels, so that their captions stand even: the largest, not
// above the size the row starts from, at which every caption each label can show fits it.
// `fitAt(label, pixels)` fits a label's captions from a size down (CaptionFit::reset) and
// returns the size they fit at; each label is fitted once on the way down and once more at the
// row's size.
template <class Labels, class FitAt>
double fitCaptionRow(double pixels, const Labels &labels, FitAt fitAt)
{
    double row = pixels;
    for (const auto &label : labels)
        row = std::min(row, fitAt(*label, row));
    for (const auto &label : labels)
        fitAt(*label, row);
    return row;
}

} // namespace platform
