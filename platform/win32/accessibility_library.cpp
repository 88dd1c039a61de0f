// SPDX-License-Identifier: MIT
#include "accessibility_library.h"

#include <optional>

namespace platform::win32 {
namespace {

// A function of a loaded library as the type its header declares.
template <class Function> Function procedure(HMODULE library, const char *name)
{
    // By way of the one function type that any other may be cast from and to.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

std::optional<AccessibilityFunctions> load()
{
    const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
    if (!oleacc || !oleaut32)
        return std::nullopt;
    const AccessibilityFunctions functions{
        .createStdAccessibleObject =
            procedure<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
        .lresultFromObject = procedure<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
        .sysAllocStringLen = procedure<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen"),
    };
    if (!functions.createStdAccessibleObject || !functions.lresultFromObject ||
        !functions.sysAllocStringLen)
        return std::nullopt;
    return functions;
}

} // namespace

const AccessibilityFunctions *accessibilityFunctions()
{
    static const std::optional<AccessibilityFunctions> functions = load();
    return functions ? &*functions : nullptr;
}

} // namespace platform::win32
