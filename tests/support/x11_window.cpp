// SPDX-License-Identifier: MIT
// What the Python tests ask of a window on an X server, through the same code the C++ tests use
// (x11_session.h), so that reading X is written once:
//   x11-window pixel WINDOW X Y   prints the pixel's red, green and blue; fails if the window
//                                 cannot be read (it has gone)
//   x11-window close WINDOW       asks the window to close, as a window manager does
// The display is $DISPLAY's.

#include "x11_session.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

int main(int argc, char *argv[])
{
    const std::string_view command = argc > 2 ? argv[1] : "";
    if (!((command == "pixel" && argc == 5) || (command == "close" && argc == 3))) {
        std::fprintf(stderr, "usage: x11-window pixel WINDOW X Y | x11-window close WINDOW\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11-window: cannot open the display\n");
        return EXIT_FAILURE;
    }
    const Window window = std::stoul(argv[2], nullptr, 0);
    int status = EXIT_SUCCESS;
    if (command == "close") {
        askToClose(display, window);
    } else if (const std::optional<platform::ColorValue> color =
                   pixelAt(display, window, std::stoi(argv[3]), std::stoi(argv[4]))) {
        std::printf("%d %d %d\n", color->red(), color->green(), color->blue());
    } else {
        status = EXIT_FAILURE;
    }
    XCloseDisplay(display);
    return status;
}
