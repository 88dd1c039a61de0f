// SPDX-License-Identifier: MIT
#include "mixer_window.h"
#include "toolkit.h"

int main()
{
    return toolkit::run(mixer::startupForm());
}
