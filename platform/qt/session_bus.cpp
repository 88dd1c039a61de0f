// SPDX-License-Identifier: MIT
#include "session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::qt {
namespace {

// The user's bus socket that D-Bus itself looks for when no address is given: a socket named
// "bus" in the runtime directory, owned by the user.
bool userBusSocketExists()
{
    const QByteArray runtimeDirectory = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDirectory.isEmpty())
        return false;
    struct stat status {};
    return stat((runtimeDirectory + "/bus").constData(), &status) == 0 &&
           S_ISSOCK(status.st_mode) && status.st_uid == getuid();
}

} // namespace

void stayOffAbsentSessionBus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !userBusSocketExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace platform::qt
