// SPDX-License-Identifier: MIT
#pragma once

#include "atspi_additions.h"

#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace platform::qt {

class ScrollBarWidget;

// What a screen reader reads of a scroll bar: its name, and its value as the program sees it
// (the position its label shows, not Qt's internal top-down step), with the form's words for
// what the value does.
class ScrollBarAccessible final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface,
                                  public atspi::ObjectAttributes {
public:
    explicit ScrollBarAccessible(ScrollBarWidget *bar);

    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text text) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The form's words for the value, as "valuetext", which screen readers speak for the value.
    QMap<QString, QString> objectAttributes() const override;

    // The bar as text: its name and position, all a screen reader's review of the screen reads
    // of a control that shows no text of its own. Read-only, with no caret and no selection.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

private:
    ScrollBarWidget *bar() const;
    QString reviewText() const;
};

} // namespace platform::qt
