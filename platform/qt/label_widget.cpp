// SPDX-License-Identifier: MIT
#include "label_widget.h"

#include "readable_color.h"
#include "system_colors.h"
#include "text_fit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace toolkit {
LabelWidget::LabelWidget(const LabelProperties &properties, QWidget *parent)
    : QLabel(QString::fromUtf8(properties.caption), parent)
    , m_describedCaption(text())
    , m_backColor(properties.backColor)
    , m_foreColor(properties.foreColor)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

std::string LabelWidget::Caption() const
{
    return text().toStdString();
}

void LabelWidget::setCaption(std::string_view caption)
{
    setText(QString::fromUtf8(caption));
}

// Sized for the wider of the caption and the one the label was described with, so that the
// text keeps one size while the caption changes ("Red:10", "Red:9", ...).
QFont LabelWidget::captionFont() const
{
    const QFont desktop = font();
    const double points = QFontInfo(desktop).pointSizeF();
    const auto sized = [&](double size) {
        QFont font = desktop;
        if (size != points)
            font.setPointSizeF(size);
        return font;
    };
    const auto measure = [&](double size) {
        const QFontMetricsF metrics(sized(size), this);
        double width = 0;
        for (const QString &caption : {m_describedCaption, text()}) {
            width = std::max({width, metrics.horizontalAdvance(caption),
                              metrics.tightBoundingRect(caption).right()});
        }
        return TextExtent{std::ceil(width), std::ceil(metrics.height())};
    };
    const QRect box = contentsRect();
    return sized(fittingFontSize(points, {double(box.width()), double(box.height())}, measure));
}

// The caption's own colour where it reads on the back colour, else white or black: a desktop
// whose selection text is black would otherwise hide captions on a black label.
QColor LabelWidget::captionColor(const QColor &back) const
{
    const ColorValue fore = toColorValue(resolveColor(m_foreColor, palette()));
    return resolveColor(readableTextColor(fore, toColorValue(back)), palette());
}

void LabelWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor back = resolveColor(m_backColor, palette());
    painter.fillRect(rect(), back);
    painter.setPen(captionColor(back));
    painter.setFont(captionFont());
    painter.drawText(contentsRect(), int(alignment()), text());
}

} // namespace toolkit
