// SPDX-License-Identifier: MIT
// Run under Wine beside the program: prints what Windows itself knows of the program's window, as
// another process sees it, one tab-separated line each:
//   form   <client width> <client height> <dpi> <accessible description>
//   focus  <control id>
//   <control id> <class> <x> <y> <width> <height> <text> <accessible name> <accessible value>
//          <accessible role>
// Positions are in the form's client coordinates. Exit status 1 if the window is not there.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text, int length = -1)
{
    if (!text)
        return "-";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    if (length < 0 && !result.empty())
        result.pop_back(); // the terminating null
    return result;
}

// A BSTR read through the accessible object, "-" when it has none.
template <class Read> std::string accessibleText(Read read)
{
    BSTR text = nullptr;
    if (FAILED(read(&text)) || !text)
        return "-";
    std::string result = utf8(text, int(SysStringLen(text)));
    SysFreeString(text);
    return result;
}

struct Accessible {
    std::string name = "-";
    std::string value = "-";
    std::string description = "-";
    long role = 0;
};

Accessible accessibleOf(HWND window)
{
    Accessible result;
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&object))) ||
        !object)
        return result;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    result.name = accessibleText([&](BSTR *text) { return object->get_accName(self, text); });
    result.value = accessibleText([&](BSTR *text) { return object->get_accValue(self, text); });
    result.description =
        accessibleText([&](BSTR *text) { return object->get_accDescription(self, text); });
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        result.role = role.lVal;
    object->Release();
    return result;
}

BOOL CALLBACK printControl(HWND control, LPARAM form)
{
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, HWND(form), reinterpret_cast<POINT *>(&box), 2);
    // Cross-process WM_GETTEXT reads a static control's own text.
    wchar_t text[256] = {};
    SendMessageW(control, WM_GETTEXT, 256, LPARAM(text));
    const Accessible accessible = accessibleOf(control);
    std::printf("%d\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%s\t%s\t%ld\n", GetDlgCtrlID(control),
                utf8(className).c_str(), box.left, box.top, box.right - box.left,
                box.bottom - box.top, utf8(text).c_str(), accessible.name.c_str(),
                accessible.value.c_str(), accessible.role);
    return TRUE;
}

} // namespace

int main()
{
    const HWND form = FindWindowW(nullptr, L"Additive Color Mixing");
    if (!form)
        return 1;
    CoInitialize(nullptr);
    RECT client{};
    GetClientRect(form, &client);
    std::printf("form\t%ld\t%ld\t%u\t%s\n", client.right, client.bottom, GetDpiForWindow(form),
                accessibleOf(form).description.c_str());
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    std::printf("focus\t%d\n", thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0);
    EnumChildWindows(form, printControl, LPARAM(form));
    CoUninitialize();
    return 0;
}
