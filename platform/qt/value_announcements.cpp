// SPDX-License-Identifier: MIT
#include "value_announcements.h"

#include "atspi_additions.h"
#include "scroll_bar_widget.h"

#include <QAccessible>

#include <optional>

namespace platform::qt {
namespace {

// Declared ahead because deliver puts route back as the handler.
void route(QAccessibleEvent *event);

// The handler that was installed before route; null means Qt's own delivery.
QAccessible::UpdateHandler nextHandler = nullptr;
std::optional<std::int16_t> lastSpokenValue;

// With no earlier handler, route steps aside while Qt delivers the event. Without the reinstall,
// later updates would skip route; without the uninstall, the update would loop back into route.
void deliver(QAccessibleEvent *event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&route);
}

void valueChanged(ScrollBarWidget &bar)
{
    // Carries the bar's own value, not Qt's step from the top.
    QAccessibleValueChangeEvent change(&bar, int(bar.Value()));
    deliver(&change);
    // Only a focused bar in the active window, with accessibility active, counts toward the spoken
    // number.
    if (!QAccessible::isActive() || !bar.hasFocus() || !bar.isActiveWindow())
        return;
    if (lastSpokenValue == bar.Value()) {
        // The words follow the form's change handler, which runs after this notification.
        QMetaObject::invokeMethod(
            &bar,
            [&bar] {
                if (const std::optional<ControlWords> words = bar.words())
                    atspi::announce(QAccessible::queryAccessibleInterface(&bar),
                                    QString::fromStdString(words->value));
            },
            Qt::QueuedConnection);
    }
    // Remembered even when it repeats, so the next repeat is caught too.
    lastSpokenValue = bar.Value();
}

void route(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ValueChanged) {
        if (auto *bar = qobject_cast<ScrollBarWidget *>(event->object())) {
            valueChanged(*bar);
            return;
        }
    }
    // Activating or deactivating a window forgets the number, so the next value is sent as usual.
    if (event->type() == QAccessible::StateChanged &&
        static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active)
        lastSpokenValue.reset();
    deliver(event);
}

} // namespace

void routeValueAnnouncements()
{
    // Keeps the previous handler so that every event still reaches it.
    nextHandler = QAccessible::installUpdateHandler(&route);
}

} // namespace platform::qt
