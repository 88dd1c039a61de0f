// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace platform::win32 {

// The calls a window needs to answer screen readers, from oleacc and OLE automation.
struct AccessibilityFunctions {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
};

// The functions, loading the libraries on the first call; null where Windows lacks them. Most
// people never run a screen reader, so the libraries behind it are not loaded at start but when
// one first asks a window (WM_GETOBJECT). Once loaded they stay to the end of the program: what
// COM hands a screen reader for our objects lives in them.
const AccessibilityFunctions *accessibilityFunctions();

} // namespace platform::win32
