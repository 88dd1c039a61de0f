// SPDX-License-Identifier: MIT
#include "atspi_additions.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QtGlobal>

// Why a private hook: a screen reader asks each accessible for its attributes over the bus, and
// Qt 6.4's bridge answers that call itself, always with an empty set; Qt offers no public way to
// add an attribute, nor to see the call first. QtDBus's spy hooks see every method call its
// connections receive, in the main thread, before the call is handled, so the answer here goes
// out first. The hook is exported by QtDBus and declared in its private headers, which belong to
// the Qt version they come with: it is used only with the Qt it was written against, 6.4. With
// any other Qt the bars' words are not answered (CMake says so when it configures the build)
// until the hook has been checked against that Qt.
#define TOOLKIT_QT_SPY_HOOK                                                                        \
    (QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0))
#if TOOLKIT_QT_SPY_HOOK
void qDBusAddSpyHook(void (*hook)(const QDBusMessage &message));
#endif

namespace platform::atspi {
namespace {

using Attributes = QMap<QString, QString>;

// The bridge's connection to the accessibility bus, and how it names an accessible there.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

QString pathOf(QAccessibleInterface *accessible)
{
    return kPathPrefix + QString::number(QAccessible::uniqueId(accessible));
}

[[maybe_unused]] void answerAttributesCall(const QDBusMessage &call)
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
#if TOOLKIT_QT_SPY_HOOK
    [[maybe_unused]] static const bool installed =
        (qDBusRegisterMetaType<Attributes>(), qDBusAddSpyHook(&answerAttributesCall), true);
#endif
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
    QAccessible::installActivationObserver(&observer);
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

} // namespace platform::atspi
