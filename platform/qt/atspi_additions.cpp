// SPDX-License-Identifier: MIT
#include "atspi_additions.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

// QtDBus calls each of these in the main thread with every method call it receives, before it
// handles the call. Exported by QtDBus and declared in its private headers.
void qDBusAddSpyHook(void (*hook)(const QDBusMessage &message));

namespace toolkit::atspi {
namespace {

using Attributes = QMap<QString, QString>;

// The bridge's connection to the accessibility bus, and how it names an accessible there.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

QString pathOf(QAccessibleInterface *accessible)
{
    return kPathPrefix + QString::number(QAccessible::uniqueId(accessible));
}

void answerAttributesCall(const QDBusMessage &call)
{
    if (call.type() != QDBusMessage::MethodCallMessage ||
        call.interface() != QLatin1String("org.a11y.atspi.Accessible") ||
        call.member() != QLatin1String("GetAttributes") || !call.path().startsWith(kPathPrefix))
        return;
    bool isId = false;
    const QAccessible::Id id = call.path().mid(kPathPrefix.size()).toUInt(&isId);
    const auto *source = dynamic_cast<const ObjectAttributes *>(
        isId ? QAccessible::accessibleInterface(id) : nullptr);
    if (!source)
        return;
    QDBusConnection(kBridgeConnection)
        .send(call.createReply(QVariant::fromValue(source->objectAttributes())));
}

void answerAttributesCalls()
{
    [[maybe_unused]] static const bool installed =
        (qDBusRegisterMetaType<Attributes>(), qDBusAddSpyHook(&answerAttributesCall), true);
}

// The bridge is on only when a screen reader or another assistive tool wants it; until then,
// nothing here touches D-Bus.
class AnswerOnceActive final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            answerAttributesCalls();
    }
};

} // namespace

void answerObjectAttributes()
{
    static AnswerOnceActive observer;
    [[maybe_unused]] static const bool watching =
        (QAccessible::installActivationObserver(&observer), true);
    if (QAccessible::isActive())
        answerAttributesCalls();
}

void announce(QAccessibleInterface *accessible, const QString &words)
{
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected())
        return;
    QDBusMessage change = QDBusMessage::createSignal(pathOf(accessible),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(words)) << QVariantMap();
    bus.send(change);
}

} // namespace toolkit::atspi
