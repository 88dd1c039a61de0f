// SPDX-License-Identifier: MIT
#include "runtime_directory.h"

#include <QString>

namespace platform::qt {
namespace {

// Qt's folder for a missing runtime directory is "runtime-$USER" in the temporary directory. In
// a file, no folder can be made: Qt gives up on it, and finds nothing.
constexpr char kNoFolderCanBeMadeHere[] = "/dev/null";

QtMessageHandler previousHandler = nullptr;

// Qt's words about the runtime directory, all of them caused by the guard, go unsaid.
void dropRuntimeDirectoryMessages(QtMsgType type, const QMessageLogContext &context,
                                  const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    previousHandler(type, context, message);
}

} // namespace

NoRuntimeDirectoryFallback::NoRuntimeDirectoryFallback()
    : m_active(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
{
    if (!m_active)
        return;
    if (qEnvironmentVariableIsSet("TMPDIR"))
        m_temporaryDirectory = qgetenv("TMPDIR");
    qputenv("TMPDIR", kNoFolderCanBeMadeHere);
    previousHandler = qInstallMessageHandler(dropRuntimeDirectoryMessages);
}

NoRuntimeDirectoryFallback::~NoRuntimeDirectoryFallback()
{
    if (!m_active)
        return;
    qInstallMessageHandler(previousHandler);
    if (m_temporaryDirectory)
        qputenv("TMPDIR", *m_temporaryDirectory);
    else
        qunsetenv("TMPDIR");
}

} // namespace platform::qt
