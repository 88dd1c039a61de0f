// SPDX-License-Identifier: MIT
#include "wine_window_fixture.h"

#include "focus_frame.h"
#include "wait_for.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

using namespace mixer;
using namespace mixer::testing;
using platform::ColorValue;
using platform::PixelRect;

namespace {

// How long closeProgram waits, in milliseconds, for the program to exit after it has been asked to
// close: 15 seconds.
constexpr int kEndTimeoutMs = 15000;
// A pixel this close to a circle's edge may go either way: any standard rasterisation will do.
constexpr double kEdgeMargin = 1.5;

// The discs over each pixel of a client area at a DPI, row by row: worked out once for each, as
// the pictures of a test all share it.
const std::vector<DiscsAt> &discsOfPixels(int width, int height, int dpi)
{
    // The key is width, height and DPI. Values in a std::map keep their address when later keys
    // are added, so every reference this function has handed out stays valid for the whole run.
    static std::map<std::tuple<int, int, int>, std::vector<DiscsAt>> known;
    std::vector<DiscsAt> &pixels = known[{width, height, dpi}];
    // An empty entry means the pixels have not been worked out yet. A zero-sized area stays empty,
    // so it is rebuilt, to nothing, on each call.
    if (pixels.empty()) {
        pixels.reserve(std::size_t(width) * std::size_t(height));
        // The pixels are stored row by row, as Picture::at reads them, so index y * width + x
        // finds a pixel, and each pixel is sampled at its centre. For a 792 by 573 client area
        // that makes 453,816 entries.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels.push_back(discsAt(x + 0.5, y + 0.5, kEdgeMargin, dpi));
        }
    }
    return pixels;
}

} // namespace

// Class names match case-insensitively, and the result is ordered by left edge so that callers can
// index it red, green, blue. std::ranges::sort is not stable, so two controls with the same left
// edge come out in no set order.
std::vector<ProbedControl> Probe::ofClass(const QString &className) const
{
    std::vector<ProbedControl> found;
    for (const ProbedControl &control : controls) {
        if (control.className.compare(className, Qt::CaseInsensitive) == 0)
            found.push_back(control);
    }
    std::ranges::sort(found, {}, [](const ProbedControl &c) { return c.box.x; });
    return found;
}

Picture::Picture(int width, int height, std::vector<ColorValue> pixels)
    : m_width(width)
    , m_height(height)
    , m_pixels(std::move(pixels))
{
}

bool WineWindowFixture::start(const QString &screen)
{
    // Each step needs the one before it: the display comes from the running server, and Wine
    // starts on that server's display name. The first failure stops the chain and leaves its
    // reason in m_error.
    if (!m_server.start(screen)) {
        m_error = QStringLiteral("Xvfb (Debian package xvfb) must be installed");
        return false;
    }
    m_display = m_server.display();
    if (!m_wine.start(m_server.displayName())) {
        m_error = m_wine.error();
        return false;
    }
    return true;
}

bool WineWindowFixture::startProgram(const QString &exe, const QStringList &arguments, int dpi)
{
    // The red region's point is scaled from the default DPI to the one given. Multiplying before
    // dividing means only the final result is truncated: with the default at 96, x = 101 at 144
    // DPI gives 101 * 144 / 96 = 14544 / 96 = 151.
    const int redX = kRegions[1].x * dpi / platform::kDefaultDpi;
    const int redY = kRegions[1].y * dpi / platform::kDefaultDpi;
    return launch(exe, arguments, [&] { return pixel(redX, redY) == ColorValue::rgb(255, 0, 0); });
}

bool WineWindowFixture::startWindow(const QString &exe)
{
    // There is no picture condition here: any viewable window with the mixer's title counts as
    // shown.
    return launch(exe, {}, [] { return true; });
}

bool WineWindowFixture::launch(const QString &exe, const QStringList &arguments,
                               const std::function<bool()> &shown)
{
    // The program's own standard output and error go straight to the test's, so its messages
    // appear in the test log.
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_wine.launch(m_program, exe, arguments);
    if (!m_program.waitForStarted())
        return false;
    // The window is looked up again on every try, because it appears some time after the process
    // starts. shown() is asked only once a window exists, because the picture check reads from
    // m_window.
    if (!waitFor([&] {
            m_window = findViewableWindow(m_display, kTitle).value_or(0);
            return m_window != 0 && shown();
        }))
        return false;
    // The pointer rests on the window, so that keys go to it (there is no window manager).
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, m_window, &attributes);
    // The pointer goes five pixels in from the client area's bottom-right corner, which is a point
    // inside the window.
    moveTo(attributes.width - 5, attributes.height - 5);
    return true;
}

// The loop runs over a copy of m_pressed, because setButton removes each button from the set as it
// releases it.
bool WineWindowFixture::endProgram()
{
    // A test that failed in the middle of a drag lets go, so that the next test's clicks are its
    // own.
    for (const unsigned button : QSet<unsigned>(m_pressed))
        setButton(button, false);
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    // Cleared so that nothing afterwards reads the ended program's window.
    m_window = 0;
    // The X server may show an ended program's window a moment longer; the next test must not
    // take it for its own.
    return waitFor([&] { return !findViewableWindow(m_display, kTitle); });
}

bool WineWindowFixture::closeProgram()
{
    // The program has kEndTimeoutMs to exit on its own; the result is false if it is still running
    // after that.
    askToClose(m_display, m_window);
    return m_program.waitForFinished(kEndTimeoutMs);
}

Probe WineWindowFixture::probe() const
{
    Probe result;
    // The probe program runs in the same Wine session and reports on the running window as
    // tab-separated lines.
    const std::optional<QByteArray> output = m_wine.run(kProbe);
    if (!output) {
        // An empty probe fails the test's checks; this says why.
        qWarning().noquote() << "the probe read nothing:" << m_wine.error();
        return result;
    }
    // Tagged lines: form carries the client width, height, DPI and description; bars carries the
    // arrow and thumb heights; focus carries the focused control's id. Any other line with at
    // least 11 fields is one control: id, class, x, y, width, height, text, accessible name,
    // value, role and description. Shorter lines are dropped, such as the empty one after a final
    // newline. A field that is not a number reads as 0.
    for (const QByteArray &line : output->split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.value(0) == "form" && fields.size() >= 5) {
            result.client = {fields[1].toInt(), fields[2].toInt()};
            result.dpi = fields[3].toInt();
            result.description = QString::fromUtf8(fields[4]);
        } else if (fields.value(0) == "bars" && fields.size() >= 3) {
            result.arrowHeight = fields[1].toInt();
            result.thumbHeight = fields[2].toInt();
        } else if (fields.value(0) == "focus" && fields.size() >= 2) {
            result.focusId = fields[1].toInt();
        } else if (fields.size() >= 11) {
            result.controls.push_back(
                {fields[0].toInt(),
                 QString::fromUtf8(fields[1]),
                 {fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt()},
                 QString::fromUtf8(fields[6]),
                 QString::fromUtf8(fields[7]),
                 QString::fromUtf8(fields[8]),
                 fields[9].toInt(),
                 QString::fromUtf8(fields[10])});
        }
    }
    return result;
}

std::optional<ColorValue> WineWindowFixture::pixel(int x, int y) const
{
    return pixelAt(m_display, m_window, x, y);
}

Picture WineWindowFixture::grab() const
{
    XWindowAttributes attributes{};
    // If reading the attributes or the image fails, the result is a default Picture, which
    // isNull() reports.
    if (!XGetWindowAttributes(m_display, m_window, &attributes))
        return {};
    XImage *image = XGetImage(m_display, m_window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    // Rows are stored one after another, matching the index Picture::at uses.
    std::vector<ColorValue> pixels;
    pixels.reserve(std::size_t(attributes.width) * std::size_t(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(colorInImage(image, x, y));
    }
    // The pixels have all been copied out by now, so the X image is freed before returning.
    XDestroyImage(image);
    return {attributes.width, attributes.height, std::move(pixels)};
}

QStringList WineWindowFixture::pictureDifferences(const Levels &levels, int dpi) const
{
    const Picture picture = grab();
    if (picture.isNull())
        return {QStringLiteral("no picture")};
    // The controls, and the focused bar's frame around it.
    std::vector<PixelRect> controls;
    // These areas are left out of the comparison: every control except the shapes. Each scroll bar
    // is widened to its focus frame, so that a frame drawn around whichever bar has focus is not
    // read as a wrong disc colour.
    for (const auto &control : form1Description().controls) {
        PixelRect box = controlBox(control.name, dpi);
        if (std::holds_alternative<platform::ScrollBarProperties>(control.properties))
            box = platform::focusFrame(box, dpi);
        if (!std::holds_alternative<platform::ShapeProperties>(control.properties))
            controls.push_back(box);
    }
    // The colour of each set of discs, bit c for channel c.
    std::array<ColorValue, 8> colors{};
    // All eight combinations of three bits are computed ahead of time, so the loop below only
    // indexes. For example, discs for channels 0 and 1 are bits 0b011, which looks up colors[3].
    for (Discs discs = 0; discs < colors.size(); ++discs)
        colors[discs] = expectedColor(discs, levels);
    // The result is cached per size and DPI, so repeated calls in one test do not work the discs
    // out again.
    const std::vector<DiscsAt> &discs = discsOfPixels(picture.width(), picture.height(), dpi);
    QStringList wrong;
    // Scanning stops after five differences, which is enough to show what is wrong without
    // flooding the log.
    for (int y = 0; y < picture.height() && wrong.size() < 5; ++y) {
        for (int x = 0; x < picture.width() && wrong.size() < 5; ++x) {
            if (std::ranges::any_of(controls, [&](const PixelRect &r) {
                    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                }))
                continue;
            const DiscsAt &found = discs[std::size_t(y) * std::size_t(picture.width()) + x];
            // Pixels within kEdgeMargin of any circle's edge are not judged.
            if (!found.clear)
                continue;
            const ColorValue seen = picture.at(x, y);
            const ColorValue expected = colors[found.discs];
            if (seen != expected) {
                // Both colours are printed as six zero-padded hexadecimal digits of their bits.
                wrong << QStringLiteral("(%1, %2) shows %3, not %4")
                             .arg(x)
                             .arg(y)
                             .arg(seen.bits, 6, 16, QLatin1Char('0'))
                             .arg(expected.bits, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return wrong;
}

bool WineWindowFixture::showsLevels(const Levels &levels) const
{
    return showsLevels(grab(), levels);
}

bool WineWindowFixture::showsLevels(const Picture &picture, const Levels &levels)
{
    // A region outside the picture fails instead of being read out of range, so an empty picture
    // fails every region.
    return std::ranges::all_of(kRegions, [&](const mixer::testing::Region &region) {
        return picture.contains(region.x, region.y) &&
               picture.at(region.x, region.y) == expectedColor(region, levels);
    });
}

void WineWindowFixture::rootPoint(int x, int y, int &rootX, int &rootY) const
{
    Window child = 0;
    // The call also reports a child window, which is not needed here.
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), x, y, &rootX, &rootY,
                          &child);
}

void WineWindowFixture::moveTo(int x, int y)
{
    int rootX = 0;
    int rootY = 0;
    rootPoint(x, y, rootX, rootY);
    // Screen -1 tells XTest to use the screen the pointer is on. XSync waits until the server has
    // handled the motion, so that a button event sent next lands at this point.
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    XSync(m_display, False);
}

void WineWindowFixture::setButton(unsigned button, bool down)
{
    // The button is recorded before its event is sent, so that endProgram can release any button a
    // failed test left down. Inserting a button that is already held changes nothing.
    if (down)
        m_pressed.insert(button);
    else
        m_pressed.remove(button);
    XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

void WineWindowFixture::setKey(KeySym symbol, bool down)
{
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), down ? True : False,
                      CurrentTime);
    XSync(m_display, False);
}

void WineWindowFixture::holding(KeySym modifier, const std::function<void()> &action)
{
    // NoSymbol means no modifier. Otherwise the key is pressed before the action and released
    // after it.
    if (modifier != NoSymbol)
        setKey(modifier, true);
    action();
    if (modifier != NoSymbol)
        setKey(modifier, false);
}

void WineWindowFixture::click(int x, int y, unsigned button, KeySym modifier)
{
    // The pointer moves first, so that the press and release both land at (x, y) in window
    // coordinates.
    moveTo(x, y);
    holding(modifier, [&] {
        setButton(button, true);
        setButton(button, false);
    });
}

void WineWindowFixture::key(KeySym symbol, KeySym modifier)
{
    holding(modifier, [&] {
        setKey(symbol, true);
        setKey(symbol, false);
    });
}
