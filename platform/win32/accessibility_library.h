// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <optional>

namespace toolkit::win32 {

// The calls a window needs to answer screen readers, from oleacc and OLE automation.
struct AccessibilityFunctions {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
};

// Most people never run a screen reader, so the libraries behind it are not loaded at start but
// when one first asks a window (WM_GETOBJECT). Once loaded they stay to the end of the program:
// what COM hands a screen reader for our objects lives in them.
class AccessibilityLibrary {
public:
    // The functions, loading the libraries on the first call; null where Windows lacks them.
    const AccessibilityFunctions *functions();

private:
    bool m_loaded = false;
    std::optional<AccessibilityFunctions> m_functions;
};

} // namespace toolkit::win32
