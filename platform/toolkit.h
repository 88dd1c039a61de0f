// SPDX-License-Identifier: MIT
#pragma once

// The toolkit as a form's code sees it: colour values, twips, window descriptions, controls and
// start-up. Plain C++ only; the Qt side is private to the platform layer.

#include "color_value.h"
#include "controls.h"
#include "form_description.h"
#include "twips.h"

#include <memory>

namespace toolkit {

// A window description with the factory for the code behind it.
struct FormModule {
    const FormDescription &description;
    std::unique_ptr<FormCode> (*createCode)(Controls &controls);
};

template <class Code> std::unique_ptr<FormCode> createCode(Controls &controls)
{
    return std::make_unique<Code>(controls);
}

// Builds the start-up form, raises its Load event, shows it and runs the event loop until the
// window is closed. Returns the program's exit status.
int run(const FormModule &startup);

} // namespace toolkit
