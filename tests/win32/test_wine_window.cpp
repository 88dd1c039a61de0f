// SPDX-License-Identifier: MIT
// The Windows program under Wine, on a private X server: what a user sees and what the program
// file holds. Every input waits for its effect before the next: the discs and labels for a
// change, the frame for a move of the focus, and the value change a screen reader hears from
// another process; that an input changed nothing is proven by one after it whose effect is
// known, which must then be the only change heard.

#include "accessibility_events.h"
#include "color_schemes.h"
#include "mixer_words.h"
#include "regions.h"
#include "shared_rows.h"
#include "wait_for.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "caption_check.h"
#include "wine_window_fixture.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>

using namespace mixer;
using namespace mixer::testing;
using platform::ColorValue;
using platform::PixelRect;

namespace {

constexpr qint64 kMaxExeBytes = qint64{300} * 1024;

// Where on a bar a click lands.
enum class Part { UpArrow, TrackAbove, Thumb, TrackBelow, DownArrow };

// One thing a user does to a bar: a click with a button and perhaps a modifier held, a key, or a
// notch of the wheel.
struct Gesture {
    enum class Kind { Click, Key, Wheel };
    Kind kind = Kind::Key;
    Part part = Part::Thumb;
    unsigned button = 1;   // X's: 1 left, 2 middle, 3 right
    KeySym key = NoSymbol; // the key pressed, or the modifier held with a click
    int notches = 0;       // the wheel: positive away from the user
};
using Gestures = QList<Gesture>;

Gesture clickOn(Part part, unsigned button = 1, KeySym modifier = NoSymbol)
{
    return {Gesture::Kind::Click, part, button, modifier, 0};
}

Gesture press(KeySym key)
{
    return {Gesture::Kind::Key, Part::Thumb, 1, key, 0};
}

Gesture wheel(int notches)
{
    return {Gesture::Kind::Wheel, Part::Thumb, 1, NoSymbol, notches};
}

// The position a bar moves to from `position`: a step towards the arrow or the part of the track
// clicked, whatever the button, a key's or a notch's step, the end for Home and End; a click on
// the thumb moves nothing.
int positionAfter(const Gesture &gesture, int position)
{
    int moved = position;
    switch (gesture.kind) {
    case Gesture::Kind::Click:
        if (gesture.part == Part::UpArrow || gesture.part == Part::TrackAbove)
            moved = position + 1;
        else if (gesture.part == Part::DownArrow || gesture.part == Part::TrackBelow)
            moved = position - 1;
        break;
    case Gesture::Kind::Key:
        if (gesture.key == XK_Up || gesture.key == XK_Page_Up)
            moved = position + 1;
        else if (gesture.key == XK_Down || gesture.key == XK_Page_Down)
            moved = position - 1;
        else if (gesture.key == XK_Home)
            moved = kTopPosition;
        else if (gesture.key == XK_End)
            moved = 0;
        break;
    case Gesture::Kind::Wheel: moved = position + gesture.notches; break;
    }
    return std::clamp(moved, 0, int(kTopPosition));
}

Levels levelsAt(const Positions &positions)
{
    Levels levels{};
    for (const ChannelIndex c : {Red, Green, Blue})
        levels[c] = levelForPosition(std::int16_t(positions[c]));
    return levels;
}

constexpr Positions kTopPositions{kTopPosition, kTopPosition, kTopPosition};

// The files under a folder with their sizes and times of change, one line each.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator found(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QFileInfo file(found.next());
        files << QStringLiteral("%1 %2 %3")
                     .arg(file.filePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    }
    files.sort();
    return files;
}

} // namespace

Q_DECLARE_METATYPE(Gestures)

class WineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void programFileHoldsVersionIconsAndManifest();
    void programFileNeedsOnlySystemDlls();
    void startPictureAndLayout();
    void gestures_data();
    void gestures();
    void thumbDragChangesOnlyOnRelease();
    void focusOrder_data();
    void focusOrder();
    void clickFocusesTheBar_data();
    void clickFocusesTheBar();
    void lowerThenRaiseLeavesNoTrace();
    void allLevelsZeroLeaveOnlyTheControls();
    void barsDescribeWhatTheyChange();
    void scalesWithTheDpi();
    void failureToStartIsTold_data();
    void failureToStartIsTold();
    void failureToStartWithoutADisplay();
    void writesNothing();
    void closesWithStatusZero();

private:
    bool start(const QString &exe = kProgram);
    void rememberBars();
    PixelRect barBox(ChannelIndex channel) const { return controlBox(kChannels[channel].slider); }
    QPoint pointOn(ChannelIndex channel, Part part) const
    {
        return pointOn(channel, part, m_positions[channel]);
    }
    QPoint pointOn(ChannelIndex channel, Part part, int position) const;
    void send(ChannelIndex channel, const Gesture &gesture);
    bool perform(ChannelIndex channel, const Gesture &gesture);
    bool moveFocus(bool back);
    std::vector<ChannelIndex> framedBars() const;
    bool provesNothingElseMoved(ChannelIndex channel, int changes);
    void checkPositions(const Positions &positions);
    QStringList registryExport(const QString &key, const QDir &folder);
    std::vector<ColorValue> thumbColumn(int position);

    WineWindowFixture m_wine;
    AccessibilityEvents m_events;
    Positions m_positions = kTopPositions;
    ChannelIndex m_focused = Red;
    std::array<int, 3> m_barIds{};
    int m_arrowHeight = 0;
    int m_thumbHeight = 0;
};

void WineWindowTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kProgram),
             "build the Windows program first: scripts/build --windows");
    // Room for the window at 144 DPI: Wine keeps a window within the screen.
    QVERIFY2(m_wine.start(QStringLiteral("1600x1200x24")), qPrintable(m_wine.error()));
}

void WineWindowTest::cleanup()
{
    m_events.stop();
    QVERIFY2(m_wine.endProgram(), "the program's window outlived it");
}

// The program at its start, with a listener to its accessibility events.
bool WineWindowTest::start(const QString &exe)
{
    m_positions = kTopPositions;
    m_focused = Red;
    if (!m_wine.startProgram(exe) || !m_events.start(m_wine.wine()))
        return false;
    rememberBars();
    return true;
}

// The bars' ids and sizes, the same in every run at 96 DPI.
void WineWindowTest::rememberBars()
{
    if (m_arrowHeight != 0)
        return;
    const Probe seen = m_wine.probe();
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    for (std::size_t c = 0; c < bars.size() && c < m_barIds.size(); ++c)
        m_barIds[c] = bars[c].id;
    m_arrowHeight = seen.arrowHeight;
    m_thumbHeight = seen.thumbHeight;
}

// The middle of a part of the bar, with its thumb where a position puts it (by default the
// bar's own).
QPoint WineWindowTest::pointOn(ChannelIndex channel, Part part, int position) const
{
    const PixelRect bar = barBox(channel);
    const int travel = bar.height - 2 * m_arrowHeight - m_thumbHeight;
    const int thumbTop = bar.y + m_arrowHeight + travel * (kTopPosition - position) / kTopPosition;
    const int thumbBottom = thumbTop + m_thumbHeight;
    const int bottom = bar.y + bar.height;
    const int x = bar.x + bar.width / 2;
    switch (part) {
    case Part::UpArrow: return {x, bar.y + m_arrowHeight / 2};
    case Part::TrackAbove: return {x, (bar.y + m_arrowHeight + thumbTop) / 2};
    case Part::Thumb: return {x, (thumbTop + thumbBottom) / 2};
    case Part::TrackBelow: return {x, (thumbBottom + bottom - m_arrowHeight) / 2};
    case Part::DownArrow: return {x, bottom - m_arrowHeight / 2};
    }
    return {};
}

void WineWindowTest::send(ChannelIndex channel, const Gesture &gesture)
{
    const QPoint middle = pointOn(channel, Part::Thumb);
    switch (gesture.kind) {
    case Gesture::Kind::Click: {
        const QPoint at = pointOn(channel, gesture.part);
        m_wine.click(at.x(), at.y(), gesture.button, gesture.key);
        break;
    }
    case Gesture::Kind::Key: m_wine.key(gesture.key); break;
    case Gesture::Kind::Wheel:
        for (int i = 0; i < std::abs(gesture.notches); ++i)
            m_wine.click(middle.x(), middle.y(), gesture.notches > 0 ? 4 : 5);
        break;
    }
}

// Sends a gesture to a bar and, where it should move the bar, waits until it has: one value
// change more heard, and the discs at the new level.
bool WineWindowTest::perform(ChannelIndex channel, const Gesture &gesture)
{
    const int moved = positionAfter(gesture, m_positions[channel]);
    const qsizetype heard = m_events.valueChanges().size();
    send(channel, gesture);
    if (moved == m_positions[channel])
        return true;
    m_positions[channel] = moved;
    return m_events.waitForValueChanges(heard + 1) &&
           waitFor([&] { return m_wine.showsLevels(levelsAt(m_positions)); });
}

// Tab or Shift+Tab, waiting until the frame has moved to the next bar or the one before.
bool WineWindowTest::moveFocus(bool back)
{
    m_focused = ChannelIndex((m_focused + (back ? 2 : 1)) % 3);
    m_wine.key(XK_Tab, back ? XK_Shift_L : NoSymbol);
    return waitFor([&] { return framedBars() == std::vector<ChannelIndex>{m_focused}; });
}

// The bars with a frame around them: a pixel just left of each bar.
std::vector<ChannelIndex> WineWindowTest::framedBars() const
{
    std::vector<ChannelIndex> found;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const PixelRect bar = barBox(c);
        if (m_wine.pixel(bar.x - 1, bar.y + bar.height / 2) != ColorValue{0})
            found.push_back(c);
    }
    return found;
}

// After some gestures that changed the focused bar `changes` times: one key whose effect is
// known (a step down, or up from the bottom), after which exactly one change more has been heard,
// and every change was the bar's own.
bool WineWindowTest::provesNothingElseMoved(ChannelIndex channel, int changes)
{
    const Gesture known = press(m_positions[channel] > 0 ? XK_Down : XK_Up);
    if (!perform(channel, known))
        return false;
    const QList<int> &heard = m_events.valueChanges();
    const bool onlyThis =
        std::ranges::all_of(heard, [&](int id) { return id == m_barIds[channel]; });
    if (heard.size() != changes + 1 || !onlyThis) {
        qWarning() << "value changes heard, by control id:" << heard << "expected" << changes + 1
                   << "of" << m_barIds[channel];
        return false;
    }
    return true;
}

// Each bar's label and accessible value show its position.
void WineWindowTest::checkPositions(const Positions &positions)
{
    const Probe seen = m_wine.probe();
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

void WineWindowTest::programFileHoldsVersionIconsAndManifest()
{
    const std::optional<QByteArray> output = m_wine.wine().run(
        kProbe, {QStringLiteral("--resources"), WineSession::windowsPath(kProgram)});
    QVERIFY2(output, qPrintable(m_wine.wine().error()));
    QStringList icons;
    QByteArray manifest;
    for (const QByteArray &line : output->split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.value(0) == "version")
            QCOMPARE(fields.mid(1), (QList<QByteArray>{"1.0.0.0", "1.0.0.0"}));
        else if (fields.value(0) == "icon")
            icons << QString::fromLatin1(fields.mid(1).join(' '));
        else if (fields.value(0) == "manifest")
            manifest = fields.value(1);
    }
    QVERIFY(output->startsWith("version"));
    // width height colours bits: 32x32 in two colours, 32x32 and 16x16 in sixteen.
    QCOMPARE(icons, (QStringList{"32 32 2 1", "32 32 16 4", "16 16 16 4"}));
    QVERIFY(manifest.contains("<dpiAwareness"));
    QVERIFY(manifest.contains("PerMonitorV2"));
}

// Only Windows' own DLLs; and not the accessibility ones, which load when a screen reader first
// asks (the probe's answers in the other tests show that they still answer).
void WineWindowTest::programFileNeedsOnlySystemDlls()
{
    QCOMPARE_LE(QFileInfo(kProgram).size(), kMaxExeBytes);
    QProcess objdump;
    objdump.start(QStringLiteral(MINGW_OBJDUMP), {QStringLiteral("-p"), kProgram});
    QVERIFY(objdump.waitForFinished());
    const QString headers = QString::fromLatin1(objdump.readAllStandardOutput());
    QVERIFY2(headers.contains(QStringLiteral("(Windows GUI)")), "a console would open with it");
    const QStringList system = {"kernel32.dll", "user32.dll", "gdi32.dll",   "msvcrt.dll",
                                "oleacc.dll",   "ole32.dll",  "oleaut32.dll"};
    static const QRegularExpression dllName(QStringLiteral("DLL Name: (\\S+)"));
    QStringList imports;
    for (auto match = dllName.globalMatch(headers); match.hasNext();)
        imports << match.next().captured(1).toLower();
    QVERIFY(imports.contains(QStringLiteral("user32.dll")));
    for (const QString &dll : imports)
        QVERIFY2(system.contains(dll), qPrintable(dll + " is not part of Windows"));
    for (const QString dll : {"oleacc.dll", "oleaut32.dll"})
        QVERIFY2(!imports.contains(dll), qPrintable(dll + " would load at every start"));
}

void WineWindowTest::startPictureAndLayout()
{
    QVERIFY(start());
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_wine.display(), m_wine.window(), &attributes);
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(792, 573));
    QVERIFY(waitFor([&] { return m_wine.showsLevels(kFullLevels); }));
    QCOMPARE(m_wine.pictureDifferences(kFullLevels), QStringList());

    const Probe seen = m_wine.probe();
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
    QCOMPARE(seen.focusId, bars[Red].id);
    QVERIFY2(seen.description.contains(QStringLiteral("All three overlap: white (255, 255, 255)")),
             qPrintable(seen.description));

    // Captions in the highlight-text colour (white in Wine's scheme) on black.
    QVERIFY(waitFor([&] {
        const Picture picture = m_wine.grab();
        return std::ranges::all_of(kChannels, [&](const Channel &channel) {
            return captionDefect(picture, controlBox(channel.label), kWhite).isEmpty();
        });
    }));
}

void WineWindowTest::gestures_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<Gestures>("gestures");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changes");
    using enum Part;
    constexpr unsigned kMiddle = 2;
    constexpr unsigned kRight = 3;

    QTest::newRow("red down arrow: 10 to 9") << int(Red) << Gestures{clickOn(DownArrow)} << 9 << 1;
    QTest::newRow("red down arrow twice")
        << int(Red) << Gestures{clickOn(DownArrow), clickOn(DownArrow)} << 8 << 2;
    QTest::newRow("green up arrow at the top: nothing")
        << int(Green) << Gestures{clickOn(UpArrow)} << 10 << 0;
    QTest::newRow("blue down, down, up arrows")
        << int(Blue) << Gestures{clickOn(DownArrow), clickOn(DownArrow), clickOn(UpArrow)} << 9
        << 3;
    QTest::newRow("red track below the thumb")
        << int(Red) << Gestures{clickOn(TrackBelow), clickOn(TrackBelow)} << 8 << 2;
    QTest::newRow("green track above the thumb")
        << int(Green) << Gestures{press(XK_End), clickOn(TrackAbove)} << 1 << 2;
    // However the track or an arrow is clicked, it moves one step: never to the pointer.
    QTest::newRow("blue middle click below the thumb")
        << int(Blue) << Gestures{clickOn(TrackBelow, kMiddle)} << 9 << 1;
    QTest::newRow("red middle click above the thumb")
        << int(Red) << Gestures{press(XK_End), clickOn(TrackAbove, kMiddle)} << 1 << 2;
    QTest::newRow("red middle click on the down arrow")
        << int(Red) << Gestures{clickOn(DownArrow, kMiddle)} << 9 << 1;
    QTest::newRow("green right click below the thumb")
        << int(Green) << Gestures{clickOn(TrackBelow, kRight)} << 9 << 1;
    QTest::newRow("blue right click below the thumb twice")
        << int(Blue) << Gestures{clickOn(TrackBelow, kRight), clickOn(TrackBelow, kRight)} << 8
        << 2;
    QTest::newRow("red right click above the thumb")
        << int(Red) << Gestures{press(XK_End), clickOn(TrackAbove, kRight)} << 1 << 2;
    QTest::newRow("green right click on the down arrow")
        << int(Green) << Gestures{clickOn(DownArrow, kRight)} << 9 << 1;
    QTest::newRow("blue right click on the up arrow")
        << int(Blue) << Gestures{press(XK_Down), clickOn(UpArrow, kRight)} << 10 << 2;
    QTest::newRow("red right click on the up arrow at the top: nothing")
        << int(Red) << Gestures{clickOn(UpArrow, kRight)} << 10 << 0;
    QTest::newRow("green right click on the thumb: nothing")
        << int(Green) << Gestures{clickOn(Thumb, kRight)} << 10 << 0;
    QTest::newRow("green Shift+click below the thumb")
        << int(Green) << Gestures{clickOn(TrackBelow, 1, XK_Shift_L)} << 9 << 1;
    QTest::newRow("blue Ctrl+click below the thumb")
        << int(Blue) << Gestures{clickOn(TrackBelow, 1, XK_Control_L)} << 9 << 1;
    QTest::newRow("red Alt+click below the thumb")
        << int(Red) << Gestures{clickOn(TrackBelow, 1, XK_Alt_L)} << 9 << 1;
    QTest::newRow("green Shift+middle click below the thumb")
        << int(Green) << Gestures{clickOn(TrackBelow, kMiddle, XK_Shift_L)} << 9 << 1;
    QTest::newRow("blue Shift+right click on the down arrow")
        << int(Blue) << Gestures{clickOn(DownArrow, kRight, XK_Shift_L)} << 9 << 1;
    // Keys go to the bar that has focus: Tab moves it there first.
    QTest::newRow("blue Down key") << int(Blue) << Gestures{press(XK_Down)} << 9 << 1;
    QTest::newRow("red Up key at the top: nothing")
        << int(Red) << Gestures{press(XK_Up)} << 10 << 0;
    QTest::newRow("green Down, Down, Up keys")
        << int(Green) << Gestures{press(XK_Down), press(XK_Down), press(XK_Up)} << 9 << 3;
    QTest::newRow("red Page Down key") << int(Red) << Gestures{press(XK_Page_Down)} << 9 << 1;
    QTest::newRow("blue Page Down, Page Down, Page Up keys")
        << int(Blue) << Gestures{press(XK_Page_Down), press(XK_Page_Down), press(XK_Page_Up)} << 9
        << 3;
    QTest::newRow("green Page Up key at the top: nothing")
        << int(Green) << Gestures{press(XK_Page_Up)} << 10 << 0;
    QTest::newRow("red End to the bottom") << int(Red) << Gestures{press(XK_End)} << 0 << 1;
    QTest::newRow("green End at the bottom: nothing more")
        << int(Green) << Gestures{press(XK_End), press(XK_End), press(XK_Down)} << 0 << 1;
    QTest::newRow("blue End then Home to the top")
        << int(Blue) << Gestures{press(XK_End), press(XK_Home)} << 10 << 2;
    QTest::newRow("red wheel down one notch") << int(Red) << Gestures{wheel(-1)} << 9 << 1;
    QTest::newRow("green wheel up at the top: nothing")
        << int(Green) << Gestures{wheel(1)} << 10 << 0;
    QTest::newRow("blue wheel down three, up one")
        << int(Blue) << Gestures{wheel(-1), wheel(-1), wheel(-1), wheel(1)} << 8 << 4;
}

// Every way a user moves a bar: it moves the way the picture says, a screen reader hears exactly
// one value change for each real change and none for a move that changes nothing, and no other
// channel moves.
void WineWindowTest::gestures()
{
    QFETCH(int, channel);
    QFETCH(Gestures, gestures);
    QFETCH(int, position);
    QFETCH(int, changes);
    const auto c = ChannelIndex(channel);
    QVERIFY(start());
    while (m_focused != c)
        QVERIFY2(moveFocus(false), "Tab moves the focus to the row's bar");

    for (const Gesture &gesture : gestures)
        QVERIFY2(perform(c, gesture), "the gesture has its effect");
    QCOMPARE(m_positions[c], position);
    QCOMPARE(m_events.valueChanges().size(), changes);
    QVERIFY(provesNothingElseMoved(c, changes));
    checkPositions(m_positions);
}

// The pixels down the middle of the red bar where its thumb sits at a position.
std::vector<ColorValue> WineWindowTest::thumbColumn(int position)
{
    const QPoint middle = pointOn(Red, Part::Thumb, position);
    std::vector<ColorValue> column;
    for (int y = middle.y() - m_thumbHeight / 2; y < middle.y() + m_thumbHeight / 2; ++y)
        column.push_back(m_wine.pixel(middle.x(), y).value_or(ColorValue{}));
    return column;
}

// The thumb follows the pointer while it is dragged, but the value changes only where it is let
// go: one change, for the whole drag.
void WineWindowTest::thumbDragChangesOnlyOnRelease()
{
    QVERIFY(start());
    const std::vector<ColorValue> thumbAtTop = thumbColumn(kTopPosition);
    const std::vector<ColorValue> trackAtBottom = thumbColumn(0);
    QVERIFY(thumbAtTop != trackAtBottom);

    const QPoint thumb = pointOn(Red, Part::Thumb);
    m_wine.moveTo(thumb.x(), thumb.y());
    m_wine.setButton(1, true);
    const PixelRect bar = barBox(Red);
    for (int y = thumb.y(); y <= bar.y + bar.height; y += 4)
        m_wine.moveTo(thumb.x(), y);
    // Dragged to the bottom but not let go: the thumb is there, and nothing else has changed.
    QVERIFY2(waitFor([&] {
                 return thumbColumn(kTopPosition) != thumbAtTop && thumbColumn(0) != trackAtBottom;
             }),
             "the thumb follows the pointer");
    QVERIFY(m_wine.showsLevels(kFullLevels));
    QCOMPARE(m_events.valueChanges().size(), 0);
    checkPositions(kTopPositions);
    m_wine.setButton(1, false);
    m_positions[Red] = 0;
    QVERIFY(m_events.waitForValueChanges(1));
    QVERIFY(waitFor([&] { return m_wine.showsLevels({0, 255, 255}); }));
    QVERIFY(provesNothingElseMoved(Red, 1));
    checkPositions(m_positions);
}

void WineWindowTest::focusOrder_data()
{
    addTabRows();
}

// Tab and Shift+Tab move the focus through the bars in TabIndex order, round at either end; the
// focused bar, and only that one, is framed; keys move it and no other.
void WineWindowTest::focusOrder()
{
    QFETCH(QList<bool>, backwards);
    QFETCH(int, focused);
    QVERIFY(start());
    QCOMPARE(framedBars(), std::vector<ChannelIndex>{Red});
    for (const bool back : backwards)
        QVERIFY2(moveFocus(back), "the frame moves with the focus");
    const auto c = ChannelIndex(focused);
    QCOMPARE(m_focused, c);
    QCOMPARE(m_wine.probe().focusId, m_barIds[c]);
    QVERIFY(perform(c, press(XK_Down)));
    QVERIFY(provesNothingElseMoved(c, 1));
    checkPositions(m_positions);
    QCOMPARE(m_positions[c], 8);
}

void WineWindowTest::clickFocusesTheBar_data()
{
    QTest::addColumn<unsigned>("button");
    QTest::newRow("left") << 1u;
    QTest::newRow("middle") << 2u;
    QTest::newRow("right") << 3u;
}

// A click on a bar, with any button, gives it the focus, and the keys move it from then on.
void WineWindowTest::clickFocusesTheBar()
{
    QFETCH(unsigned, button);
    QVERIFY(start());
    QVERIFY(perform(Blue, clickOn(Part::DownArrow, button)));
    m_focused = Blue;
    QVERIFY2(waitFor([&] { return framedBars() == std::vector<ChannelIndex>{Blue}; }),
             "the frame moves to the bar clicked");
    QCOMPARE(m_wine.probe().focusId, m_barIds[Blue]);
    QVERIFY(provesNothingElseMoved(Blue, 1));
    checkPositions({10, 10, 8});
}

void WineWindowTest::lowerThenRaiseLeavesNoTrace()
{
    QVERIFY(start());
    QVERIFY(moveFocus(false));
    QVERIFY(perform(Green, press(XK_Down)));
    QVERIFY(perform(Green, press(XK_Up)));
    QCOMPARE(m_wine.pictureDifferences(kFullLevels), QStringList());
    checkPositions(kTopPositions);
}

void WineWindowTest::allLevelsZeroLeaveOnlyTheControls()
{
    QVERIFY(start());
    QVERIFY(perform(Red, press(XK_End)));
    QCOMPARE(m_wine.pictureDifferences({0, 255, 255}), QStringList());
    for (const ChannelIndex c : {Green, Blue}) {
        QVERIFY(moveFocus(false));
        QVERIFY(perform(c, press(XK_End)));
    }
    QCOMPARE(m_wine.pictureDifferences({0, 0, 0}), QStringList());
    checkPositions({0, 0, 0});
    // What a screen reader is told of the discs follows them.
    const QString description = m_wine.probe().description;
    QVERIFY2(description.contains(QStringLiteral("Red level 0. Green level 0. Blue level 0.")),
             qPrintable(description));
}

// Each bar's description is what the mixer's own code says of it at the bars' positions: the
// same words a screen reader hears on Linux, the value's first.
void WineWindowTest::barsDescribeWhatTheyChange()
{
    QVERIFY(start());
    const auto described = [&] {
        const auto bars = m_wine.probe().ofClass(QStringLiteral("ScrollBar"));
        QStringList wrong;
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const platform::ControlWords words = wordsFor(c, m_positions);
            const QString expected = QString::fromStdString(words.value + " " + words.description);
            const QString seen = c < bars.size() ? bars[c].accessibleDescription : QString();
            if (seen != expected)
                wrong << QStringLiteral("%1: \"%2\", not \"%3\"")
                             .arg(kChannels[c].slider.data(), seen, expected);
        }
        return wrong;
    };
    const QStringList atStart = described();
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart.join(u'\n')));
    QVERIFY(perform(Red, press(XK_Down)));
    QVERIFY(moveFocus(false));
    QVERIFY(perform(Green, press(XK_End)));
    const QStringList moved = described();
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u'\n')));
}

void WineWindowTest::scalesWithTheDpi()
{
    constexpr int kDpi = 144;
    QVERIFY2(m_wine.wine().setDpi(kDpi), qPrintable(m_wine.wine().error()));
    const bool started = m_wine.startProgram(kProgram, {}, kDpi);
    const Probe seen = started ? m_wine.probe() : Probe{};
    QVERIFY(m_wine.wine().setDpi(platform::kDefaultDpi));
    QVERIFY(started);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_wine.display(), m_wine.window(), &attributes);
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
    QVERIFY(waitFor([&] { return m_wine.pictureDifferences(kFullLevels, kDpi).isEmpty(); }));
}

void WineWindowTest::failureToStartIsTold_data()
{
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<QString>("sentence");
    const QString start = QStringLiteral("Additive Color Mixing could not start because Windows "
                                         "could not create ");
    QTest::newRow("the window") << "AdditiveColorMixingForm" << 1 << start + "its window.";
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
        QTest::addRow("scroll bar %d", ordinal)
            << "ScrollBar" << ordinal << start + "its scroll bars.";
        QTest::addRow("label %d", ordinal) << "Static" << ordinal << start + "its labels.";
    }
}

// Where Windows refuses a window the form needs, the program says which in one sentence, in a
// message box under its name with nothing of the half-built window left, and ends with status 1.
void WineWindowTest::failureToStartIsTold()
{
    QFETCH(QString, windowClass);
    QFETCH(int, ordinal);
    QFETCH(QString, sentence);
    QProcess &host = m_wine.program();
    m_wine.wine().launch(host, kFormHost,
                         {QStringLiteral("--refuse"), windowClass, QString::number(ordinal)});
    QVERIFY(host.waitForStarted());
    std::optional<QByteArray> box;
    QVERIFY2(waitFor([&] {
                 box = m_wine.wine().run(kProbe, {QStringLiteral("--message-box"), kTitle});
                 return box.has_value();
             }),
             "a message box under the program's name");
    const QList<QByteArray> lines = box->split('\n');
    QCOMPARE(lines.value(0).trimmed(), "box\t" + sentence.toUtf8());
    QCOMPARE(lines.value(1).trimmed(), QByteArray("forms\t0"));
    QVERIFY(host.waitForFinished());
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 1);
}

// With no desktop to show the window on, the same: Windows makes no window, and the program
// ends with status 1 (the message box has nowhere to show either).
void WineWindowTest::failureToStartWithoutADisplay()
{
    QProcess &program = m_wine.program();
    m_wine.wine().launch(program, kProgram, {}, {QStringLiteral("DISPLAY")});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
}

// A registry key as the running Wine server holds it: each key's name on a line of its own, and
// each value on a line led by its key's name, so that a line means the same wherever it stands and
// two exports compare as sets of lines.
QStringList WineWindowTest::registryExport(const QString &key, const QDir &folder)
{
    const QString file = folder.filePath(key + QStringLiteral(".reg"));
    if (!m_wine.wine().run(
            QStringLiteral("reg"),
            {QStringLiteral("export"), key, WineSession::windowsPath(file), QStringLiteral("/y")}))
        return {QStringLiteral("reg export %1 failed: %2").arg(key, m_wine.wine().error())};
    QFile exported(file);
    if (!exported.open(QIODevice::ReadOnly))
        return {QStringLiteral("no export of %1").arg(key)};
    const QByteArray bytes = exported.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    QStringList lines;
    QString section;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            section = trimmed;
        if (!trimmed.isEmpty())
            lines << (trimmed == section ? section : section + QStringLiteral(" ") + trimmed);
    }
    return lines;
}

// The program reads and writes no settings: after a session of it the prefix's registry, as the
// running Wine server holds it, and its users' folders are as they were. The first window program
// of a server makes Wine add entries of its own for the display: an empty window goes first. And
// Wine makes an empty key under its Temporary System Parameters when a program first reads a
// setting of that group (the mouse's double-click time, say), where Windows makes nothing; a
// value there would be a change of the desktop's settings, and counts.
void WineWindowTest::writesNothing()
{
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QDir folder(exports.path());
    const QString users = m_wine.wine().prefix() + QStringLiteral("/drive_c/users");
    const auto snapshot = [&] {
        QStringList state = filesUnder(users);
        for (const QString key : {"HKCU", "HKLM"})
            state += registryExport(key, folder);
        return state;
    };
    QVERIFY(m_wine.startWindow(kEmptyWindow));
    m_wine.click(10, 10);
    m_wine.key(XK_Down);
    QVERIFY(m_wine.closeProgram() && m_wine.endProgram());
    const QStringList before = snapshot();
    QVERIFY(before.size() > 1000);

    QVERIFY(start());
    QVERIFY(perform(Red, press(XK_Down)));
    QVERIFY(moveFocus(false));
    QVERIFY(perform(Green, clickOn(Part::TrackBelow)));
    QVERIFY(m_wine.closeProgram());
    QCOMPARE(m_wine.program().exitCode(), 0);
    QVERIFY(m_wine.endProgram());

    const QStringList after = snapshot();
    const QSet<QString> beforeSet(before.begin(), before.end());
    const QSet<QString> afterSet(after.begin(), after.end());
    QStringList differences;
    for (const QString &line : beforeSet - afterSet)
        differences << "gone: " + line;
    for (const QString &line : afterSet - beforeSet) {
        if (!line.startsWith(QStringLiteral(
                "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters")) ||
            !line.endsWith(u']'))
            differences << "new: " + line;
    }
    differences.sort();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

void WineWindowTest::closesWithStatusZero()
{
    // The command line is ignored.
    QVERIFY(m_wine.startProgram(kProgram, {QStringLiteral("/?"), QStringLiteral("--help")}));
    QVERIFY(m_wine.showsLevels(kFullLevels));
    QVERIFY(m_wine.closeProgram());
    QCOMPARE(m_wine.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_wine.program().exitCode(), 0);
}

QTEST_GUILESS_MAIN(WineWindowTest)
#include "test_wine_window.moc"
