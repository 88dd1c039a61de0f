// SPDX-License-Identifier: MIT
#include "label_widget.h"

#include "palette_colors.h"
#include "readable_color.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform::qt {
namespace {

// Font sizes are in points, 72 to the inch, and are turned into pixels at the widget's logical
// DPI.
constexpr double kPointsPerInch = 72;

} // namespace

LabelWidget::LabelWidget(const LabelProperties &properties, QWidget *parent)
    : QLabel(QString::fromUtf8(properties.caption), parent)
    , m_captions{std::string(properties.caption)}
    , m_backColor(properties.backColor)
    , m_foreColor(properties.foreColor)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The paint event fills every pixel with the back colour, so Qt need not clear the background
    // first.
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
    // For example, a 10-point font at 96 DPI is 10 × 96 / 72 ≈ 13.33 pixels.
    return info.pointSizeF() * logicalDpiY() / kPointsPerInch;
}

QFont LabelWidget::withSize(double pixels) const
{
    // The desktop's own size, often not a whole number of pixels, keeps the font as it is. Any
    // other size is cut down to whole pixels by setPixelSize, so 12.7 becomes 12.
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
    // The width is the larger of the advance and the ink's right edge, so a last glyph that
    // overhangs its advance, as in italics, still fits. Both width and height are rounded up to
    // whole pixels.
    const double width =
        std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right());
    return {std::ceil(width), std::ceil(metrics.height())};
}

void LabelWidget::setCaptions(const std::vector<std::string> &captions)
{
    // The new captions are appended after the described one; duplicates are kept, and each call
    // adds more.
    m_captions.insert(m_captions.end(), captions.begin(), captions.end());
}

void LabelWidget::onFontChange(std::function<void()> fitRow)
{
    m_fitRow = std::move(fitRow);
}

double LabelWidget::fitCaptions(double atMost) const
{
    const QRect box = contentsRect();
    // The font and box recorded here let captionFont tell when the fit has gone stale.
    m_fittedFont = font();
    m_fittedBox = box;
    // The fit starts from the desktop's size or `atMost`, whichever is smaller, so a caption never
    // grows past the desktop font. The form passes infinity, which leaves the desktop size.
    return m_fit.reset(std::min(atMost, desktopFontPixels()),
                       {double(box.width()), double(box.height())}, m_captions,
                       std::bind_front(&LabelWidget::extent, this));
}

// Fitted anew, with the other labels of its form, when the desktop's font or the box changes.
QFont LabelWidget::captionFont() const
{
    // A font or box other than the recorded ones means a refit. With a form's callback, every
    // label in the row refits to one size; alone, the label refits from the desktop size.
    if (m_fittedFont != font() || m_fittedBox != contentsRect()) {
        if (m_fitRow)
            m_fitRow();
        else
            fitCaptions(desktopFontPixels());
    }
    return withSize(
        m_fit.sizeFor(text().toStdString(), std::bind_front(&LabelWidget::extent, this)));
}

// The caption's own colour where it reads on the back colour, else white or black: a desktop
// whose selection text is black would otherwise hide captions on a black label.
QColor LabelWidget::captionColor(const QColor &back) const
{
    // The fore colour is resolved to RGB first, so system colours are judged for contrast by what
    // they actually draw as.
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
