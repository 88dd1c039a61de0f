// SPDX-License-Identifier: MIT
#include "desktop_connection.h"

#include "application_info.h"
#include "runtime_directory.h"

#include <QScreen>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform::qt {
namespace {

constexpr std::array kDesktopVariables = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};

// Fewer bits per pixel give a palette display, on which Qt cannot paint at all.
constexpr int kLeastColorDepth = 15;

// The desktop variables that are set, as "WAYLAND_DISPLAY=wayland-0, DISPLAY=:0"; empty if none.
QByteArray namedDesktop()
{
    QByteArray names;
    for (const char *variable : kDesktopVariables) {
        if (qEnvironmentVariableIsEmpty(variable))
            continue;
        names += (names.isEmpty() ? "" : ", ") + QByteArray(variable) + '=' + qgetenv(variable);
    }
    return names;
}

// What Qt says while it connects, held back: if it cannot connect, the one sentence below says
// what went wrong in place of all of it.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler defaultMessageHandler = nullptr;

// Qt treats a desktop it cannot reach as fatal and would abort, dumping core.
void holdWhileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, message});
        return;
    }
    std::fprintf(stderr,
                 "%s could not open its window because the graphical desktop could not be "
                 "reached (%s).\n",
                 application::kName, namedDesktop().constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// Gives Qt's messages back to Qt, and with them those held so far unless they are dropped.
void stopHolding(bool dropHeld)
{
    qInstallMessageHandler(defaultMessageHandler);
    if (!dropHeld) {
        for (const HeldMessage &message : heldMessages) {
            const QMessageLogContext context(
                nullptr, 0, nullptr,
                message.category.isNull() ? nullptr : message.category.constData());
            defaultMessageHandler(message.type, context, message.text);
        }
    }
    heldMessages.clear();
}

} // namespace

std::unique_ptr<QApplication> connectToDesktop(int &argumentCount, char **arguments)
{
    if (namedDesktop().isEmpty()) {
        std::fprintf(stderr,
                     "%s needs a graphical desktop to show its window, and none is set here "
                     "(DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset).\n",
                     application::kName);
        return nullptr;
    }

    defaultMessageHandler = qInstallMessageHandler(holdWhileConnecting);
    auto application = [&] {
        const NoRuntimeDirectoryFallback noRuntimeFolder;
        return std::make_unique<QApplication>(argumentCount, arguments);
    }();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && screen->depth() < kLeastColorDepth) {
        stopHolding(true);
        std::fprintf(stderr,
                     "%s needs a color display, and the display here (%s) shows only %d bits "
                     "per pixel.\n",
                     application::kName, namedDesktop().constData(), screen->depth());
        return nullptr;
    }
    stopHolding(false);
    return application;
}

} // namespace platform::qt
