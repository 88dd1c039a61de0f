// SPDX-License-Identifier: MIT
// Every one of the 11 x 11 x 11 states of the three scroll bars, reached one real key press at a
// time, checked on a grid of pixels in every region against the compositing rule; and proof
// that no sequence of changes leaves anything behind.

#include "mixer_window_fixture.h"

#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <vector>

using namespace mixer;
using namespace mixer::testing;

namespace {

// Probes start half a step in and repeat every 6 logical pixels: x and y run 3, 9, 15 and so on,
// up to the client size.
constexpr int kGridStep = 6;         // logical pixels between probes
// This is passed to discsAt, which reports found.clear false for any point closer than this to a
// circle's edge, so such points never become probes.
constexpr double kEdgeClearance = 2; // how far a probe stays from any circle's edge
constexpr int kSequences = 20;       // random sequences compared with a fresh window
constexpr int kSequenceLength = 40;

// point is in logical pixels; discs is the set of circles covering it, used directly as an index
// into the eight-entry colour table.
struct Probe {
    QPoint point;
    Discs discs;
};

// Grid points whose region is beyond doubt, away from every edge and every control.
std::vector<Probe> probeGrid(const QRegion &controls, const QSize &client)
{
    std::vector<Probe> probes;
    for (int y = kGridStep / 2; y < client.height(); y += kGridStep) {
        for (int x = kGridStep / 2; x < client.width(); x += kGridStep) {
            if (controls.contains({x, y}))
                continue;
            // The point is tested at its pixel centre, (x + 0.5, y + 0.5), because the integer
            // corner of a pixel could sit on the other side of an edge.
            const DiscsAt found = discsAt(x + 0.5, y + 0.5, kEdgeClearance);
            if (found.clear)
                probes.push_back({{x, y}, found.discs});
        }
    }
    return probes;
}

std::array<QRgb, 8> regionColors(const Levels &levels)
{
    std::array<QRgb, 8> colors{};
    // Discs is a bit set with bit c for channel c, so 0 to 7 covers every combination, from no
    // disc to all three.
    for (Discs discs = 0; discs < colors.size(); ++discs) {
        const platform::ColorValue color = expectedColor(discs, levels);
        // qRgb sets alpha to 0xFF, matching the forced alpha on pixels read in firstWrongProbe.
        colors[discs] = qRgb(color.red(), color.green(), color.blue());
    }
    return colors;
}

} // namespace

class EveryStateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyStateShowsTheRule();
    void nothingAccumulates();

private:
    QString firstWrongProbe(const QImage &image, const Levels &levels) const;
    QRegion controlsRegion();

    MixerWindowFixture m_window;
    std::vector<Probe> m_probes;
};

void EveryStateTest::init()
{
    QVERIFY(m_window.open());
    // The grid is rebuilt for each test function, after the window opens, so it follows the form's
    // size at the current DPI.
    m_probes = probeGrid(controlsRegion(), m_window.form().size());
}

void EveryStateTest::cleanup()
{
    m_window.close();
}

QRegion EveryStateTest::controlsRegion()
{
    QRegion controls;
    // Framed bars and labels are drawn by their own widgets, not by the compositing rule, so
    // probes inside them are skipped.
    for (const ChannelIndex c : {Red, Green, Blue})
        controls += QRegion(m_window.framedBar(c)) + m_window.label(c).geometry();
    return controls;
}

QString EveryStateTest::firstWrongProbe(const QImage &image, const Levels &levels) const
{
    const std::array<QRgb, 8> expected = regionColors(levels);
    for (const Probe &probe : m_probes) {
        // The logical point is scaled to device pixels, so (3, 9) at ratio 2 reads (6, 18). Alpha
        // is forced opaque so only RGB is compared.
        const QRgb seen = image.pixel(probe.point * image.devicePixelRatio()) | 0xFF000000u;
        if (seen != expected[probe.discs])
            return QStringLiteral("at (%1, %2) saw %3, expected %4")
                .arg(probe.point.x())
                .arg(probe.point.y())
                .arg(QColor(seen).name(), QColor(expected[probe.discs]).name());
    }
    // An empty string means every probe matched; callers test only isEmpty.
    return {};
}

// Visits all 1331 states in an order where each differs from the last by one step of one bar,
// so each is reached by a single key press.
void EveryStateTest::everyStateShowsTheRule()
{
    // Without this floor, a grid shrunk to a few points would let every state pass with almost
    // nothing checked.
    QVERIFY(m_probes.size() > 5000);
    // Each bar starts at 10 and first moves downward, matching the window as it opens.
    std::array<int, 3> position{10, 10, 10};
    std::array<int, 3> direction{-1, -1, -1};
    int visited = 0;

    // Each call counts one visited state and returns an empty string, or a description of the
    // first mismatch, which stops every loop below.
    const auto check = [&] {
        ++visited;
        const Levels levels{levelForPosition(std::int16_t(position[Red])),
                            levelForPosition(std::int16_t(position[Green])),
                            levelForPosition(std::int16_t(position[Blue]))};
        const QString state = QStringLiteral("red %1, green %2, blue %3: ")
                                  .arg(position[Red])
                                  .arg(position[Green])
                                  .arg(position[Blue]);
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const QString caption =
                QString::fromStdString(captionFor(kChannels[c], std::int16_t(position[c])));
            if (m_window.label(c).text() != caption || m_window.level(c) != levels[c])
                return state + "label " + m_window.label(c).text();
        }
        for (const auto &[source, image] : {std::pair{"rendered", m_window.picture()},
                                            std::pair{"on screen", m_window.screenPicture()}}) {
            const QString wrong = firstWrongProbe(image, levels);
            if (!wrong.isEmpty())
                return state + source + " " + wrong;
        }
        return QString();
    };
    const auto step = [&](ChannelIndex c) {
        // A negative direction sends Key_Down and lowers the position by one, so position tracks
        // what the bar should show.
        if (!m_window.key(c, direction[c] < 0 ? Qt::Key_Down : Qt::Key_Up))
            return QStringLiteral("a key did not reach %1").arg(kChannels[c].slider.data());
        position[c] += direction[c];
        return check();
    };

    QString failure = check();
    // This is a serpentine walk. Blue makes 10 steps, then reverses, with one green step between
    // sweeps, and red steps once per green sweep. That gives 10·11·11 + 10·11 + 10 = 1330 steps,
    // plus the first check, for 1331 states.
    for (int r = 0; r <= 10 && failure.isEmpty(); ++r) {
        for (int g = 0; g <= 10 && failure.isEmpty(); ++g) {
            for (int b = 0; b < 10 && failure.isEmpty(); ++b)
                failure = step(Blue);
            direction[Blue] = -direction[Blue];
            if (g < 10 && failure.isEmpty())
                failure = step(Green);
        }
        direction[Green] = -direction[Green];
        if (r < 10 && failure.isEmpty())
            failure = step(Red);
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // This proves the walk reached every state rather than stopping early without a failure.
    QCOMPARE(visited, 11 * 11 * 11);
}

// After any sequence of changes, the window looks exactly as a fresh one moved straight to the
// same positions, apart from the scroll bars themselves (focus and hover may differ).
void EveryStateTest::nothingAccumulates()
{
    // The fixed seed makes every run press the same sequences, so a failing sequence number can be
    // reproduced.
    QRandomGenerator random(20261212);
    // Focus may differ, and with it the frames.
    const QRegion bars =
        QRegion(m_window.framedBar(Red)) + m_window.framedBar(Green) + m_window.framedBar(Blue);
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        for (int i = 0; i < kSequenceLength; ++i) {
            const auto c = ChannelIndex(random.bounded(3));
            constexpr Qt::Key kKeys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                         Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
            constexpr QStyle::SubControl kParts[] = {
                QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage};
            // Each change is a key press, a click on an arrow or the track, or one wheel notch up
            // or down, each chosen with equal odds.
            switch (random.bounded(3)) {
            case 0: QVERIFY(m_window.key(c, kKeys[random.bounded(int(std::size(kKeys)))])); break;
            case 1:
                QVERIFY(m_window.clickPart(c, kParts[random.bounded(int(std::size(kParts)))]));
                break;
            default:
                m_window.turnWheel(c, random.bounded(2) ? QWheelEvent::DefaultDeltasPerStep
                                                        : -QWheelEvent::DefaultDeltasPerStep);
            }
        }
        // A new window per sequence is moved straight to the final values, so it carries none of
        // the history being tested.
        MixerWindowFixture fresh;
        QVERIFY(fresh.open());
        for (const ChannelIndex c : {Red, Green, Blue})
            QVERIFY(fresh.moveTo(c, m_window.bar(c).Value()));

        for (const auto &[ours, theirs] :
             {std::pair{m_window.picture(), fresh.picture()},
              std::pair{m_window.screenPicture(), fresh.screenPicture()}}) {
            QCOMPARE(ours.size(), theirs.size());
            // Widening by one covers rounding. At ratio 2, device x = 2r + 1 maps to r + 0.5,
            // which QPoint rounds to r + 1, just past the bars' right edge r.
            const QRegion skip = bars.boundingRect().adjusted(0, 0, 1, 1);
            for (int y = 0; y < ours.height(); ++y) {
                for (int x = 0; x < ours.width(); ++x) {
                    if (skip.contains(QPoint(x, y) / ours.devicePixelRatio()))
                        continue;
                    if (ours.pixel(x, y) != theirs.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("sequence %1: pixel (%2, %3) differs")
                                             .arg(sequence)
                                             .arg(x)
                                             .arg(y)));
                }
            }
        }
        fresh.close();
        // Closing the fresh window leaves m_window inactive, so it is activated again before the
        // next sequence's keys and clicks.
        m_window.form().activateWindow();
    }
}

QTEST_MAIN(EveryStateTest)
#include "test_every_state.moc"
