// SPDX-License-Identifier: MIT
// The table of gestures (tests/gestures/gestures.json) on the Qt backend: every row's input as
// real mouse, key and wheel events through the window, then what a user sees (each bar's
// position, caption and level, the picture's regions, the framed bar) and what the code is told
// (the Changes raised, the area repainted).

#include "gesture_table.h"
#include "mixer_window_fixture.h"
#include "paint_recorder.h"
#include "palette_colors.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace mixer;
using namespace mixer::testing;

namespace {

constexpr int kHoldTimeoutMs = 10000;
// Held at the end of the range, the arrow goes on repeating, and must change nothing more.
constexpr int kRepeatsAtTheEnd = 2;
// A trackpad's movement comes in small events: eight to a notch here.
constexpr int kTrackpadEventsPerNotch = 8;

QStyle::SubControl subControlOf(BarPart part)
{
    switch (part) {
    case BarPart::UpArrow: return QStyle::SC_ScrollBarSubLine;
    case BarPart::TrackAbove: return QStyle::SC_ScrollBarSubPage;
    case BarPart::Thumb: return QStyle::SC_ScrollBarSlider;
    case BarPart::TrackBelow: return QStyle::SC_ScrollBarAddPage;
    case BarPart::DownArrow: return QStyle::SC_ScrollBarAddLine;
    }
    return QStyle::SC_None;
}

Qt::MouseButton qtButton(Button button)
{
    switch (button) {
    case Button::Left: return Qt::LeftButton;
    case Button::Middle: return Qt::MiddleButton;
    case Button::Right: return Qt::RightButton;
    }
    return Qt::NoButton;
}

Qt::KeyboardModifiers qtModifiers(Modifier modifier)
{
    switch (modifier) {
    case Modifier::None: return Qt::NoModifier;
    case Modifier::Shift: return Qt::ShiftModifier;
    case Modifier::Control: return Qt::ControlModifier;
    case Modifier::Alt: return Qt::AltModifier;
    }
    return Qt::NoModifier;
}

Qt::Key qtKey(Key key)
{
    switch (key) {
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    case Key::Tab: return Qt::Key_Tab;
    case Key::BackTab: return Qt::Key_Backtab;
    }
    return Qt::Key_unknown;
}

} // namespace

class GesturesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gestures_data();
    void gestures();

private:
    [[nodiscard]] bool reachStart(const Positions &start);
    [[nodiscard]] bool perform(ChannelIndex bar, const Step &step);
    [[nodiscard]] bool tabTo(ChannelIndex bar);
    [[nodiscard]] bool holdUntil(ChannelIndex bar, QPoint at, int position, int repeatsAfter);
    QPoint onForm(ChannelIndex bar, QPoint onBar)
    {
        return m_window.bar(bar).mapTo(&m_window.form(), onBar);
    }
    QPoint thumbAt(ChannelIndex bar, int position)
    {
        return onForm(bar, m_window.partCentre(bar, QStyle::SC_ScrollBarSlider, position));
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(m_window.form().windowHandle(), button, {}, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(m_window.form().windowHandle(), button, {}, at);
    }
    // The pointer moved from one point to another a few pixels at a time, as a hand moves it.
    void moveAlong(QPoint from, QPoint to);
    void verifyFocusFramed(ChannelIndex focused);
    void verifyRepainted(const QRegion &painted, const std::vector<ChannelIndex> &discs);

    MixerWindowFixture m_window;
    std::optional<QPoint> m_heldThumb; // where a held thumb is, from "press thumb and drag"
};

void GesturesTest::init()
{
    QVERIFY(m_window.open());
}

void GesturesTest::cleanup()
{
    m_window.close();
    m_heldThumb.reset();
}

void GesturesTest::gestures_data()
{
    addGestureRows(QStringLiteral("qt"));
}

void GesturesTest::gestures()
{
    QFETCH(GestureRow, row);
    QVERIFY2(row.unreadable.isEmpty(), qPrintable("the table's phrase " + row.unreadable));
    QVERIFY2(reachStart(row.start), "keys reach the row's start");

    std::array<std::unique_ptr<QSignalSpy>, 3> changes;
    for (const ChannelIndex c : {Red, Green, Blue})
        changes[c] =
            std::make_unique<QSignalSpy>(&m_window.bar(c), &platform::qt::ScrollBarWidget::change);
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    m_window.form().installEventFilter(&recorder);
    for (const Step &step : row.input)
        QVERIFY2(perform(row.bar.value_or(Red), step), qPrintable(step.phrase));
    QCoreApplication::processEvents();
    m_window.form().removeEventFilter(&recorder);

    for (const ChannelIndex c : {Red, Green, Blue}) {
        QCOMPARE(m_window.bar(c).Value(), row.positions[c]);
        QCOMPARE(m_window.label(c).text(), row.captions[c]);
        QCOMPARE(m_window.level(c), row.levels[c]);
    }
    QCOMPARE(m_window.regionsDifferingFrom(row.levels), QStringList());
    QCOMPARE(changes[Red]->count() + changes[Green]->count() + changes[Blue]->count(), row.changes);
    if (row.focus)
        verifyFocusFramed(*row.focus);
    verifyRepainted(recorder.painted, row.repainted);
}

// Each bar moved to its start with keys, then the focus back on red, as the window opens.
bool GesturesTest::reachStart(const Positions &start)
{
    for (const ChannelIndex c : {Red, Green, Blue}) {
        if (!m_window.moveTo(c, std::int16_t(start[c])))
            return false;
    }
    return tabTo(Red);
}

bool GesturesTest::tabTo(ChannelIndex bar)
{
    for (int tabs = 0; QApplication::focusWidget() != &m_window.bar(bar); ++tabs) {
        if (tabs == int(kChannels.size()))
            return false;
        m_window.pressKey(Qt::Key_Tab);
    }
    return true;
}

void GesturesTest::moveAlong(QPoint from, QPoint to)
{
    constexpr int kPixelsAMove = 4;
    const int moves = std::max(1, (to - from).manhattanLength() / kPixelsAMove);
    for (int i = 1; i <= moves; ++i)
        QTest::mouseMove(m_window.form().windowHandle(), from + (to - from) * i / moves);
}

// Held until the bar stands at the position and has repeated there a few more times, then let
// go; false if it never gets there.
bool GesturesTest::holdUntil(ChannelIndex bar, QPoint at, int position, int repeatsAfter)
{
    QSignalSpy repeats(&m_window.bar(bar), &QAbstractSlider::actionTriggered);
    press(at);
    qsizetype reachedAfter = 0;
    const bool reached = QTest::qWaitFor(
        [&] {
            if (m_window.bar(bar).Value() != position)
                return false;
            reachedAfter = reachedAfter ? reachedAfter : repeats.count();
            return repeats.count() >= reachedAfter + repeatsAfter;
        },
        kHoldTimeoutMs);
    release(at);
    return reached;
}

bool GesturesTest::perform(ChannelIndex bar, const Step &step)
{
    using Kind = Step::Kind;
    QWindow *window = m_window.form().windowHandle();
    const QPoint thumb = thumbAt(bar, m_window.bar(bar).Value());
    switch (step.kind) {
    case Kind::Click:
        return m_window.clickPart(bar, subControlOf(step.part), qtButton(step.button),
                                  qtModifiers(step.modifier));
    case Kind::RightClickWhileLeftHolds: {
        const QPoint at = onForm(bar, m_window.partCentre(bar, subControlOf(step.part)));
        press(at);
        const bool clicked = m_window.clickPart(bar, subControlOf(step.part), Qt::RightButton);
        release(at);
        return clicked;
    }
    case Kind::ClickDiscs: {
        const Region &allThree = kRegions.back();
        QTest::mouseClick(window, Qt::LeftButton, {}, m_window.scaled({allThree.x, allThree.y}));
        return true;
    }
    case Kind::Key: m_window.pressKey(qtKey(step.key)); return true;
    case Kind::TabTo: return tabTo(step.bar);
    case Kind::Wheel: {
        const int delta =
            int(std::lround(step.notches * double(QWheelEvent::DefaultDeltasPerStep)));
        // A notch that scrolls further on this desktop: more lines a notch.
        const int lines = QApplication::wheelScrollLines();
        if (step.fartherScroll)
            QApplication::setWheelScrollLines(2 * lines);
        m_window.turnWheel(bar, delta);
        QApplication::setWheelScrollLines(lines);
        return true;
    }
    case Kind::Trackpad: {
        const int events = int(std::lround(std::abs(step.notches) * kTrackpadEventsPerNotch));
        const int delta = (step.notches > 0 ? 1 : -1) * QWheelEvent::DefaultDeltasPerStep /
                          kTrackpadEventsPerNotch;
        m_window.turnWheel(bar, 0, Qt::ScrollBegin);
        for (int i = 0; i < events; ++i)
            m_window.turnWheel(bar, delta, Qt::ScrollUpdate);
        m_window.turnWheel(bar, 0, Qt::ScrollEnd);
        return true;
    }
    case Kind::Drag:
    case Kind::DragAndBack:
    case Kind::PressAndDrag: {
        const QPoint there = thumbAt(bar, step.position);
        press(thumb);
        moveAlong(thumb, there);
        if (step.kind == Kind::PressAndDrag) {
            m_heldThumb = there;
            return true;
        }
        const QPoint droppedAt = step.kind == Kind::Drag ? there : thumb;
        if (step.kind == Kind::DragAndBack)
            moveAlong(there, thumb);
        release(droppedAt);
        return true;
    }
    case Kind::ReleaseThumb:
        if (!m_heldThumb)
            return false;
        release(*std::exchange(m_heldThumb, std::nullopt));
        return true;
    case Kind::HoldArrow:
        return holdUntil(bar, onForm(bar, m_window.partCentre(bar, subControlOf(step.part))),
                         step.position, kRepeatsAtTheEnd);
    case Kind::HoldTrack: {
        // Qt stops the repeat once the thumb is under the pointer.
        const QRect there = m_window.partRect(bar, QStyle::SC_ScrollBarSlider, step.position);
        const QPoint inside = step.part == BarPart::TrackAbove
                                  ? QPoint(there.center().x(), there.top() + 1)
                                  : QPoint(there.center().x(), there.bottom() - 1);
        return holdUntil(bar, onForm(bar, inside), step.position, 0);
    }
    case Kind::Tap:
    case Kind::FingerDrag: break; // excused in the table: no touch screen here
    }
    return false;
}

// The focused bar, and only it, is framed all round in the selection colour.
void GesturesTest::verifyFocusFramed(ChannelIndex focused)
{
    QCOMPARE(QApplication::focusWidget(), &m_window.bar(focused));
    const QImage image = m_window.picture();
    const platform::ColorValue highlight =
        platform::qt::toColorValue(m_window.form().palette().color(QPalette::Highlight));
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QRect bar = m_window.bar(c).geometry();
        const QRect frame = m_window.framedBar(c);
        const platform::ColorValue expected = c == focused ? highlight : platform::ColorValue{};
        for (const QPoint at :
             {QPoint(frame.left(), bar.center().y()), frame.topLeft(),
              QPoint(bar.left() - 1, bar.center().y()), QPoint(bar.right() + 1, bar.top()),
              frame.bottomRight(), QPoint(bar.center().x(), bar.bottom() + 1)})
            QCOMPARE(MixerWindowFixture::colorAt(image, at), expected);
        QCOMPARE(MixerWindowFixture::colorAt(image, frame.topLeft() - QPoint(1, 1)),
                 platform::ColorValue{});
    }
}

// The form repainted the boxes of the discs whose colour changed and nothing else of its own
// but the bars and labels (with the frames round the bars): never the whole window.
void GesturesTest::verifyRepainted(const QRegion &painted, const std::vector<ChannelIndex> &discs)
{
    QRegion allowed;
    for (const ChannelIndex c : {Red, Green, Blue})
        allowed += QRegion(m_window.framedBar(c)) + m_window.label(c).geometry();
    for (const ChannelIndex disc : discs) {
        QVERIFY2(painted.intersects(m_window.discBox(disc)), kChannels[disc].shape.data());
        allowed += m_window.discBox(disc);
    }
    QCOMPARE(painted - allowed, QRegion());
}

MIXER_WINDOW_TEST_MAIN(GesturesTest)
#include "test_gestures.moc"
