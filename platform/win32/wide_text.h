// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

// Windows takes text as UTF-16; our descriptions and code hold UTF-8.
inline std::wstring widen(std::string_view text)
{
    // A zero length is answered here, before either call, because both conversion functions report
    // a length of zero as an error.
    if (text.empty())
        return {};
    // The first call has no buffer and only measures the UTF-16 units needed; the second fills a
    // string of exactly that size. Lengths are passed explicitly, so no terminator is written or
    // counted.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

inline std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    // The same two passes run the other way; here size counts UTF-8 bytes, which can be more than
    // the UTF-16 units.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

} // namespace platform::win32
