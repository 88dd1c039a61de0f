// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form_description.h"

#include <QLabel>

namespace toolkit {

// A caption in ForeColor on an opaque BackColor, left-aligned from the top. Colours are kept as
// colour values and resolved when drawn, so system colours follow the desktop's palette.
class LabelWidget final : public QLabel, public Label {
    Q_OBJECT

public:
    LabelWidget(const LabelProperties &properties, QWidget *parent);

    std::string Caption() const override;
    void setCaption(std::string_view caption) override;

    // The desktop's font, made smaller where the caption would not fit the box whole.
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor captionColor(const QColor &back) const;

    QString m_describedCaption;
    ColorValue m_backColor;
    ColorValue m_foreColor;
};

} // namespace toolkit
