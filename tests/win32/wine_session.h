// SPDX-License-Identifier: MIT
#pragma once

// A private Wine for the tests and benchmarks that run the Windows program on Linux: a new
// prefix in a temporary folder, made once, on the caller's X server, with its own wineserver
// kept running between programs, so that each program starts as it would on a running desktop.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class WineSession {
public:
    WineSession() = default;
    WineSession(const WineSession &) = delete;
    WineSession &operator=(const WineSession &) = delete;
    // Ends every program of the prefix and its wineserver; the prefix goes with the folder.
    ~WineSession();

    // Makes the prefix for the display (12-20 s) at 96 DPI. Failures go to the error text.
    bool start(const QByteArray &display);
    const QString &error() const { return m_error; }
    QString prefix() const { return m_prefix.path(); }

    // Sets the DPI that programs started from now on get (Windows' LogPixels).
    bool setDpi(int dpi);
    // Starts a Windows program; the caller owns the process. `unset` names environment
    // variables the program does not get.
    void launch(QProcess &program, const QString &exe, const QStringList &arguments = {},
                const QStringList &unset = {}) const;
    // Runs a Windows program to its end and gives its output, if it ended with status 0.
    std::optional<QByteArray> run(const QString &exe, const QStringList &arguments = {}) const;
    // A Linux path as the programs see it, on the drive Wine maps to /.
    static QString windowsPath(const QString &path);

private:
    bool runWine(const QStringList &arguments, QByteArray *output = nullptr) const;

    QTemporaryDir m_prefix;
    QProcessEnvironment m_environment;
    QProcess m_server;
    QProcess m_watcher;
    mutable QString m_error;
};
