// SPDX-License-Identifier: MIT
// Run under Wine beside the program: prints what Windows itself knows of the program's window, as
// another process sees it, one tab-separated line each:
//   form   <client width> <client height> <DPI> <accessible description>
//   focus  <control id>
//   <control id> <class> <x> <y> <width> <height> <text> <accessible name> <accessible value>
//          <accessible role> <accessible description>
//   bars   <arrow height> <thumb height>   (scroll bars at the window's DPI)
// Positions are in the form's client coordinates. Exit status 1 if the window is not there.
// With --resources <exe>, prints what Windows reads from a program file instead:
//   version <file version> <product version>
//   icon    <width> <height> <colour count> <bits per pixel>   (one line per image of each group)
//   manifest <the application manifest on one line>
// With --events, hooks the accessibility events the program's process raises, as a screen reader
// does, and prints "ready" once it listens, then a line as each value change arrives, until its
// input ends:
//   value  <control id>    (EVENT_OBJECT_VALUECHANGE)
// With --message-box <title>, reads the message box of that title, closes it with OK and prints
//   box    <its text>
//   forms  <how many windows of the program's form class there still are>
// or fails if there is no such box.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The program's form: its window class (platform/win32/form_window.cpp) and title.
constexpr wchar_t kFormClass[] = L"AdditiveColorMixingForm";
constexpr wchar_t kFormTitle[] = L"Additive Color Mixing";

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
    std::printf("%d\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%s\t%s\t%ld\t%s\n", GetDlgCtrlID(control),
                utf8(className).c_str(), box.left, box.top, box.right - box.left,
                box.bottom - box.top, utf8(text).c_str(), accessible.name.c_str(),
                accessible.value.c_str(), accessible.role, accessible.description.c_str());
    return TRUE;
}

// An icon group resource as stored: a header and one entry per image.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

BOOL CALLBACK printIconGroup(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR)
{
    const HRSRC resource = FindResourceW(module, name, type);
    const auto *group =
        static_cast<const IconGroup *>(LockResource(LoadResource(module, resource)));
    for (WORD i = 0; group && i < group->count; ++i) {
        const IconGroupEntry &entry = group->entries[i];
        std::printf("icon\t%d\t%d\t%d\t%d\n", entry.width ? entry.width : 256,
                    entry.height ? entry.height : 256, entry.colorCount, entry.bitCount);
    }
    return TRUE;
}

int printResources(const wchar_t *path)
{
    DWORD handle = 0;
    std::string info(GetFileVersionInfoSizeW(path, &handle), '\0');
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (info.empty() || !GetFileVersionInfoW(path, 0, DWORD(info.size()), info.data()) ||
        !VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length))
        return 1;
    std::printf("version\t%lu.%lu.%lu.%lu\t%lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16,
                fixed->dwFileVersionMS & 0xFFFF, fixed->dwFileVersionLS >> 16,
                fixed->dwFileVersionLS & 0xFFFF, fixed->dwProductVersionMS >> 16,
                fixed->dwProductVersionMS & 0xFFFF, fixed->dwProductVersionLS >> 16,
                fixed->dwProductVersionLS & 0xFFFF);
    const HMODULE module =
        LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return 1;
    EnumResourceNamesW(module, RT_GROUP_ICON, printIconGroup, 0);
    if (const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        std::string text(static_cast<const char *>(LockResource(LoadResource(module, manifest))),
                         SizeofResource(module, manifest));
        for (char &c : text) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
        std::printf("manifest\t%s\n", text.c_str());
    }
    FreeLibrary(module);
    return 0;
}

// Each line goes out as soon as it is known: the test waits for it.
void CALLBACK onValueChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD)
{
    if (object != OBJID_CLIENT || !window)
        return;
    std::printf("value\t%d\n", GetDlgCtrlID(window));
    std::fflush(stdout);
}

// Ends the listening thread's message loop when the test closes our input or says "quit".
DWORD WINAPI watchInput(void *listener)
{
    char line[64];
    while (std::fgets(line, sizeof line, stdin) && std::strncmp(line, "quit", 4) != 0) {
    }
    PostThreadMessageW(DWORD(reinterpret_cast<UINT_PTR>(listener)), WM_QUIT, 0, 0);
    return 0;
}

int listenToEvents(HWND form)
{
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    MSG message{};
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // the queue events come to
    const HWINEVENTHOOK values =
        SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, onValueChange,
                        process, 0, WINEVENT_OUTOFCONTEXT);
    if (!values)
        return 1;
    const HANDLE watcher =
        CreateThread(nullptr, 0, watchInput,
                     reinterpret_cast<void *>(UINT_PTR(GetCurrentThreadId())), 0, nullptr);
    if (!watcher)
        return 1;
    CloseHandle(watcher);
    std::printf("ready\n");
    std::fflush(stdout);
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    UnhookWinEvent(values);
    return 0;
}

int readMessageBox(const wchar_t *title)
{
    const HWND box = FindWindowW(L"#32770", title);
    if (!box)
        return 1;
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512); // the box's message
    int forms = 0;
    for (HWND form = nullptr; (form = FindWindowExW(nullptr, form, kFormClass, nullptr));)
        ++forms;
    std::printf("box\t%s\nforms\t%d\n", utf8(text).c_str(), forms);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count == 3 && std::wstring_view(arguments[1]) == L"--resources")
        return printResources(arguments[2]);
    if (count == 3 && std::wstring_view(arguments[1]) == L"--message-box")
        return readMessageBox(arguments[2]);

    // Real pixels and the real DPI: Windows scales both for a program unaware of DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const HWND form = FindWindowW(kFormClass, kFormTitle);
    if (!form) {
        std::fprintf(stderr, "no window of the form's class and title\n");
        return 1;
    }
    if (count == 2 && std::wstring_view(arguments[1]) == L"--events")
        return listenToEvents(form);
    CoInitialize(nullptr);
    RECT client{};
    GetClientRect(form, &client);
    // Every window of this desktop has the system's DPI: there is one monitor.
    const UINT dpi = GetDpiForSystem();
    std::printf("form\t%ld\t%ld\t%u\t%s\n", client.right, client.bottom, dpi,
                accessibleOf(form).description.c_str());
    std::printf("bars\t%d\t%d\n", GetSystemMetricsForDpi(SM_CYVSCROLL, dpi),
                GetSystemMetricsForDpi(SM_CYVTHUMB, dpi));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    std::printf("focus\t%d\n", thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0);
    EnumChildWindows(form, printControl, LPARAM(form));
    CoUninitialize();
    return 0;
}
