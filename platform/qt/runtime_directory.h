// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace platform::qt {

// While Qt 6.4 starts, it looks for a sandbox's "flatpak-info" in the user's runtime directory.
// Where XDG_RUNTIME_DIR is not set (ssh -X, su, some kiosks), it says so on standard error and
// makes a folder of its own to look in, /tmp/runtime-$USER, which outlives the program. Every
// sandbox sets the variable, so there is nothing to find: while one of these lives, Qt makes no
// such folder and says nothing about it. Where the variable is set, it changes nothing.
class NoRuntimeDirectoryFallback {
public:
    NoRuntimeDirectoryFallback();
    ~NoRuntimeDirectoryFallback();
    NoRuntimeDirectoryFallback(const NoRuntimeDirectoryFallback &) = delete;
    NoRuntimeDirectoryFallback &operator=(const NoRuntimeDirectoryFallback &) = delete;
    NoRuntimeDirectoryFallback(NoRuntimeDirectoryFallback &&) = delete;
    NoRuntimeDirectoryFallback &operator=(NoRuntimeDirectoryFallback &&) = delete;

private:
    bool m_active = false;
    std::optional<QByteArray> m_temporaryDirectory; // TMPDIR as it was, if set
};

} // namespace platform::qt
