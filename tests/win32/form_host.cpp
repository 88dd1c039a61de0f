// SPDX-License-Identifier: MIT
// The program's own form (platform::run with Form1, as main.cpp starts it), hosted for the tests
// under Wine that need something done inside the program's process:
//   form-host --refuse <class> <n>
//       Windows refuses to create the n-th window of that class (a WH_CBT hook), so that starting
//       fails there: the form must say so and end with status 1.
//   form-host
//       Reads lines while the form runs and changes the desktop's settings as a control panel
//       does:
//         colors <selection text> <window text> <selection>   (RRGGBB, in hex): SetSysColors
//         font <pixels>   the message font's height: SPI_SETNONCLIENTMETRICS
//       and puts back what it changed once the window has closed.
// Under Wine each process keeps the desktop's colours and metrics as they were when it started: a
// change made by another process reaches the form as WM_SYSCOLORCHANGE or WM_SETTINGCHANGE while
// its own GetSysColor and SystemParametersInfo still give the old values. Made in the form's own
// process, the change is seen as it is on Windows.
#include "mixer_window.h"
#include "toolkit.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// The window to refuse: the hook has no parameter of its own.
std::wstring refusedClass;
int refusedOrdinal = 0;

LRESULT CALLBACK refuseCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const LPCWSTR name = reinterpret_cast<const CBT_CREATEWNDW *>(lParam)->lpcs->lpszClass;
        // By name only: Wine's own windows (the thread's IME window) pass as they are.
        if (!IS_INTRESOURCE(name) && _wcsicmp(name, refusedClass.c_str()) == 0 &&
            --refusedOrdinal == 0)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

constexpr std::array<int, 3> kChangedColors{COLOR_HIGHLIGHTTEXT, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT};

// What the desktop had when the form started, put back at the end.
struct Desktop {
    std::array<COLORREF, 3> colors{};
    NONCLIENTMETRICSW metrics{};
    std::atomic<bool> colorsChanged = false; // set while the form runs, read once it is gone
    std::atomic<bool> fontChanged = false;
};

COLORREF fromHex(const char *text)
{
    const unsigned long rgb = std::strtoul(text, nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void setColors(const std::array<COLORREF, 3> &colors)
{
    SetSysColors(int(kChangedColors.size()), kChangedColors.data(), colors.data());
}

void setMessageFont(NONCLIENTMETRICSW metrics)
{
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics,
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

DWORD WINAPI changeDesktop(void *parameter)
{
    auto &desktop = *static_cast<Desktop *>(parameter);
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        char first[16] = {};
        char second[16] = {};
        char third[16] = {};
        int pixels = 0;
        if (std::sscanf(line, "colors %15s %15s %15s", first, second, third) == 3) {
            setColors({fromHex(first), fromHex(second), fromHex(third)});
            desktop.colorsChanged = true;
        } else if (std::sscanf(line, "font %d", &pixels) == 1) {
            NONCLIENTMETRICSW metrics = desktop.metrics;
            metrics.lfMessageFont.lfHeight = -pixels;
            setMessageFont(metrics);
            desktop.fontChanged = true;
        }
    }
    return 0;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count == 4 && std::wcscmp(arguments[1], L"--refuse") == 0) {
        refusedClass = arguments[2];
        refusedOrdinal = std::wcstol(arguments[3], nullptr, 10);
        SetWindowsHookExW(WH_CBT, refuseCreation, nullptr, GetCurrentThreadId());
        return platform::run(mixer::startupForm());
    }

    Desktop desktop;
    for (std::size_t i = 0; i < kChangedColors.size(); ++i)
        desktop.colors[i] = GetSysColor(kChangedColors[i]);
    desktop.metrics.cbSize = sizeof desktop.metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof desktop.metrics, &desktop.metrics, 0);
    const HANDLE changer = CreateThread(nullptr, 0, changeDesktop, &desktop, 0, nullptr);
    if (!changer)
        return EXIT_FAILURE;
    CloseHandle(changer);
    const int status = platform::run(mixer::startupForm());
    if (desktop.colorsChanged)
        setColors(desktop.colors);
    if (desktop.fontChanged)
        setMessageFont(desktop.metrics);
    return status;
}
