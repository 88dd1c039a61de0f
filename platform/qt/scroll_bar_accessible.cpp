// SPDX-License-Identifier: MIT
#include "scroll_bar_accessible.h"

#include "scroll_bar_widget.h"

namespace toolkit {

ScrollBarAccessible::ScrollBarAccessible(ScrollBarWidget *bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar)
{
}

QAccessibleInterface *ScrollBarAccessible::create(const QString &, QObject *object)
{
    auto *bar = qobject_cast<ScrollBarWidget *>(object);
    return bar ? new ScrollBarAccessible(bar) : nullptr;
}

ScrollBarWidget *ScrollBarAccessible::bar() const
{
    return static_cast<ScrollBarWidget *>(widget());
}

void *ScrollBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ScrollBarAccessible::text(QAccessible::Text text) const
{
    if (text == QAccessible::Value)
        return QString::number(bar()->Value());
    return QAccessibleWidget::text(text);
}

QVariant ScrollBarAccessible::currentValue() const
{
    return int(bar()->Value());
}

// A value set by assistive technology is the user's own change, and raises Change like any other.
void ScrollBarAccessible::setCurrentValue(const QVariant &value)
{
    bar()->setValueAsUser(std::int16_t(value.toInt()));
}

QVariant ScrollBarAccessible::maximumValue() const
{
    return int(bar()->range().highest());
}

QVariant ScrollBarAccessible::minimumValue() const
{
    return int(bar()->range().lowest());
}

QVariant ScrollBarAccessible::minimumStepSize() const
{
    return 1;
}

} // namespace toolkit
