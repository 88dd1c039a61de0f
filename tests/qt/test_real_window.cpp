// SPDX-License-Identifier: MIT
// The program itself, as a process: in a real X window on an Xvfb that the test starts, read
// back from the X server, clicked through the XTest extension and closed as a window manager
// would; with a command line it must ignore; and with no desktop it can show its window on, where
// the run command draws the window into a PNG file instead.

#include "focus_frame.h"
#include "regions.h"
#include "wait_for.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

using namespace mixer::testing;

namespace {

constexpr int kTimeoutMs = 10000;
const char kTitle[] = "Additive Color Mixing";

// The window class the desktop entry promises, by which desktops match windows to entries.
QString startupWmClass()
{
    QFile entry(QStringLiteral(DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression line(QStringLiteral("^StartupWMClass=(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(entry.readAll())).captured(1);
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheMixOpensAndClosesCleanly();
    void ignoresItsCommandLine();
    void explainsADesktopItCannotUse_data();
    void explainsADesktopItCannotUse();
    void snapshotDrawsTheStartWithoutADesktop();

private:
    bool start(QProcess &program, const QStringList &arguments);
    QStringList regionsDifferingFrom(const Levels &levels);
    void click(int x, int y, unsigned int button = Button1);

    XvfbServer m_server;
    XvfbServer m_paletteServer; // 256 colours from a palette, as 8-bit displays show them
    Display *m_display = nullptr;
    Window m_window = 0;
};

void RealWindowTest::initTestCase()
{
    QVERIFY2(m_server.start(), "Xvfb (Debian package xvfb) must be installed");
    m_display = m_server.display();
    qputenv("DISPLAY", m_server.displayName());
    QVERIFY(m_paletteServer.start("800x600x8"));
}

QStringList RealWindowTest::regionsDifferingFrom(const Levels &levels)
{
    QStringList wrong;
    for (const mixer::testing::Region &region : kRegions) {
        if (pixelAt(m_display, m_window, region.x, region.y) != expectedColor(region, levels))
            wrong << QLatin1String(region.name);
    }
    return wrong;
}

void RealWindowTest::click(int x, int y, unsigned int button)
{
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XFlush(m_display);
}

// Starts the program on the test's X server and waits for its window to be mapped.
bool RealWindowTest::start(QProcess &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(PROGRAM_PATH), arguments);
    m_window = 0;
    return program.waitForStarted() && waitFor([&] {
               const auto found = findViewableWindow(m_display, kTitle);
               m_window = found.value_or(0);
               return found.has_value();
           });
}

void RealWindowTest::showsTheMixOpensAndClosesCleanly()
{
    QProcess program;
    QVERIFY(start(program, {}));
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, m_window, &attributes);
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(792, 573));
    QVERIFY(waitFor([&] { return regionsDifferingFrom(kFullLevels).isEmpty(); }));

    // The window carries the program's icon for the task bar and window list, given once the
    // window has shown.
    const auto hasIcon = [&] {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long remaining = 0;
        unsigned char *icon = nullptr;
        XGetWindowProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_ICON", False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &items, &remaining, &icon);
        XFree(icon);
        return items > 0;
    };
    QVERIFY2(waitFor(hasIcon), "the window has no icon");

    XClassHint hint{};
    QVERIFY(XGetClassHint(m_display, m_window, &hint));
    const QString windowClass = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    QCOMPARE(windowClass, startupWmClass());

    // A right click on blue's track below its thumb (x 152 to 184, y 57 to 82) moves it one step,
    // as a left click does.
    click(168, 70, Button3);
    const Levels blueAt9{255, 255, 229};
    QVERIFY2(waitFor([&] { return regionsDifferingFrom(blueAt9).isEmpty(); }),
             qPrintable(regionsDifferingFrom(blueAt9).join(", ")));
    // It opened no menu either, which would have taken the next click: green's down arrow, at the
    // foot of its bar (x 96 to 128, y 16 to 96), moves green.
    click(112, 92);
    const Levels greenAt9Too{255, 229, 229};
    QVERIFY2(waitFor([&] { return regionsDifferingFrom(greenAt9Too).isEmpty(); }),
             qPrintable(regionsDifferingFrom(greenAt9Too).join(", ")));

    askToClose(m_display, m_window);
    QVERIFY(program.waitForFinished(kTimeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// Options that Qt would act on, were they passed on: none may change where or how the window
// shows. Had "-platform offscreen" been obeyed, no window would appear on the X server.
void RealWindowTest::ignoresItsCommandLine()
{
    QTemporaryFile styleSheet;
    QVERIFY(styleSheet.open());
    styleSheet.write("* { background: #ff0000; color: #ff0000; }");
    styleSheet.close();

    QProcess program;
    QVERIFY(start(program, {"-platform", "offscreen", "-stylesheet", styleSheet.fileName(),
                            "-platformpluginpath", "/nonexistent", "-reverse", "--help"}));
    QVERIFY(waitFor([&] { return regionsDifferingFrom(kFullLevels).isEmpty(); }));
    const std::optional<platform::ColorValue> bar = pixelAt(m_display, m_window, 56, 60);
    QVERIFY(bar && *bar != platform::ColorValue::rgb(255, 0, 0));
    askToClose(m_display, m_window);
    QVERIFY(program.waitForFinished(kTimeoutMs));
    QCOMPARE(program.exitCode(), 0);
}

void RealWindowTest::explainsADesktopItCannotUse_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("sentence");
    const QString unreachable =
        "could not open its window because the graphical desktop could not be reached (%1).";
    QTest::newRow("no desktop named")
        << QString() << QString()
        << "needs a graphical desktop to show its window, and none is set here (DISPLAY, "
           "WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset).";
    QTest::newRow("an X display nobody serves")
        << ":999" << QString() << unreachable.arg("DISPLAY=:999");
    QTest::newRow("a Wayland display nobody serves")
        << QString() << "wayland-999" << unreachable.arg("WAYLAND_DISPLAY=wayland-999");
    QTest::newRow("neither served")
        << ":999"
        << "wayland-999" << unreachable.arg("WAYLAND_DISPLAY=wayland-999, DISPLAY=:999");
    const QString palette = QString::fromLatin1(m_paletteServer.displayName());
    QTest::newRow("an 8-bit display")
        << palette << QString()
        << QStringLiteral("needs a color display, and the display here (DISPLAY=%1) shows only "
                          "8 bits per pixel.")
               .arg(palette);
}

// Where it cannot show its window the program says why in one sentence, its only output, and
// exits with status 1: no abort, no core dump, no blank window left open.
void RealWindowTest::explainsADesktopItCannotUse()
{
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, sentence);
    QTemporaryDir runtimeDirectory; // where a Wayland display would have its socket
    QVERIFY(runtimeDirectory.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!waylandDisplay.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory.path());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_PATH), {});
    QVERIFY(program.waitForFinished(kTimeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             "additive-color-mixing " + sentence + "\n");
}

namespace {

// What a picture of the window at start shows wrong: its size, the colour of every region by the
// compositing rule, each bar drawn in its box with the black form round it and only the first
// framed, each label's caption drawn in its black box. Empty if nothing.
QString startPictureDefect(const QImage &picture)
{
    const QSize size(792, 573);
    if (picture.size() != size)
        return QStringLiteral("%1 x %2 pixels, not %3 x %4")
            .arg(picture.width())
            .arg(picture.height())
            .arg(size.width())
            .arg(size.height());
    const auto colorAt = [&](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        return platform::ColorValue::rgb(std::uint8_t(qRed(pixel)), std::uint8_t(qGreen(pixel)),
                                         std::uint8_t(qBlue(pixel)));
    };
    const platform::ColorValue black{};
    for (const mixer::testing::Region &region : kRegions) {
        if (colorAt(region.x, region.y) != expectedColor(region, kFullLevels))
            return QStringLiteral("the %1 region is wrong").arg(QLatin1String(region.name));
    }
    const auto pixelsOf = [&](const platform::PixelRect &box) {
        std::vector<platform::ColorValue> pixels;
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x)
                pixels.push_back(colorAt(x, y));
        }
        return pixels;
    };
    // The pixels of a box's border, `width` wide.
    const auto ringOf = [&](const platform::PixelRect &box, int width) {
        std::vector<platform::ColorValue> pixels;
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                if (x < box.x + width || x >= box.x + box.width - width || y < box.y + width ||
                    y >= box.y + box.height - width)
                    pixels.push_back(colorAt(x, y));
            }
        }
        return pixels;
    };
    for (const mixer::ChannelIndex c : {mixer::Red, mixer::Green, mixer::Blue}) {
        const std::string_view bar = mixer::kChannels[c].slider;
        const platform::PixelRect box = controlBox(bar);
        const std::vector<platform::ColorValue> inside = pixelsOf(box);
        if (std::count(inside.begin(), inside.end(), black) > std::ptrdiff_t(inside.size() / 2))
            return QStringLiteral("%1 is not drawn in its box").arg(bar.data());
        const platform::PixelRect frame = platform::focusFrame(box, platform::kDefaultDpi);
        const std::vector<platform::ColorValue> band = ringOf(frame, platform::kFocusFrameWidth);
        const bool framed = c == mixer::Red;
        if (std::any_of(band.begin(), band.end(), [&](platform::ColorValue color) {
                return framed ? color != band.front() || color == black : color != black;
            }))
            return QString::fromLatin1(framed ? "%1 is not framed all round in one colour"
                                              : "%1 is framed, but has no focus")
                .arg(bar.data());
        const platform::PixelRect around{frame.x - 1, frame.y - 1, frame.width + 2,
                                         frame.height + 2};
        const std::vector<platform::ColorValue> outside = ringOf(around, 1);
        if (std::any_of(outside.begin(), outside.end(),
                        [&](platform::ColorValue color) { return color != black; }))
            return QStringLiteral("something is drawn round %1").arg(bar.data());

        const std::string_view label = mixer::kChannels[c].label;
        const std::vector<platform::ColorValue> caption = pixelsOf(controlBox(label));
        if (std::all_of(caption.begin(), caption.end(),
                        [&](platform::ColorValue color) { return color == black; }))
            return QStringLiteral("%1 shows no caption").arg(label.data());
    }
    return {};
}

} // namespace

// Where there is no desktop, the run command has the snapshot tool draw the window as it looks at
// start into a PNG file. Run as it runs it, with none of a desktop's variables, the tool says
// nothing, leaves nothing but the picture, and the picture shows the window at start.
void RealWindowTest::snapshotDrawsTheStartWithoutADesktop()
{
    QTemporaryDir home;
    QTemporaryDir temporary;
    QTemporaryDir output;
    QVERIFY(home.isValid() && temporary.isValid() && output.isValid());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    for (const char *sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(sanitizer))
            environment.insert(QString::fromLatin1(sanitizer), qEnvironmentVariable(sanitizer));
    }
    const QString path = output.filePath(QStringLiteral("window.png"));

    QProcess snapshot;
    snapshot.setProcessEnvironment(environment);
    snapshot.start(QStringLiteral(WINDOW_SNAPSHOT), {path});
    QVERIFY(snapshot.waitForFinished(kTimeoutMs));
    QCOMPARE(snapshot.exitStatus(), QProcess::NormalExit);
    QCOMPARE(snapshot.exitCode(), 0);
    QCOMPARE(snapshot.readAllStandardOutput() + snapshot.readAllStandardError(), QByteArray());
    const auto entries = [](const QTemporaryDir &directory) {
        return QDir(directory.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    QCOMPARE(entries(home), QStringList());
    QCOMPARE(entries(temporary), QStringList());
    QCOMPARE(entries(output), QStringList{QStringLiteral("window.png")});

    const QImage picture(path, "PNG");
    QVERIFY2(!picture.isNull(), "the file is no PNG picture");
    const QString defect = startPictureDefect(picture);
    QVERIFY2(defect.isEmpty(), qPrintable(defect));
}

QTEST_GUILESS_MAIN(RealWindowTest)
#include "test_real_window.moc"
