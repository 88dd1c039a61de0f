// SPDX-License-Identifier: MIT
#include "bar_gestures.h"

#include "caption_check.h"
#include "color_schemes.h"
#include "wait_for.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>

using namespace mixer;
using namespace mixer::testing;
using platform::ColorValue;
using platform::PixelRect;

namespace {

// X's buttons: 1 left, 2 middle, 3 right, 4 and 5 a notch of the wheel up and down.
constexpr unsigned kLeft = 1;
constexpr unsigned kRight = 3;
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;
// The pointer moves this many pixels at a time in a drag, as a hand moves it.
constexpr int kPixelsAMove = 4;

// A bar's box is its slider control's rectangle from kChannels; every geometry below starts from
// it.
PixelRect barBox(ChannelIndex bar)
{
    return controlBox(kChannels[bar].slider);
}

// A value outside the three named buttons falls back to the left button.
unsigned xButton(Button button)
{
    switch (button) {
    case Button::Left: return kLeft;
    case Button::Middle: return 2;
    case Button::Right: return kRight;
    }
    return kLeft;
}

// (X11's headers make None a macro: the modifier of that name is the last case.)
KeySym xModifier(Modifier modifier)
{
    // Modifier::None, and any value not named here, gives NoSymbol, which send passes on as the
    // click's modifier.
    if (modifier == Modifier::Shift)
        return XK_Shift_L;
    if (modifier == Modifier::Control)
        return XK_Control_L;
    if (modifier == Modifier::Alt)
        return XK_Alt_L;
    return NoSymbol;
}

KeySym xKey(Key key)
{
    // Tab and BackTab share X's Tab key; send adds Shift for BackTab.
    switch (key) {
    case Key::Up: return XK_Up;
    case Key::Down: return XK_Down;
    case Key::PageUp: return XK_Page_Up;
    case Key::PageDown: return XK_Page_Down;
    case Key::Home: return XK_Home;
    case Key::End: return XK_End;
    case Key::Tab:
    case Key::BackTab: return XK_Tab;
    }
    return NoSymbol;
}

// The discs' levels follow the three positions through levelForPosition; the array is
// value-initialised first.
Levels levelsAt(const Positions &positions)
{
    Levels levels{};
    for (const ChannelIndex c : {Red, Green, Blue})
        levels[c] = levelForPosition(std::int16_t(positions[c]));
    return levels;
}

// Formats bars by their slider names for warnings, as {a, b}; an empty list gives {}.
QString listed(const std::vector<ChannelIndex> &bars)
{
    QStringList names;
    for (const ChannelIndex c : bars)
        names << QString::fromUtf8(kChannels[c].slider);
    return QLatin1Char('{') + names.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

// Each builder sets the kind and only the field that kind reads; the rest keep Step's defaults.
Step BarGestures::key(Key key)
{
    Step step;
    step.kind = Step::Kind::Key;
    step.key = key;
    return step;
}

Step BarGestures::click(BarPart part, Button button)
{
    Step step;
    step.kind = Step::Kind::Click;
    step.part = part;
    step.button = button;
    return step;
}

Step BarGestures::tabTo(ChannelIndex bar)
{
    Step step;
    step.kind = Step::Kind::TabTo;
    step.bar = bar;
    return step;
}

bool BarGestures::start()
{
    // The expectation goes back to the opening state (every bar at the top, red focused) before
    // the program starts.
    m_expected = {};
    if (!m_wine.startProgram() || !m_events.start(m_wine.wine()))
        return false;
    // Value changes raised before this mark, while the window opens, are not counted against later
    // steps.
    mark();
    const Probe seen = m_wine.probe();
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    // The probe must report exactly three scroll bars; their ids are taken in its order as red,
    // green and blue, and nothingElseMoved matches heard ids against them.
    if (bars.size() != m_barIds.size()) {
        qWarning("Windows tells of %d scroll bars", int(bars.size()));
        return false;
    }
    for (const ChannelIndex c : {Red, Green, Blue})
        m_barIds[c] = bars[c].id;
    // Arrow and thumb heights come from Windows, and thumbTop and pointOn build every point from
    // them.
    m_arrowHeight = seen.arrowHeight;
    m_thumbHeight = seen.thumbHeight;

    // Below the thumb at the top, the track of the bar; the captions drawn, all is shown.
    const PixelRect red = barBox(Red);
    const int trackBottom = red.y + red.height - m_arrowHeight;
    Picture picture;
    // Grabs until the picture is non-null and every label shows a caption in shades of white on
    // black; the track is sampled from that picture.
    const bool shown = waitFor([&] {
        picture = m_wine.grab();
        return !picture.isNull() && std::ranges::all_of(kChannels, [&](const Channel &channel) {
            return captionDefect(picture, controlBox(channel.label), kWhite).isEmpty();
        });
    });
    if (!shown) {
        qWarning("the captions were never drawn");
        return false;
    }
    // Every thumb starts at the top, so the two rows just above the down arrow are bare track; y %
    // 2 files each by parity, so with trackBottom 200 row 198 fills m_track[0] and row 199
    // m_track[1].
    for (int y = trackBottom - 2; y < trackBottom; ++y)
        m_track[std::size_t(y % 2)] = picture.at(red.x, y);
    // thumbPosition tells thumb from track only by a break in this alternation.
    if (m_track[0] == m_track[1]) {
        qWarning("the track is drawn in one colour: where a thumb stands cannot be read");
        return false;
    }
    return waitForExpected();
}

void BarGestures::mark()
{
    // Only the baseline and the per-bar counts reset; positions, focus and a held thumb carry
    // over.
    m_heardAtMark = m_events.valueChanges().size();
    m_expected.changes = {};
}

QList<int> BarGestures::heard()
{
    return m_events.valueChanges().mid(m_heardAtMark);
}

qsizetype BarGestures::expectedChanges() const
{
    return m_expected.changes[Red] + m_expected.changes[Green] + m_expected.changes[Blue];
}

int BarGestures::thumbTop(ChannelIndex bar, int position) const
{
    const PixelRect box = barBox(bar);
    // For a 200-pixel box with 17-pixel arrows and thumb, travel is 200 - 34 - 17 = 149; with
    // kTopPosition 10, position 5 lies 74.5 below the top, rounded to 75, and position 0 at 149.
    const int travel = box.height - 2 * m_arrowHeight - m_thumbHeight;
    // Rounded, as Windows places it (MulDiv), from the top, where the value is 10.
    const double fromTop = double(travel) * (kTopPosition - position) / kTopPosition;
    return box.y + m_arrowHeight + int(std::lround(fromTop));
}

QPoint BarGestures::pointOn(ChannelIndex bar, BarPart part, int position) const
{
    const PixelRect box = barBox(bar);
    const int top = thumbTop(bar, position);
    const int bottom = top + m_thumbHeight;
    const int end = box.y + box.height;
    const int x = box.x + box.width / 2;
    // Every point is on the bar's centre column; the track points lie halfway between an arrow's
    // inner end and the thumb's near end, so they stay on the track wherever the thumb stands.
    switch (part) {
    case BarPart::UpArrow: return {x, box.y + m_arrowHeight / 2};
    case BarPart::TrackAbove: return {x, (box.y + m_arrowHeight + top) / 2};
    case BarPart::Thumb: return {x, (top + bottom) / 2};
    case BarPart::TrackBelow: return {x, (bottom + end - m_arrowHeight) / 2};
    case BarPart::DownArrow: return {x, end - m_arrowHeight / 2};
    }
    return {};
}

std::optional<int> BarGestures::thumbPosition(const Picture &picture, ChannelIndex bar) const
{
    const PixelRect box = barBox(bar);
    const int trackTop = box.y + m_arrowHeight;
    const int trackBottom = box.y + box.height - m_arrowHeight;
    // A picture too small to reach the track's bottom on the bar's left column gives no position.
    if (!picture.contains(box.x, trackBottom))
        return std::nullopt;
    std::optional<int> found;
    // Every position is tried: it fits when all track pixels outside its thumb span keep the
    // dither and at least one inside breaks it. Only column box.x is sampled.
    for (int position = 0; position <= kTopPosition; ++position) {
        const int top = thumbTop(bar, position);
        bool trackAround = true;
        bool thumbThere = false;
        for (int y = trackTop; y < trackBottom; ++y) {
            const bool track = picture.at(box.x, y) == m_track[std::size_t(y % 2)];
            if (y >= top && y < top + m_thumbHeight)
                thumbThere = thumbThere || !track;
            else
                trackAround = trackAround && track;
        }
        if (trackAround && thumbThere) {
            // A second fit makes the reading ambiguous, so none is given; no fit gives none as
            // well.
            if (found)
                return std::nullopt;
            found = position;
        }
    }
    return found;
}

// A pixel just left of each bar, where the frame is drawn.
std::vector<ChannelIndex> BarGestures::framedBars(const Picture &picture)
{
    std::vector<ChannelIndex> found;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const PixelRect bar = barBox(c);
        const int y = bar.y + bar.height / 2;
        // Only the middle row, one pixel left of the bar, is sampled; any colour but zero counts
        // as frame.
        if (picture.contains(bar.x - 1, y) && picture.at(bar.x - 1, y) != ColorValue{0})
            found.push_back(c);
    }
    return found;
}

QString BarGestures::expectedDefect(const Picture &picture, bool readThumbs)
{
    // The checks run in a fixed order (count, thumbs, discs, frame) and the first that fails is
    // the defect.
    if (picture.isNull())
        return QStringLiteral("no picture");
    const qsizetype heardSoFar = heard().size();
    // Too few changes fail; more than expected pass here, and only nothingElseMoved counts them
    // exactly.
    if (heardSoFar < expectedChanges())
        return QStringLiteral("%1 value changes heard, not %2")
            .arg(heardSoFar)
            .arg(expectedChanges());
    for (const ChannelIndex c : {Red, Green, Blue}) {
        // While the focused bar's thumb is held after a drag, it stands at the held position
        // although the value has not moved yet.
        const int thumb = c == m_expected.focus && m_expected.heldThumb ? *m_expected.heldThumb
                                                                        : m_expected.positions[c];
        const std::optional<int> seen = thumbPosition(picture, c);
        if (readThumbs && seen != thumb)
            return QStringLiteral("%1's thumb at %2, not %3")
                .arg(kChannels[c].slider.data(), seen ? QString::number(*seen) : "no position")
                .arg(thumb);
    }
    // The discs follow the values, not a held thumb.
    if (!WineWindowFixture::showsLevels(picture, levelsAt(m_expected.positions)))
        return QStringLiteral("the discs not at the levels of %1, %2, %3")
            .arg(m_expected.positions[Red])
            .arg(m_expected.positions[Green])
            .arg(m_expected.positions[Blue]);
    const std::vector<ChannelIndex> framed = framedBars(picture);
    // Exactly one bar, the focused one, must be framed; none or two fail.
    if (framed != std::vector<ChannelIndex>{m_expected.focus})
        return QStringLiteral("the frame round %1, not %2")
            .arg(listed(framed), listed({m_expected.focus}));
    return {};
}

bool BarGestures::waitForExpected(bool readThumbs)
{
    QString defect;
    // Grabs afresh on every poll; if waitFor gives up, the defect of the last grab is warned.
    if (waitFor([&] {
            defect = expectedDefect(m_wine.grab(), readThumbs);
            return defect.isEmpty();
        }))
        return true;
    qWarning().noquote() << "the window shows" << defect;
    return false;
}

void BarGestures::expectMove(ChannelIndex bar, int to)
{
    // Clamped to 0..kTopPosition; a move the clamp cancels, such as Up at 10, raises no change, so
    // none is expected.
    const int moved = std::clamp(to, 0, int(kTopPosition));
    if (moved != m_expected.positions[bar])
        ++m_expected.changes[bar];
    m_expected.positions[bar] = moved;
}

bool BarGestures::tabUntil(ChannelIndex bar)
{
    // Each Tab is performed and waited for in turn; with three bars it takes at most two.
    while (m_expected.focus != bar) {
        if (!perform(bar, key(Key::Tab)))
            return false;
    }
    return true;
}

// A notch at a time, each a press of X's wheel button: X has no part of a notch to give.
bool BarGestures::wheel(ChannelIndex bar, const Step &step)
{
    const int notches = int(step.notches);
    // int() drops a fraction, so 1.5 notches gives 1 and is refused; one event for several notches
    // and a notch scrolled farther cannot be made either.
    if (notches != step.notches || step.oneEvent || step.fartherScroll) {
        qWarning("X gives the wheel as whole notches, one event each");
        return false;
    }
    for (int i = 0; i < std::abs(notches); ++i) {
        // The pointer goes over the thumb where it now stands, since each notch moves it; the
        // expectation is raised before the press so the wait aims at the new position.
        const QPoint over = pointOn(bar, BarPart::Thumb);
        expectMove(bar, m_expected.positions[bar] + (notches > 0 ? 1 : -1));
        m_wine.click(over.x(), over.y(), notches > 0 ? kWheelUp : kWheelDown);
        if (!waitForExpected())
            return false;
    }
    return true;
}

void BarGestures::moveAlong(QPoint from, QPoint to)
{
    // About one move per 4 pixels of Manhattan distance, at least one: 40 pixels give 10 moves,
    // each a tenth further, the last at to.
    const int moves = std::max(1, (to - from).manhattanLength() / kPixelsAMove);
    for (int i = 1; i <= moves; ++i) {
        const QPoint at = from + (to - from) * i / moves;
        m_wine.moveTo(at.x(), at.y());
    }
}

bool BarGestures::holdUntil(ChannelIndex bar, QPoint at, int position)
{
    // Holding an arrow or the track repeats, one change per position walked, so going from 10 to 7
    // expects three; the expectation is set before the press.
    m_expected.focus = bar;
    // Every step of the walk is a value change of its own.
    m_expected.changes[bar] += std::abs(position - m_expected.positions[bar]);
    m_expected.positions[bar] = position;
    m_wine.moveTo(at.x(), at.y());
    m_wine.setButton(kLeft, true);
    // Thumbs are not compared while pressed; the count, discs and frame are.
    const bool reached = waitForExpected(/*readThumbs=*/false);
    // Windows is asked while the button is still down, so the caption read is the one shown during
    // the hold.
    const Probe held = m_wine.probe();
    m_wine.setButton(kLeft, false);
    const auto labels = held.ofClass(QStringLiteral("Static"));
    const QString caption =
        QString::fromStdString(captionFor(kChannels[bar], std::int16_t(position)));
    // Fails if the wait failed, if the probe lists other than three labels, or if the bar's label
    // differs from captionFor at the position.
    if (!reached || labels.size() != kChannels.size() || labels[bar].text != caption) {
        qWarning("the bar did not stay at %d while held", position);
        return false;
    }
    return true;
}

void BarGestures::send(ChannelIndex bar, const Step &step)
{
    using Kind = Step::Kind;
    // The point comes from the expected position before the step, so clicks aim where the thumb
    // stands now.
    const QPoint at = pointOn(bar, step.part);
    switch (step.kind) {
    case Kind::Click:
        m_wine.click(at.x(), at.y(), xButton(step.button), xModifier(step.modifier));
        break;
    // Left pressed, then a right click at the same point, then left released.
    case Kind::RightClickWhileLeftHolds:
        m_wine.moveTo(at.x(), at.y());
        m_wine.setButton(kLeft, true);
        m_wine.click(at.x(), at.y(), kRight);
        m_wine.setButton(kLeft, false);
        break;
    case Kind::ClickDiscs: {
        const Region &allThree = kRegions.back();
        m_wine.click(allThree.x, allThree.y);
        break;
    }
    case Kind::Key:
        m_wine.key(xKey(step.key), step.key == Key::BackTab ? XK_Shift_L : NoSymbol);
        break;
    case Kind::Drag:
    case Kind::DragAndBack:
    // The press is on the thumb where it stands and the moves end on its middle at the target
    // position; DragAndBack returns the same way, and PressAndDrag keeps the left button down
    // until a ReleaseThumb step.
    case Kind::PressAndDrag: {
        const QPoint thumb = pointOn(bar, BarPart::Thumb);
        const QPoint there = pointOn(bar, BarPart::Thumb, step.position);
        m_wine.moveTo(thumb.x(), thumb.y());
        m_wine.setButton(kLeft, true);
        moveAlong(thumb, there);
        if (step.kind == Kind::DragAndBack)
            moveAlong(there, thumb);
        if (step.kind != Kind::PressAndDrag)
            m_wine.setButton(kLeft, false);
        break;
    }
    case Kind::ReleaseThumb: m_wine.setButton(kLeft, false); break;
    default: break; // performed, or refused, by perform()
    }
}

bool BarGestures::perform(ChannelIndex bar, const Step &step)
{
    using Kind = Step::Kind;
    // Steps that send and wait on their own, or cannot be sent, return here; every other kind is
    // sent, then the expectation is updated and waited for.
    switch (step.kind) {
    case Kind::TabTo: return tabUntil(step.bar);
    case Kind::Wheel: return wheel(bar, step);
    case Kind::HoldArrow:
        // holdUntil releases the button; the further wait checks the thumbs, which it skipped
        // while held.
        return holdUntil(bar, pointOn(bar, step.part), step.position) && waitForExpected();
    case Kind::HoldTrack: {
        // Just inside the thumb's end nearest the track held, where it stands at the position.
        const int top = thumbTop(bar, step.position);
        const int y = step.part == BarPart::TrackAbove ? top + 1 : top + m_thumbHeight - 2;
        return holdUntil(bar, {pointOn(bar, BarPart::Thumb).x(), y}, step.position) &&
               waitForExpected();
    }
    case Kind::Tap:
    case Kind::FingerDrag: qWarning("Wine takes no touch input from X"); return false;
    default: break;
    }

    send(bar, step);
    // What the table's words for the step say it does.
    Expected &e = m_expected;
    switch (step.kind) {
    case Kind::Click:
    case Kind::RightClickWhileLeftHolds:
        e.focus = bar;
        // Arrows and track move one position toward their side; a click on the thumb only focuses.
        if (step.part == BarPart::UpArrow || step.part == BarPart::TrackAbove)
            expectMove(bar, e.positions[bar] + 1);
        else if (step.part == BarPart::DownArrow || step.part == BarPart::TrackBelow)
            expectMove(bar, e.positions[bar] - 1);
        break;
    case Kind::Key:
        if (step.key == Key::Tab || step.key == Key::BackTab)
            e.focus = ChannelIndex((e.focus + (step.key == Key::Tab ? 1 : 2)) % 3);
        else if (e.heldThumb)
            break; // keys change nothing while the thumb is held
        else if (step.key == Key::Up || step.key == Key::PageUp)
            expectMove(e.focus, e.positions[e.focus] + 1);
        else if (step.key == Key::Down || step.key == Key::PageDown)
            expectMove(e.focus, e.positions[e.focus] - 1);
        else
            expectMove(e.focus, step.key == Key::Home ? kTopPosition : 0);
        break;
    case Kind::Drag:
        e.focus = bar;
        expectMove(bar, step.position);
        break;
    // A drag that comes back leaves the value where it was, so only the focus changes.
    case Kind::DragAndBack: e.focus = bar; break;
    case Kind::PressAndDrag:
        e.focus = bar;
        // The value changes only at release; heldThumb records where the thumb waits.
        e.heldThumb = step.position;
        break;
    case Kind::ReleaseThumb:
        if (e.heldThumb)
            expectMove(e.focus, *std::exchange(e.heldThumb, std::nullopt));
        break;
    default: break; // a click on the discs does nothing
    }
    return waitForExpected();
}

QString BarGestures::nothingElseMoved()
{
    const ChannelIndex bar = m_expected.focus;
    // Down, unless the bar is at 0 where Down would raise nothing, so the key moves the bar and
    // its change is awaited.
    if (!perform(bar, key(m_expected.positions[bar] > 0 ? Key::Down : Key::Up)))
        return QStringLiteral("a known key did not move the focused bar");
    const QList<int> ids = heard();
    // perform has waited until at least the expected number was heard, so the total and each bar's
    // count must now match exactly; a change from a bar that should not have moved shows as a
    // mismatch.
    bool same = ids.size() == expectedChanges();
    for (const ChannelIndex c : {Red, Green, Blue})
        same = same && ids.count(m_barIds[c]) == m_expected.changes[c];
    if (same)
        return {};
    QStringList expected;
    for (const ChannelIndex c : {Red, Green, Blue})
        expected << QStringLiteral("%1 of %2").arg(m_expected.changes[c]).arg(m_barIds[c]);
    QStringList seen;
    for (const int id : ids)
        seen << QString::number(id);
    return QStringLiteral("value changes heard, by control id: %1; expected %2")
        .arg(seen.join(u' '), expected.join(QStringLiteral(", ")));
}

QStringList BarGestures::shownDefects(const Positions &positions,
                                      const std::array<QString, 3> &captions,
                                      std::optional<ChannelIndex> focus) const
{
    // Labels, accessible values and focus come from one probe of Windows, not from pixels, matched
    // to channels by the probe's order.
    const Probe seen = m_wine.probe();
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    const auto labels = seen.ofClass(QStringLiteral("Static"));
    if (bars.size() != kChannels.size() || labels.size() != kChannels.size())
        return {QStringLiteral("%1 bars and %2 labels").arg(bars.size()).arg(labels.size())};
    QStringList wrong;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        if (labels[c].text != captions[c])
            wrong << QStringLiteral("%1 shows \"%2\", not \"%3\"")
                         .arg(kChannels[c].label.data(), labels[c].text, captions[c]);
        const QString value = QString::number(positions[c]);
        if (bars[c].accessibleValue != value)
            wrong << QStringLiteral("%1's accessible value is %2, not %3")
                         .arg(kChannels[c].slider.data(), bars[c].accessibleValue, value);
    }
    // The focus is checked only when one is given, against the id stored at start.
    if (focus && seen.focusId != m_barIds[*focus])
        wrong << QStringLiteral("the focus on control %1, not %2")
                     .arg(seen.focusId)
                     .arg(m_barIds[*focus]);
    return wrong;
}

std::array<QString, 3> BarGestures::captionsAt(const Positions &positions)
{
    std::array<QString, 3> captions;
    for (const ChannelIndex c : {Red, Green, Blue})
        captions[c] = QString::fromStdString(captionFor(kChannels[c], std::int16_t(positions[c])));
    return captions;
}
