// SPDX-License-Identifier: MIT
#include "mixer_window.h"
#include "toolkit.h"

int main()
{
    // The exit code is whatever platform::run returns for the mixer's start-up form.
    return platform::run(mixer::startupForm());
}
