// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "text_fit.h"

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace platform::qt {

// A caption in ForeColor on an opaque BackColor, left-aligned from the top. Colours are kept as
// colour values and resolved when drawn, so system colours follow the desktop's palette.
class LabelWidget final : public QLabel, public Label {
    Q_OBJECT

public:
    LabelWidget(const LabelProperties &properties, QWidget *parent);

    std::string Caption() const override;
    void setCaption(std::string_view caption) override;

    // Every caption the label can show besides the one it was described with, and how its form
    // fits the captions of all its labels to one size (text_fit.h).
    void setCaptions(const std::vector<std::string> &captions);
    void onFontChange(std::function<void()> fitRow);
    // Fits every caption the label can show to the desktop's font, made smaller where one would
    // not fit the box whole, and no larger than `atMost`; returns the size.
    double fitCaptions(double atMost) const;
    // The font the caption is drawn in.
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor captionColor(const QColor &back) const;
    double desktopFontPixels() const;
    QFont withSize(double pixels) const;
    TextExtent extent(std::string_view caption, double pixels) const;

    std::vector<std::string> m_captions; // every one it can show
    std::function<void()> m_fitRow;
    ColorValue m_backColor;
    ColorValue m_foreColor;
    // The caption size, and the font and box it was fitted for.
    mutable CaptionFit m_fit;
    mutable QFont m_fittedFont;
    mutable QRect m_fittedBox;
};

} // namespace platform::qt
