// SPDX-License-Identifier: MIT
#include "label_widget.h"

#include "palette_colors.h"
#include "readable_color.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::qt {
namespace {

constexpr double kPointsPerInch = 72;

} // namespace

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

double LabelWidget::desktopFontPixels() const
{
    const QFontInfo info(font());
    return info.pointSizeF() * logicalDpiY() / kPointsPerInch;
}

QFont LabelWidget::withSize(double pixels) const
{
    if (pixels == desktopFontPixels())
        return font();
    QFont sized = font();
    sized.setPixelSize(int(pixels));
    return sized;
}

TextExtent LabelWidget::extent(std::string_view caption, double pixels) const
{
    const QFontMetricsF metrics(withSize(pixels), this);
    const QString text = QString::fromUtf8(caption);
    const double width =
        std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right());
    return {std::ceil(width), std::ceil(metrics.height())};
}

// Fitted first to the caption the label was described with, then kept for every caption that
// fits as well (text_fit.h), and fitted anew when the desktop's font or the box changes.
QFont LabelWidget::captionFont() const
{
    const auto measure = [this](std::string_view caption, double pixels) {
        return extent(caption, pixels);
    };
    const QRect box = contentsRect();
    if (m_fittedFont != font() || m_fittedBox != box) {
        m_fit.reset(desktopFontPixels(), {double(box.width()), double(box.height())},
                    m_describedCaption.toStdString(), measure);
        m_fittedFont = font();
        m_fittedBox = box;
    }
    return withSize(m_fit.sizeFor(text().toStdString(), measure));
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

} // namespace platform::qt
