// SPDX-License-Identifier: MIT
#include "wine_session.h"

#include <algorithm>

namespace {

// Debian's 64-bit Wine, called directly: the wine wrapper script would look for a 32-bit one.
const QString kWine = QStringLiteral(WINE64_PATH);
const QString kWineServer = QStringLiteral(WINESERVER_PATH);
constexpr int kBootTimeoutMs = 120000;
constexpr int kProgramTimeoutMs = 30000;

} // namespace

WineSession::~WineSession()
{
    // The watcher ends this prefix's programs and its server once its input closes.
    m_watcher.closeWriteChannel();
    m_watcher.waitForFinished();
    if (!m_server.waitForFinished()) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

bool WineSession::start(const QByteArray &display)
{
    if (!m_prefix.isValid()) {
        m_error = QStringLiteral("no temporary folder for the prefix");
        return false;
    }
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("WINEPREFIX"), m_prefix.path());
    m_environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    m_environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No .NET or HTML engine: Wine would offer to download them.
    m_environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));

    // Wine's own services outlive the programs that start them. A watcher that waits for its
    // input to close ends them all, with the server and the prefix, when this session ends or
    // when the test dies without ending it; nothing of any other prefix is touched.
    m_watcher.setProcessEnvironment(m_environment);
    m_watcher.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("cat >/dev/null; \"$0\" -k; rm -rf -- \"$WINEPREFIX\""),
                     kWineServer});
    if (!m_watcher.waitForStarted()) {
        m_error = QStringLiteral("the prefix's watcher did not start");
        return false;
    }

    // The prefix is made by a server of its own; once it has ended, everything is on disk.
    if (!runWine({QStringLiteral("wineboot"), QStringLiteral("--init")}))
        return false;
    QProcess wait;
    wait.setProcessEnvironment(m_environment);
    wait.start(kWineServer, {QStringLiteral("-w")});
    if (!wait.waitForFinished(kBootTimeoutMs)) {
        m_error = QStringLiteral("the prefix's first wineserver did not end");
        return false;
    }
    // In the foreground and persistent: ours to end, and no start-up cost for each program.
    m_server.setProcessEnvironment(m_environment);
    m_server.setProcessChannelMode(QProcess::ForwardedChannels);
    m_server.start(kWineServer, {QStringLiteral("-f"), QStringLiteral("-p")});
    if (!m_server.waitForStarted()) {
        m_error = QStringLiteral("wineserver did not start");
        return false;
    }
    return setDpi(96);
}

// Wine reads the DPI from the user's desktop settings, and older versions from the current
// hardware profile; both say the same.
bool WineSession::setDpi(int dpi)
{
    const QString value = QString::number(dpi);
    const QStringList keys = {QStringLiteral("HKCU\\Control Panel\\Desktop"),
                              QStringLiteral("HKCC\\Software\\Fonts")};
    return std::ranges::all_of(keys, [&](const QString &key) {
        return runWine({QStringLiteral("reg"), QStringLiteral("add"), key, QStringLiteral("/v"),
                        QStringLiteral("LogPixels"), QStringLiteral("/t"),
                        QStringLiteral("REG_DWORD"), QStringLiteral("/d"), value,
                        QStringLiteral("/f")});
    });
}

void WineSession::launch(QProcess &program, const QString &exe, const QStringList &arguments,
                         const QStringList &unset) const
{
    QProcessEnvironment environment = m_environment;
    for (const QString &name : unset)
        environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(kWine, QStringList{exe} + arguments);
}

std::optional<QByteArray> WineSession::run(const QString &exe, const QStringList &arguments) const
{
    QByteArray output;
    if (!runWine(QStringList{exe} + arguments, &output))
        return std::nullopt;
    return output;
}

QString WineSession::windowsPath(const QString &path)
{
    return QStringLiteral("Z:") + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

bool WineSession::runWine(const QStringList &arguments, QByteArray *output) const
{
    QProcess wine;
    wine.setProcessEnvironment(m_environment);
    wine.setProcessChannelMode(QProcess::SeparateChannels);
    wine.start(kWine, arguments);
    const int timeout =
        arguments.value(0) == QStringLiteral("wineboot") ? kBootTimeoutMs : kProgramTimeoutMs;
    if (!wine.waitForFinished(timeout)) {
        wine.kill();
        wine.waitForFinished();
        m_error = QStringLiteral("wine %1 did not end").arg(arguments.join(u' '));
        return false;
    }
    if (output)
        *output = wine.readAllStandardOutput();
    if (wine.exitStatus() != QProcess::NormalExit || wine.exitCode() != 0) {
        m_error =
            QStringLiteral("wine %1 failed: %2")
                .arg(arguments.join(u' '), QString::fromLocal8Bit(wine.readAllStandardError()));
        return false;
    }
    return true;
}
