// SPDX-License-Identifier: MIT
// The Windows program's window under Wine, on a private X server: its picture and layout as it
// opens, a thumb held mid-drag, a click giving a bar the focus, what it tells screen readers of
// its bars and discs, and its size at a larger DPI. Every input waits for its effect before the
// next: the discs, thumbs and frame, and the value change a screen reader hears from another
// process (bar_gestures.h); that an input changed nothing is proven by one after it whose effect
// is known, which must then be the only change heard. What every gesture does is the gesture
// table's (test_wine_gestures).

#include "color_schemes.h"
#include "gesture_table.h"
#include "mixer_words.h"
#include "regions.h"
#include "wait_for.h"

#include <QFileInfo>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "bar_gestures.h"
#include "caption_check.h"
#include "wine_window_fixture.h"

#include <algorithm>

using namespace mixer;
using namespace mixer::testing;

Q_DECLARE_METATYPE(mixer::testing::Button)

class WineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startPictureAndLayout();
    void thumbHeldMidDragChangesNothingYet();
    void clickFocusesTheBar_data();
    void clickFocusesTheBar();
    void describesTheBarsAndTheMix();
    void scalesWithTheDpi();

private:
    // What Windows says of the bars at the positions the steps have put them: their captions,
    // accessible values and, where one is given, the focused bar.
    void verifyShown(std::optional<ChannelIndex> focus = std::nullopt);

    WineWindowFixture m_wine;
    BarGestures m_bars{m_wine};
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
    m_bars.stop();
    QVERIFY2(m_wine.endProgram(), "the program's window outlived it");
}

void WineWindowTest::verifyShown(std::optional<ChannelIndex> focus)
{
    const Positions &positions = m_bars.positions();
    QCOMPARE(m_bars.shownDefects(positions, BarGestures::captionsAt(positions), focus),
             QStringList());
}

void WineWindowTest::startPictureAndLayout()
{
    QVERIFY(m_bars.start());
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

// The thumb follows the pointer while it is dragged, but the value changes only where it is let
// go: while it is held at the bottom, the thumb is there and nothing else has changed.
void WineWindowTest::thumbHeldMidDragChangesNothingYet()
{
    QVERIFY(m_bars.start());
    Step drag;
    drag.kind = Step::Kind::PressAndDrag;
    drag.position = 0;
    QVERIFY2(m_bars.perform(Red, drag), "the thumb follows the pointer");
    QCOMPARE(m_bars.thumbPosition(m_wine.grab(), Red), std::optional(0));
    QVERIFY(m_wine.showsLevels(kFullLevels));
    QCOMPARE(m_bars.heard(), QList<int>());
    verifyShown();
    Step release;
    release.kind = Step::Kind::ReleaseThumb;
    QVERIFY2(m_bars.perform(Red, release), "the value moves where the thumb is let go");
    QVERIFY(m_wine.showsLevels({0, 255, 255}));
    QCOMPARE(m_bars.nothingElseMoved(), QString());
    verifyShown();
}

void WineWindowTest::clickFocusesTheBar_data()
{
    QTest::addColumn<Button>("button");
    QTest::newRow("left") << Button::Left;
    QTest::newRow("middle") << Button::Middle;
    QTest::newRow("right") << Button::Right;
}

// A click on a bar, with any button, gives it the focus, and the keys move it from then on.
void WineWindowTest::clickFocusesTheBar()
{
    QFETCH(Button, button);
    QVERIFY(m_bars.start());
    QVERIFY2(m_bars.perform(Blue, BarGestures::click(BarPart::DownArrow, button)),
             "the bar steps down, and the frame moves to it");
    verifyShown(Blue);
    QCOMPARE(m_bars.nothingElseMoved(), QString());
    QCOMPARE(m_bars.positions(), (Positions{10, 10, 8}));
    verifyShown(Blue);
}

// Each bar's description is what the mixer's own code says of it at the bars' positions: the
// same words a screen reader hears on Linux, the value's first. What the window's description
// says of the discs follows them, to all three at level 0.
void WineWindowTest::describesTheBarsAndTheMix()
{
    QVERIFY(m_bars.start());
    const auto described = [&] {
        const auto bars = m_wine.probe().ofClass(QStringLiteral("ScrollBar"));
        QStringList wrong;
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const platform::ControlWords words = wordsFor(c, m_bars.positions());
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
    QVERIFY(m_bars.perform(Red, BarGestures::key(Key::Down)));
    QVERIFY(m_bars.perform(Green, BarGestures::tabTo(Green)));
    QVERIFY(m_bars.perform(Green, BarGestures::key(Key::End)));
    const QStringList moved = described();
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u'\n')));

    for (const ChannelIndex c : {Red, Blue}) {
        QVERIFY(m_bars.perform(c, BarGestures::tabTo(c)));
        QVERIFY(m_bars.perform(c, BarGestures::key(Key::End)));
    }
    const QString mix = m_wine.probe().description;
    QVERIFY2(mix.contains(QStringLiteral("Red level 0. Green level 0. Blue level 0.")),
             qPrintable(mix));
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

QTEST_GUILESS_MAIN(WineWindowTest)
#include "test_wine_window.moc"
