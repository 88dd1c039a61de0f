// SPDX-License-Identifier: MIT
// The Windows program under Wine, on a private X server: what a user sees and what the program
// file holds. Input comes through XTest, the picture is read back from X (with no window manager
// the X window of a Wine window is its client area), and what Windows itself knows of the window
// (captions, focus, accessible names and values) comes from a probe program run beside it.

#include "focus_frame.h"
#include "regions.h"
#include "wait_for.h"
#include "wine_session.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "x11_session.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <map>

using namespace mixer;
using namespace mixer::testing;
using toolkit::ColorValue;
using toolkit::PixelRect;

namespace {

// Paths and the title used only within this test: the program under test, and the probe that
// reports what Windows knows of its window.
const QString kProgram = QStringLiteral(WINDOWS_BUILD_DIR "/additive-color-mixing.exe");
const QString kProbe = QStringLiteral(WINDOWS_BUILD_DIR "/tests/wine/window-probe.exe");
constexpr char kTitle[] = "Additive Color Mixing";
// The longest wait, in milliseconds, for the program to exit after it has been asked to close.
constexpr int kTimeoutMs = 15000;
// A pixel this close to a circle's edge may go either way: any standard rasterisation will do.
constexpr double kEdgeMargin = 1.5;
// The largest size allowed for the program file: 300 KiB, which is 307,200 bytes.
constexpr qint64 kMaxExeBytes = qint64{300} * 1024;

// What Windows knows of one control (see window_probe.cpp).
struct ProbedControl {
    // Filled from one tab-separated control line, in the order of these fields; the box takes four
    // fields: x, y, width and height.
    int id = 0;
    QString className;
    PixelRect box;
    QString text;
    QString accessibleName;
    QString accessibleValue;
    int accessibleRole = 0;
};

// Filled line by line by probe(). Any field that no line supplied keeps its default of zero or
// empty.
struct Probe {
    QSize client;
    int dpi = 0;
    QString description;
    int focusId = 0;
    int arrowHeight = 0; // a scroll bar's arrow buttons
    int thumbHeight = 0;
    std::vector<ProbedControl> controls;

    // The controls of a class from left to right: red, green, blue.
    std::vector<ProbedControl> ofClass(const QString &className) const
    {
        // Class names match case-insensitively, and the result is sorted by left edge, so it can
        // be indexed by ChannelIndex when the controls sit red, green, blue from left to right.
        std::vector<ProbedControl> found;
        for (const ProbedControl &control : controls) {
            if (control.className.compare(className, Qt::CaseInsensitive) == 0)
                found.push_back(control);
        }
        std::ranges::sort(found, {}, [](const ProbedControl &c) { return c.box.x; });
        return found;
    }
};

// The input a row of the scroll bar table sends to the red bar.
enum class Input {
    // send() clicks the arrow and track inputs at points it works out from the bar. The key inputs
    // go to the focused bar, which is red at start. The wheel inputs are clicks of buttons 5 and 4
    // over the bar.
    DownArrow,
    UpArrow,
    TrackBelow,
    TrackAbove,
    Down,
    PageDown,
    End,
    Home,
    WheelDown,
    WheelUp
};
using Inputs = QList<Input>;

} // namespace

// Lets a QTest data column hold an Inputs list.
Q_DECLARE_METATYPE(Inputs)

class WineWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. cleanup runs after every test function, including after each
    // data row of scrollBarMovesByOne.
    void initTestCase();
    void cleanup();

    void programFileHoldsVersionIconsAndManifest();
    void programFileNeedsOnlySystemDlls();
    void startPictureAndLayout();
    void scrollBarMovesByOne_data();
    void scrollBarMovesByOne();
    void thumbDragChangesOnlyOnRelease();
    void tabOrderAndKeysOnTheFocusedBar();
    void lowerThenRaiseLeavesNoTrace();
    void allLevelsZeroLeaveOnlyTheControls();
    void scalesWithTheDpi();
    void closesWithStatusZero();

private:
    bool startProgram(const QStringList &arguments = {}, int dpi = toolkit::kDefaultDpi);
    Probe probe();
    std::optional<ColorValue> pixel(int x, int y) { return pixelAt(m_display, m_window, x, y); }
    QStringList pictureDifferences(const Levels &levels, int dpi = toolkit::kDefaultDpi);
    bool showsLevels(const Levels &levels);
    void rootPoint(int x, int y, int &rootX, int &rootY);
    void moveTo(int x, int y);
    void click(int x, int y, unsigned button = 1);
    void key(KeySym symbol, bool shift = false);
    void send(Input input, const PixelRect &bar);
    void settle();
    void checkPositions(const std::array<int, 3> &positions);
    const Probe &barMetrics();

    XvfbServer m_server;
    WineSession m_wine;
    Display *m_display = nullptr;
    Window m_window = 0;
    // One program per test: startProgram launches it and cleanup kills it.
    QProcess m_program;
    std::optional<Probe> m_barMetrics; // the first probe at 96 DPI, for where to click
};

void WineWindowTest::initTestCase()
{
    // Fails at once with a hint to build, instead of later with a launch failure.
    QVERIFY2(QFileInfo::exists(kProgram),
             "build the Windows program first: scripts/build --windows");
    // Room for the window at 144 DPI: Wine keeps a window within the screen.
    QVERIFY2(m_server.start(QStringLiteral("1600x1200x24")),
             "Xvfb (Debian package xvfb) must be installed");
    m_display = m_server.display();
    QVERIFY2(m_wine.start(m_server.displayName()), qPrintable(m_wine.error()));
}

void WineWindowTest::cleanup()
{
    // A test that failed before ending its program leaves the program running, so it is killed
    // here and the next test starts on an empty screen.
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    m_window = 0;
    // The X server may show an ended program's window a moment longer; the next test must not
    // take it for its own.
    QVERIFY2(waitFor([&] { return !findViewableWindow(m_display, kTitle); }),
             "the program's window outlived it");
}

bool WineWindowTest::startProgram(const QStringList &arguments, int dpi)
{
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_wine.launch(m_program, kProgram, arguments);
    if (!m_program.waitForStarted())
        return false;
    // Shown once the red disc is painted.
    const int redX = kRegions[1].x * dpi / toolkit::kDefaultDpi;
    const int redY = kRegions[1].y * dpi / toolkit::kDefaultDpi;
    // Retried until the window exists and the red region's point reads pure red. The point is
    // scaled from the default DPI, so it is 1.5 times as far at 144 DPI. The window is looked up
    // on each try because it appears some time after the process starts.
    const bool shown = waitFor([&] {
        m_window = findViewableWindow(m_display, kTitle).value_or(0);
        return m_window != 0 && pixel(redX, redY) == ColorValue::rgb(255, 0, 0);
    });
    // The pointer rests on the window, so that keys go to it (there is no window manager).
    if (shown) {
        // The pointer is moved only when the window was shown, since only then is m_window set.
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, m_window, &attributes);
        moveTo(attributes.width - 5, attributes.height - 5);
    }
    return shown;
}

Probe WineWindowTest::probe()
{
    Probe result;
    // When the probe gives no output, the result is a default Probe, whose zeros and empty lists
    // then fail the callers' comparisons.
    const std::optional<QByteArray> output = m_wine.run(kProbe);
    if (!output)
        return result;
    // The same line format as the probe's: form, bars and focus lines, and a control line with at
    // least ten fields, one per ProbedControl member, with four for the box. Shorter lines are
    // ignored.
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
        } else if (fields.size() >= 10) {
            result.controls.push_back(
                {fields[0].toInt(),
                 QString::fromUtf8(fields[1]),
                 {fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt()},
                 QString::fromUtf8(fields[6]),
                 QString::fromUtf8(fields[7]),
                 QString::fromUtf8(fields[8]),
                 fields[9].toInt()});
        }
    }
    return result;
}

// Every pixel of the client area that no control covers and that lies clear of the circles'
// edges, against the compositing rule at these levels.
QStringList WineWindowTest::pictureDifferences(const Levels &levels, int dpi)
{
    // The whole client area is read in one request, not one round trip per pixel.
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, m_window, &attributes);
    XImage *image = XGetImage(m_display, m_window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {QStringLiteral("no picture")};
    // The controls, and the focused bar's frame around it.
    std::vector<PixelRect> controls;
    // Every control except the shapes is left out of the check, and each scroll bar is widened to
    // its focus frame, so that the frame around whichever bar has focus does not count as a
    // difference.
    for (const auto &control : form1Description().controls) {
        PixelRect box = controlBox(control.name, dpi);
        if (std::holds_alternative<toolkit::ScrollBarProperties>(control.properties))
            box = toolkit::focusFrame(box, dpi);
        if (!std::holds_alternative<toolkit::ShapeProperties>(control.properties))
            controls.push_back(box);
    }
    // Takes one channel out of an X pixel using the image's mask. A mask of 0xff0000 has 16
    // trailing zeros, so (pixel & 0xff0000) >> 16 gives that channel.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        return std::uint8_t((pixel & mask) >> std::countr_zero(mask));
    };
    QStringList wrong;
    // Stops after five differences, which is enough to show what is wrong.
    for (int y = 0; y < attributes.height && wrong.size() < 5; ++y) {
        for (int x = 0; x < attributes.width && wrong.size() < 5; ++x) {
            if (std::ranges::any_of(controls, [&](const PixelRect &r) {
                    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                }))
                continue;
            // The discs are worked out afresh for each pixel, at its centre, on every call; pixels
            // near an edge are not judged.
            const DiscsAt found = discsAt(x + 0.5, y + 0.5, kEdgeMargin, dpi);
            if (!found.clear)
                continue;
            const Discs discs = found.discs;
            const unsigned long value = XGetPixel(image, x, y);
            const ColorValue seen =
                ColorValue::rgb(channel(value, image->red_mask), channel(value, image->green_mask),
                                channel(value, image->blue_mask));
            const ColorValue expected = expectedColor(discs, levels);
            if (seen != expected) {
                wrong << QStringLiteral("(%1, %2) shows %3, not %4")
                             .arg(x)
                             .arg(y)
                             .arg(seen.bits, 6, 16, QLatin1Char('0'))
                             .arg(expected.bits, 6, 16, QLatin1Char('0'));
            }
        }
    }
    // Freed only after the scan, because XGetPixel reads from the image.
    XDestroyImage(image);
    return wrong;
}

bool WineWindowTest::showsLevels(const Levels &levels)
{
    // pixel() gives nullopt when a point cannot be read; nullopt never equals a colour, so that
    // region fails.
    return std::ranges::all_of(kRegions, [&](const mixer::testing::Region &region) {
        return pixel(region.x, region.y) == expectedColor(region, levels);
    });
}

void WineWindowTest::rootPoint(int x, int y, int &rootX, int &rootY)
{
    Window child = 0;
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), x, y, &rootX, &rootY,
                          &child);
}

void WineWindowTest::moveTo(int x, int y)
{
    int rootX = 0;
    int rootY = 0;
    rootPoint(x, y, rootX, rootY);
    // Screen -1 tells XTest to use the screen the pointer is on. XSync waits until the server has
    // moved the pointer before any button event.
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    XSync(m_display, False);
}

void WineWindowTest::click(int x, int y, unsigned button)
{
    moveTo(x, y);
    // The press and release are both queued, and one XSync sends them and waits until the server
    // has handled both.
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
}

void WineWindowTest::key(KeySym symbol, bool shift)
{
    // Shift is held around both the press and the release of the key, so the program sees
    // Shift+Tab and not Tab.
    const KeyCode shiftCode = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), True, CurrentTime);
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, False, CurrentTime);
    XSync(m_display, False);
    // After each key, settle() gives the program time to handle it before the next input.
    settle();
}

// Input reaches the program through Wine's X event handling; give it time to arrive and be
// handled before the next, so that none is merged or dropped.
void WineWindowTest::settle()
{
    // A fixed 250 ms pause, applied after every key and every input sent.
    QThread::msleep(250);
}

// The middle of each part of the bar: the arrows, and the track beside a thumb at either end.
void WineWindowTest::send(Input input, const PixelRect &bar)
{
    // Points are taken on the bar's vertical centre line. Each click lands halfway across the part
    // it aims at: halfway down the arrow, or at the midpoint of the track beside a thumb at one
    // end.
    const int x = bar.x + bar.width / 2;
    const int arrow = barMetrics().arrowHeight;
    const int thumb = barMetrics().thumbHeight;
    const int bottom = bar.y + bar.height;
    switch (input) {
    case Input::DownArrow: click(x, bottom - arrow / 2); break;
    case Input::UpArrow: click(x, bar.y + arrow / 2); break;
    case Input::TrackBelow: // between a thumb at the top and the down arrow
        // Example with a bar at y = 100 of height 300, arrows 17 and thumb 20: the bottom is 400,
        // so the click is at (100 + 17 + 20 + 400 - 17) / 2 = 260.
        click(x, (bar.y + arrow + thumb + bottom - arrow) / 2);
        break;
    case Input::TrackAbove: // between the up arrow and a thumb at the bottom
        // With the same example bar, the click is at (100 + 17 + 400 - 17 - 20) / 2 = 240, just
        // above a thumb that sits at the bottom.
        click(x, (bar.y + arrow + bottom - arrow - thumb) / 2);
        break;
    case Input::Down: key(XK_Down); break;
    case Input::PageDown: key(XK_Page_Down); break;
    case Input::End: key(XK_End); break;
    case Input::Home: key(XK_Home); break;
    // X reports wheel notches as buttons 4 (up) and 5 (down); the notch is given over the middle
    // of the bar.
    case Input::WheelDown: click(x, bar.y + bar.height / 2, 5); break;
    case Input::WheelUp: click(x, bar.y + bar.height / 2, 4); break;
    }
    // Each input is given time to be handled before the next one, so that none is merged with
    // another or dropped.
    settle();
}

// Each bar's label and accessible value show its position.
void WineWindowTest::checkPositions(const std::array<int, 3> &positions)
{
    // Indexes bars and labels by ChannelIndex, which relies on ofClass ordering them left to right
    // as red, green, blue.
    const Probe seen = probe();
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    const auto labels = seen.ofClass(QStringLiteral("Static"));
    QCOMPARE(int(bars.size()), 3);
    QCOMPARE(int(labels.size()), 3);
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QString position = QString::number(positions[c]);
        QCOMPARE(labels[c].text, QString::fromUtf8(kChannels[c].captionPrefix) + position);
        QCOMPARE(bars[c].accessibleValue, position);
    }
}

// The first probe is kept and reused for every later click; scrollBarMovesByOne first calls this
// after a start at the default DPI.
const Probe &WineWindowTest::barMetrics()
{
    if (!m_barMetrics)
        m_barMetrics = probe();
    return *m_barMetrics;
}

void WineWindowTest::programFileHoldsVersionIconsAndManifest()
{
    // The probe is given the program's Windows path and reports the resources of that file instead
    // of a window.
    const std::optional<QByteArray> output =
        m_wine.run(kProbe, {QStringLiteral("--resources"), WineSession::windowsPath(kProgram)});
    QVERIFY2(output, qPrintable(m_wine.error()));
    QStringList icons;
    QByteArray manifest;
    for (const QByteArray &line : output->split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // Both fields of the version line must read 1.0.0.0.
        if (fields.value(0) == "version")
            QCOMPARE(fields.mid(1), (QList<QByteArray>{"1.0.0.0", "1.0.0.0"}));
        else if (fields.value(0) == "icon")
            icons << QString::fromLatin1(fields.mid(1).join(' '));
        else if (fields.value(0) == "manifest")
            manifest = fields.value(1);
    }
    // The version line must come first in the output.
    QVERIFY(output->startsWith("version"));
    // width height colours bits: 32x32 in two colours, 32x32 and 16x16 in sixteen.
    QCOMPARE(icons, (QStringList{"32 32 2 1", "32 32 16 4", "16 16 16 4"}));
    // The manifest must declare per-monitor DPI awareness, version 2.
    QVERIFY(manifest.contains("<dpiAwareness"));
    QVERIFY(manifest.contains("PerMonitorV2"));
}

void WineWindowTest::programFileNeedsOnlySystemDlls()
{
    // The program file is compared against the 300 KiB limit before its headers are read.
    QCOMPARE_LE(QFileInfo(kProgram).size(), kMaxExeBytes);
    QProcess objdump;
    objdump.start(QStringLiteral(MINGW_OBJDUMP), {QStringLiteral("-p"), kProgram});
    QVERIFY(objdump.waitForFinished());
    const QString headers = QString::fromLatin1(objdump.readAllStandardOutput());
    // The header dump must show the GUI subsystem, the condition the message gives for no console
    // opening.
    QVERIFY2(headers.contains(QStringLiteral("(Windows GUI)")), "a console would open with it");
    const QStringList system = {"kernel32.dll", "user32.dll", "gdi32.dll",   "msvcrt.dll",
                                "oleacc.dll",   "ole32.dll",  "oleaut32.dll"};
    static const QRegularExpression dllName(QStringLiteral("DLL Name: (\\S+)"));
    QStringList imports;
    // Collects each imported DLL name, lower-cased so that it compares with the list above.
    for (auto match = dllName.globalMatch(headers); match.hasNext();)
        imports << match.next().captured(1).toLower();
    // Guards against an empty import list, which would let the loop below pass without checking
    // anything.
    QVERIFY(imports.contains(QStringLiteral("user32.dll")));
    for (const QString &dll : imports)
        QVERIFY2(system.contains(dll), qPrintable(dll + " is not part of Windows"));
}

void WineWindowTest::startPictureAndLayout()
{
    QVERIFY(startProgram());
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, m_window, &attributes);
    // The client size at 96 DPI; the 1188 by 860 that scalesWithTheDpi expects at 144 DPI is 1.5
    // times as large.
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(792, 573));
    // The region check is retried until the picture has settled; after that, every judged pixel is
    // compared once.
    QVERIFY(waitFor([&] { return showsLevels(kFullLevels); }));
    QCOMPARE(pictureDifferences(kFullLevels), QStringList());

    const Probe seen = probe();
    QCOMPARE(seen.client, QSize(792, 573));
    QCOMPARE(seen.dpi, 96);
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    const auto labels = seen.ofClass(QStringLiteral("Static"));
    QCOMPARE(int(bars.size()), 3);
    QCOMPARE(int(labels.size()), 3);
    const QStringList names = {"Red", "Green", "Blue"};
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const Channel &channel = kChannels[c];
        QCOMPARE(bars[c].box, controlBox(channel.slider));
        QCOMPARE(labels[c].box, controlBox(channel.label));
        QCOMPARE(labels[c].text, QString::fromUtf8(channel.captionPrefix) + "10");
        // Screen readers: the bar by its channel, with the position its label shows.
        QCOMPARE(bars[c].accessibleName, names[c]);
        QCOMPARE(bars[c].accessibleValue, QStringLiteral("10"));
        QCOMPARE(bars[c].accessibleRole, 3); // ROLE_SYSTEM_SCROLLBAR
    }
    // Focus starts on the red bar.
    QCOMPARE(seen.focusId, bars[Red].id);
    QVERIFY2(seen.description.contains(QStringLiteral("All three overlap: white (255, 255, 255)")),
             qPrintable(seen.description));

    // Captions in the highlight-text colour (white in Wine's scheme) on black.
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const PixelRect box = controlBox(kChannels[c].label);
        int white = 0;
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                const std::optional<ColorValue> seenColor = pixel(x, y);
                QVERIFY(seenColor);
                // Equal channels: the caption shows only greys between black and white.
                QVERIFY2(seenColor->red() == seenColor->green() &&
                             seenColor->green() == seenColor->blue(),
                         "a caption shows only its colour on black");
                white += *seenColor == ColorValue::rgb(255, 255, 255) ? 1 : 0;
            }
        }
        // More than 20 exactly-white pixels must appear in each label box, or no caption counts as
        // drawn there.
        QVERIFY2(white > 20, kChannels[c].label.data());
    }
}

void WineWindowTest::scrollBarMovesByOne_data()
{
    // Every row starts from a fresh program with the red bar at position 10, its top. So UpArrow
    // and WheelUp leave it at 10, and End followed by one step up the track gives 1; the page down
    // row shows a page is one step here.
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<int>("position");
    using enum Input;
    QTest::newRow("down arrow") << Inputs{DownArrow} << 9;
    QTest::newRow("down arrow twice") << Inputs{DownArrow, DownArrow} << 8;
    QTest::newRow("up arrow at the top") << Inputs{UpArrow} << 10;
    QTest::newRow("track below the thumb") << Inputs{TrackBelow} << 9;
    QTest::newRow("track above the thumb") << Inputs{End, TrackAbove} << 1;
    QTest::newRow("down key") << Inputs{Down} << 9;
    QTest::newRow("page down key") << Inputs{PageDown} << 9;
    QTest::newRow("end key") << Inputs{End} << 0;
    QTest::newRow("home key") << Inputs{End, Home} << 10;
    QTest::newRow("wheel down") << Inputs{WheelDown} << 9;
    QTest::newRow("wheel up at the top") << Inputs{WheelUp} << 10;
    QTest::newRow("wheel down and up") << Inputs{WheelDown, WheelDown, WheelUp} << 9;
}

void WineWindowTest::scrollBarMovesByOne()
{
    QFETCH(Inputs, inputs);
    QFETCH(int, position);
    QVERIFY(startProgram());
    for (const Input input : inputs)
        send(input, controlBox(kChannels[Red].slider));
    // Red's expected level is the table entry for the expected position; green and blue stay at
    // 255.
    const Levels levels{std::int16_t(kLevelTable[std::size_t(position)]), 255, 255};
    QVERIFY2(waitFor([&] { return showsLevels(levels); }), "the discs show the new red level");
    checkPositions({position, 10, 10});
}

void WineWindowTest::thumbDragChangesOnlyOnRelease()
{
    QVERIFY(startProgram());
    const PixelRect bar = controlBox(kChannels[Red].slider);
    const int x = bar.x + bar.width / 2;
    // Position 10 puts the thumb at the top, just below the up arrow.
    const int thumbTop = bar.y + barMetrics().arrowHeight;
    moveTo(x, thumbTop + barMetrics().thumbHeight / 2); // on the thumb, at the top
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    // The pointer moves down the whole track in steps of 4 pixels, as far as the bar's bottom
    // edge.
    for (int y = thumbTop; y <= bar.y + bar.height; y += 4)
        moveTo(x, y);
    // Time is allowed for the motion to be handled before checking that nothing changed while the
    // button is still held.
    settle();
    // Dragged to the bottom but not let go: nothing has changed yet.
    QVERIFY(showsLevels(kFullLevels));
    checkPositions({10, 10, 10});
    // Releasing the button ends the drag, and only then must red go to position 0.
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    QVERIFY(waitFor([&] { return showsLevels({0, 255, 255}); }));
    checkPositions({0, 10, 10});
}

void WineWindowTest::tabOrderAndKeysOnTheFocusedBar()
{
    QVERIFY(startProgram());
    const auto bars = probe().ofClass(QStringLiteral("ScrollBar"));
    QCOMPARE(int(bars.size()), 3);
    struct Step {
        bool shift;
        ChannelIndex focused;
    };
    // The focused bar, and only that one, is framed: a pixel just left of each bar.
    const auto framed = [&] {
        std::vector<ChannelIndex> found;
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const PixelRect bar = controlBox(kChannels[c].slider);
            // Any colour other than ColorValue{0} one pixel left of the bar's middle counts as its
            // frame.
            if (pixel(bar.x - 1, bar.y + bar.height / 2) != ColorValue{0})
                found.push_back(c);
        }
        return found;
    };
    // At start only red is framed.
    QCOMPARE(framed(), std::vector<ChannelIndex>{Red});
    // Tab from red to green to blue and round; Shift+Tab back.
    for (const Step step : {Step{false, Green}, Step{false, Blue}, Step{false, Red},
                            Step{true, Blue}, Step{true, Green}}) {
        // Each step checks both what Windows reports as focused and which bar the picture frames.
        key(XK_Tab, step.shift);
        QCOMPARE(probe().focusId, bars[step.focused].id);
        QCOMPARE(framed(), std::vector<ChannelIndex>{step.focused});
    }
    // Shift+Tab from blue leaves focus on green, so Down moves green to position 9.
    key(XK_Down);
    QVERIFY(waitFor([&] { return showsLevels({255, 229, 255}); }));
    checkPositions({10, 9, 10});
}

void WineWindowTest::lowerThenRaiseLeavesNoTrace()
{
    QVERIFY(startProgram());
    // Tab moves focus from red to green, so the change shows on green.
    key(XK_Tab);
    key(XK_Down);
    QVERIFY(waitFor([&] { return showsLevels({255, 229, 255}); }));
    // Raising the level back must restore every judged pixel, not just the sampled regions.
    key(XK_Up);
    QVERIFY(waitFor([&] { return showsLevels(kFullLevels); }));
    QCOMPARE(pictureDifferences(kFullLevels), QStringList());
    checkPositions({10, 10, 10});
}

void WineWindowTest::allLevelsZeroLeaveOnlyTheControls()
{
    QVERIFY(startProgram());
    // End on the red bar, which has focus at start; then Tab and End for green, and again for
    // blue.
    key(XK_End);
    QVERIFY(waitFor([&] { return showsLevels({0, 255, 255}); }));
    QCOMPARE(pictureDifferences({0, 255, 255}), QStringList());
    key(XK_Tab);
    key(XK_End);
    key(XK_Tab);
    key(XK_End);
    QVERIFY(waitFor([&] { return showsLevels({0, 0, 0}); }));
    QCOMPARE(pictureDifferences({0, 0, 0}), QStringList());
    checkPositions({0, 0, 0});
    // What a screen reader is told of the discs follows them.
    const QString description = probe().description;
    QVERIFY2(description.contains(QStringLiteral("Red level 0. Green level 0. Blue level 0.")),
             qPrintable(description));
}

void WineWindowTest::scalesWithTheDpi()
{
    constexpr int kDpi = 144;
    // The DPI is set in the Wine prefix before launch, so the program starts at 144.
    QVERIFY2(m_wine.setDpi(kDpi), qPrintable(m_wine.error()));
    const bool started = startProgram({}, kDpi);
    const Probe seen = started ? probe() : Probe{};
    // The default DPI is restored before any check can end the test, so that later tests run at
    // it. That is why the start result and the probe are held until now.
    QVERIFY(m_wine.setDpi(toolkit::kDefaultDpi));
    QVERIFY(started);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, m_window, &attributes);
    // 1.5 times the 96-DPI size of 792 by 573.
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(1188, 860));
    QCOMPARE(seen.dpi, kDpi);
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    const auto labels = seen.ofClass(QStringLiteral("Static"));
    QCOMPARE(int(bars.size()), 3);
    QCOMPARE(int(labels.size()), 3);
    for (const ChannelIndex c : {Red, Green, Blue}) {
        QCOMPARE(bars[c].box, controlBox(kChannels[c].slider, kDpi));
        QCOMPARE(labels[c].box, controlBox(kChannels[c].label, kDpi));
    }
    // Retried, since the scaled picture may still be painting.
    QVERIFY(waitFor([&] { return pictureDifferences(kFullLevels, kDpi).isEmpty(); }));
}

void WineWindowTest::closesWithStatusZero()
{
    // The command line is ignored.
    QVERIFY(startProgram({QStringLiteral("/?"), QStringLiteral("--help")}));
    // Checks the regions once before closing.
    QVERIFY(showsLevels(kFullLevels));
    // Asks the window to close, then the program must end by itself with a normal exit and code 0.
    askToClose(m_display, m_window);
    QVERIFY(m_program.waitForFinished(kTimeoutMs));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

// Runs the tests with a non-GUI application object. The included moc output is needed because the
// Q_OBJECT test class is declared in this .cpp.
QTEST_GUILESS_MAIN(WineWindowTest)
#include "test_wine_window.moc"
