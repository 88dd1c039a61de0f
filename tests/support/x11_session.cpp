// SPDX-License-Identifier: MIT
#include "x11_session.h"

#include <X11/Xutil.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kStartTimeoutMs = 10000;

std::optional<Window> findBelow(Display *display, Window parent, const char *title)
{
    Window root = 0;
    Window grandParent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &grandParent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && std::strcmp(name, title) == 0 &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
        XFree(name);
        if (!found)
            found = findBelow(display, children[i], title);
    }
    XFree(children);
    return found;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return std::uint8_t((pixel >> shift) & mask);
}

// A window may go while the tree is walked (a program's helper windows come and go as it starts
// and ends); asking about it then is no error of ours.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Xlib's default handler would end the whole test at the first request about a window that has
// just gone (a program ending); said instead, the request fails and the test reports what it
// then sees.
int reportError(Display *display, XErrorEvent *error)
{
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d, resource 0x%lx)\n", text,
                 int(error->request_code), error->resourceid);
    return 0;
}

} // namespace

XvfbServer::~XvfbServer()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_process.terminate();
    m_process.waitForFinished();
}

bool XvfbServer::start(const QString &screen)
{
    // The server ends with the test, even one that crashes or is killed.
    const pid_t test = getpid();
    m_process.setChildProcessModifier([test] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test)
            _exit(EXIT_FAILURE);
    });
    // Xvfb picks a free display itself and writes its number to our pipe once it is ready.
    m_process.start(QStringLiteral("Xvfb"),
                    {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead(kStartTimeoutMs))
        return false;
    m_displayName = ":" + m_process.readLine().trimmed();
    m_display = XOpenDisplay(m_displayName.constData());
    XSetErrorHandler(reportError);
    return m_display != nullptr;
}

std::optional<Window> findViewableWindow(Display *display, const char *title)
{
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const std::optional<Window> found = findBelow(display, DefaultRootWindow(display), title);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

platform::ColorValue colorInImage(XImage *image, int x, int y)
{
    const unsigned long pixel = XGetPixel(image, x, y);
    return platform::ColorValue::rgb(channel(pixel, image->red_mask),
                                     channel(pixel, image->green_mask),
                                     channel(pixel, image->blue_mask));
}

std::optional<platform::ColorValue> pixelAt(Display *display, Window window, int x, int y)
{
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const platform::ColorValue color = colorInImage(image, 0, 0);
    XDestroyImage(image);
    return color;
}

void askToClose(Display *display, Window window)
{
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}
