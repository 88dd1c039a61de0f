// SPDX-License-Identifier: MIT
#pragma once

// The toolkit as a form's code sees it: colour values, twips, window descriptions, controls and
// start-up. Plain C++ only; each toolkit's own side (Qt, Win32, the browser's page) is private to
// the platform layer.

#include "color_value.h"
#include "controls.h"
#include "form_description.h"
#include "twips.h"

#include <memory>

namespace platform {

// A window description with the factory for the code behind it.
struct FormModule {
    const FormDescription &description;
    std::unique_ptr<FormCode> (*createCode)(Controls &controls);
};

template <class Code> std::unique_ptr<FormCode> createCode(Controls &controls)
{
    return std::make_unique<Code>(controls);
}

// Builds the start-up form, raises its Load event, shows it and hands it the user's events.
// On a desktop it runs the event loop until the window is closed and returns the program's exit
// status then. A browser runs the page's event loop itself and cannot be blocked: there run()
// returns once the form is shown, with the status of start-up, and the page keeps the form for
// as long as it is open; a form that cannot be built is said so in the page, in one sentence,
// and run() returns a failing status. On a desktop such an error ends the program.
int run(const FormModule &startup);

} // namespace platform
