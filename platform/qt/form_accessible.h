// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace platform::qt {

class FormWidget;

// A form as screen readers walk it: its controls in reading order, top to bottom and left to
// right, whatever order the description stores them in. A review of the screen reads controls
// that stand side by side in the order they come here.
class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWidget *form);

    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    std::vector<QAccessibleInterface *> childrenInReadingOrder() const;
};

} // namespace platform::qt
