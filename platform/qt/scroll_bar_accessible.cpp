// SPDX-License-Identifier: MIT
#include "scroll_bar_accessible.h"

#include "scroll_bar_widget.h"

namespace platform::qt {

// Qt is told this object's role is a scroll bar.
ScrollBarAccessible::ScrollBarAccessible(ScrollBarWidget *bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar)
{
}

// Null for any object that is not a ScrollBarWidget, so Qt asks other factories.
QAccessibleInterface *ScrollBarAccessible::create(const QString &, QObject *object)
{
    auto *bar = qobject_cast<ScrollBarWidget *>(object);
    return bar ? new ScrollBarAccessible(bar) : nullptr;
}

ScrollBarWidget *ScrollBarAccessible::bar() const
{
    // widget() is the bar given to the constructor, so the downcast holds.
    return static_cast<ScrollBarWidget *>(widget());
}

void *ScrollBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt asks through interface_cast for the value and text interfaces; any other type goes to the
    // widget's default.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The description changes with the mix, unannounced: a screen reader speaks a focused control's
// new description, and the change is already heard in the value's words.
QString ScrollBarAccessible::text(QAccessible::Text text) const
{
    // The value is the program's Value, which is also what the review text reads out.
    if (text == QAccessible::Value)
        return QString::number(bar()->Value());
    if (text == QAccessible::Description) {
        // Without words from the form, the description is Qt's default.
        if (const std::optional<ControlWords> words = bar()->words())
            return QString::fromStdString(words->description);
    }
    return QAccessibleWidget::text(text);
}

QVariant ScrollBarAccessible::currentValue() const
{
    return int(bar()->Value());
}

// A value set by assistive technology is the user's own change, and raises Change like any other.
void ScrollBarAccessible::setCurrentValue(const QVariant &value)
{
    // The requested value is narrowed to 16 bits before it is set.
    bar()->setValueAsUser(std::int16_t(value.toInt()));
}

QVariant ScrollBarAccessible::maximumValue() const
{
    // Both bounds come from the bar's range, so assistive technology sees the same limits the
    // program uses.
    return int(bar()->range().highest());
}

QVariant ScrollBarAccessible::minimumValue() const
{
    return int(bar()->range().lowest());
}

QVariant ScrollBarAccessible::minimumStepSize() const
{
    // The value moves in whole steps of one.
    return 1;
}

QMap<QString, QString> ScrollBarAccessible::objectAttributes() const
{
    // Without words there is no valuetext, and screen readers speak the number instead.
    if (const std::optional<ControlWords> words = bar()->words())
        return {{QStringLiteral("valuetext"), QString::fromStdString(words->value)}};
    return {};
}

QString ScrollBarAccessible::reviewText() const
{
    // For example, a bar named "Red" at 128 reads "Red 128", seven characters.
    return text(QAccessible::Name) + QLatin1Char(' ') + text(QAccessible::Value);
}

QString ScrollBarAccessible::text(int startOffset, int endOffset) const
{
    const QString whole = reviewText();
    // A negative end, or one past the text, means the end of the text; a start after the end gives
    // an empty string. For example, text(4, -1) on "Red 128" gives "128".
    if (endOffset < 0 || endOffset > whole.size())
        endOffset = int(whole.size());
    return whole.mid(startOffset, std::max(0, endOffset - startOffset));
}

int ScrollBarAccessible::characterCount() const
{
    return int(reviewText().size());
}

// The text has no place of its own on screen: every character covers the whole bar.
QRect ScrollBarAccessible::characterRect(int) const
{
    return rect();
}

int ScrollBarAccessible::offsetAtPoint(const QPoint &point) const
{
    // Any point on the bar is at offset 0; a point off it is at -1.
    return rect().contains(point) ? 0 : -1;
}

// One run with no attributes spans the whole text.
QString ScrollBarAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// There is never a selection: it is reported as the empty range at 0.
void ScrollBarAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ScrollBarAccessible::selectionCount() const
{
    return 0;
}

// The text is read-only, so requests to select, move the caret or scroll are ignored.
void ScrollBarAccessible::addSelection(int, int)
{
}

void ScrollBarAccessible::removeSelection(int)
{
}

void ScrollBarAccessible::setSelection(int, int, int)
{
}

int ScrollBarAccessible::cursorPosition() const
{
    // The caret is reported at the start of the text.
    return 0;
}

void ScrollBarAccessible::setCursorPosition(int)
{
}

void ScrollBarAccessible::scrollToSubstring(int, int)
{
}

} // namespace platform::qt
