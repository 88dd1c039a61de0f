// SPDX-License-Identifier: MIT
#include "label_widget.h"

#include "system_colors.h"

#include <QPainter>

namespace toolkit {
LabelWidget::LabelWidget(const LabelProperties &properties, QWidget *parent)
    : QLabel(QString::fromUtf8(properties.caption), parent)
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

void LabelWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolveColor(m_backColor, palette()));
    painter.setPen(resolveColor(m_foreColor, palette()));
    painter.drawText(contentsRect(), int(alignment()), text());
}

} // namespace toolkit
