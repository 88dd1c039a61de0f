// SPDX-License-Identifier: MIT
#include "form_window.h"
#include "start_failure.h"
#include "toolkit.h"
#include "wide_text.h"

#include <windows.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <string>

// A program with no console has nowhere to print the type of an uncaught exception, which is all
// the standard library's verbose handler adds to ending the program; it would also bring its
// name demangler, a fifth of the program's size.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
} // namespace __gnu_cxx

namespace platform {
namespace {

// The icon group compiled into the program (see dist/version.rc.in), at the sizes Windows asks
// for at this DPI.
HICON programIcon(int metricX, int metricY)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON,
                                         GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

// Started where Windows refuses part of the window, the program says what in one sentence, in a
// message box since it has no console, and ends with status 1.
void tellStartFailure(const FormDescription &form, const std::string &reason)
{
    const std::string sentence =
        std::string(form.caption) + " could not start because " + reason + ".";
    MessageBoxW(nullptr, win32::widen(sentence).c_str(), win32::widen(form.caption).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace

// The command line is ignored. The window's keyboard works as a dialog's: Tab and Shift+Tab move
// the focus through the controls in TabIndex order.
int run(const FormModule &startup)
{
    std::optional<win32::FormWindow> form;
    try {
        form.emplace(startup, programIcon(SM_CXICON, SM_CYICON),
                     programIcon(SM_CXSMICON, SM_CYSMICON));
    } catch (const win32::StartFailure &failure) {
        tellStartFailure(startup.description, failure.what());
        return 1;
    } catch (const std::bad_alloc &) {
        tellStartFailure(startup.description, "there was not enough memory");
        return 1;
    } catch (const std::exception &error) {
        tellStartFailure(startup.description, error.what());
        return 1;
    }
    form->show();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(form->handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

} // namespace platform
