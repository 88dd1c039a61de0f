// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace platform::win32 {

// What Windows refused while the program was building its window, said as the end of a sentence
// that begins with the program's name ("... could not start because Windows could not create
// its scroll bars"). The program has no console: run() shows the sentence in a message box.
class StartFailure : public std::runtime_error {
public:
    explicit StartFailure(const std::string &reason) : std::runtime_error(reason) {}
};

// A handle that Windows made, or a StartFailure with the reason if it made none.
template <class Handle> Handle created(Handle handle, const char *reason)
{
    if (!handle)
        throw StartFailure(reason);
    return handle;
}

} // namespace platform::win32
