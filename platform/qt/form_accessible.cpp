// SPDX-License-Identifier: MIT
#include "form_accessible.h"

#include "form_widget.h"

#include <algorithm>
#include <utility>

namespace platform::qt {

FormAccessible::FormAccessible(FormWidget *form) : QAccessibleWidget(form)
{
}

// Qt offers each installed factory the object in turn; any object other than a FormWidget gets
// null, so another factory or Qt's own default can answer for it.
QAccessibleInterface *FormAccessible::create(const QString &, QObject *object)
{
    auto *form = qobject_cast<FormWidget *>(object);
    return form ? new FormAccessible(form) : nullptr;
}

std::vector<QAccessibleInterface *> FormAccessible::childrenInReadingOrder() const
{
    std::vector<QAccessibleInterface *> children;
    children.reserve(std::size_t(childCount()));
    for (int i = 0; i < childCount(); ++i)
        children.push_back(QAccessibleWidget::child(i));
    // Sorted by top edge, then left edge; stable, so controls with the same top and left keep
    // their stored order. For tops 10, 10 and 8 with lefts 50, 5 and 90, the order becomes (8,90),
    // (10,5), (10,50).
    std::ranges::stable_sort(children, {}, [](const QAccessibleInterface *child) {
        const QRect box = child->rect();
        return std::pair(box.top(), box.left());
    });
    return children;
}

QAccessibleInterface *FormAccessible::child(int index) const
{
    // The list is rebuilt and sorted on every call, so moved controls are read in their new place;
    // an index below zero or past the end gives null.
    const std::vector<QAccessibleInterface *> children = childrenInReadingOrder();
    return index >= 0 && std::size_t(index) < children.size() ? children[std::size_t(index)]
                                                              : nullptr;
}

int FormAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const std::vector<QAccessibleInterface *> children = childrenInReadingOrder();
    const auto found = std::ranges::find(children, child);
    // A child that is not among this form's children gives -1.
    return found == children.end() ? -1 : int(found - children.begin());
}

} // namespace platform::qt
