// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"
#include "text_fit.h"

#include <QLabel>

namespace platform::qt {

// A caption in ForeColor on an opaque BackColor, left-aligned from the top. Colours are kept as
// colour values and resolved when drawn, so system colours follow the desktop's palette.
class LabelWidget final : public QLabel, public Label {
    Q_OBJECT

public:
    LabelWidget(const LabelProperties &properties, QWidget *parent);

    std::string Caption() const override;
    void setCaption(std::string_view caption) override;

    // The desktop's font, made smaller where a caption would not fit the box whole.
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor captionColor(const QColor &back) const;
    double desktopFontPixels() const;
    QFont withSize(double pixels) const;
    TextExtent extent(std::string_view caption, double pixels) const;

    QString m_describedCaption;
    ColorValue m_backColor;
    ColorValue m_foreColor;
    // The caption size, and the font and box it was fitted for.
    mutable CaptionFit m_fit;
    mutable QFont m_fittedFont;
    mutable QRect m_fittedBox;
};

} // namespace platform::qt
