# SPDX-License-Identifier: MIT
"""The words a screen reader hears for the bars, as the desktop gives them, for the tests that
listen to Orca on every toolkit: with every bar at 10, then after red's first step down.

Each bar's value text is its position, then these words for its disc and the overlaps it is part
of; its description, the rest of the picture. The mixer's own code makes them
(tests/support/mixer_words.h gives them to the C++ tests); these are written out, so that a fault
in that code shows here too.
"""

RED_AT_10 = "Red disc 255. Yellow 255, 255, 0. Magenta 255, 0, 255. White 255, 255, 255."
RED_AT_9 = "Red disc 229. Yellow 229, 255, 0. Magenta 229, 0, 255. White 229, 255, 255."
RED_REST = "Green disc 255. Blue disc 255. Cyan 0, 255, 255."

# With red at 9.
GREEN_AT_10 = "Green disc 255. Yellow 229, 255, 0. Cyan 0, 255, 255. White 229, 255, 255."
GREEN_AT_9 = "Green disc 229. Yellow 229, 229, 0. Cyan 0, 229, 255. White 229, 229, 255."
GREEN_REST = "Red disc 229. Blue disc 255. Magenta 229, 0, 255."
