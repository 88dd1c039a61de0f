// SPDX-License-Identifier: MIT
#pragma once

#include "form_description.h"

namespace mixer {

// Form1 as stored: its properties and its nine controls, in their stored order.
const platform::FormDescription &form1Description();

} // namespace mixer
