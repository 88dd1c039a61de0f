// SPDX-License-Identifier: MIT
// The real mixer window, worked with real mouse, key and wheel events, and checked by what a user
// sees: captions, thumbs, focus and the pixels of the rendered window.

#include "mixer_window_fixture.h"
#include "paint_recorder.h"
#include "system_colors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <map>

using namespace mixer;
using namespace mixer::testing;

namespace {

// One thing a user does to a scroll bar.
enum Gesture {
    UpArrow,
    DownArrow,
    TrackAbove,
    TrackBelow,
    KeyUp,
    KeyDown,
    KeyPageUp,
    KeyPageDown,
    KeyHome,
    KeyEnd,
    WheelUp,
    WheelDown,
    HalfWheelDown,
};

const char *const kStartCaptions[] = {"Red:10", "Green:10", "Blue:10"};

} // namespace

class MixerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState();
    void gestures_data();
    void gestures();
    void levelTable_data();
    void levelTable();
    void thumbDragChangesOnlyOnRelease();
    void mixes_data();
    void mixes();
    void focusOrder_data();
    void focusOrder();
    void captionsFitTheirLabels_data();
    void captionsFitTheirLabels();
    void labelsDrawHighlightTextOnBlack();
    void changeRepaintsOnlyItsOwnControls();
    void drawnAtTheDeviceResolution();
    void regionAreasMatchTheCircles();
    void outlineMergesInTheWindowTextColor();

private:
    void perform(ChannelIndex channel, Gesture gesture);
    void verifyOnlyChannelMoved(ChannelIndex moved, int position);

    MixerWindowFixture m_window;
};

void MixerWindowTest::init()
{
    QVERIFY(m_window.open());
}

void MixerWindowTest::cleanup()
{
    m_window.close();
}

void MixerWindowTest::perform(ChannelIndex channel, Gesture gesture)
{
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    switch (gesture) {
    case UpArrow: return m_window.clickPart(channel, QStyle::SC_ScrollBarSubLine);
    case DownArrow: return m_window.clickPart(channel, QStyle::SC_ScrollBarAddLine);
    case TrackAbove: return m_window.clickPart(channel, QStyle::SC_ScrollBarSubPage);
    case TrackBelow: return m_window.clickPart(channel, QStyle::SC_ScrollBarAddPage);
    case KeyUp: return m_window.key(channel, Qt::Key_Up);
    case KeyDown: return m_window.key(channel, Qt::Key_Down);
    case KeyPageUp: return m_window.key(channel, Qt::Key_PageUp);
    case KeyPageDown: return m_window.key(channel, Qt::Key_PageDown);
    case KeyHome: return m_window.key(channel, Qt::Key_Home);
    case KeyEnd: return m_window.key(channel, Qt::Key_End);
    case WheelUp: return m_window.turnWheel(channel, kNotch);
    case WheelDown: return m_window.turnWheel(channel, -kNotch);
    case HalfWheelDown: return m_window.turnWheel(channel, -kNotch / 2);
    }
}

// The moved channel shows its position everywhere; the other two are still at the start.
void MixerWindowTest::verifyOnlyChannelMoved(ChannelIndex moved, int position)
{
    Levels levels = kFullLevels;
    levels[moved] = levelForPosition(std::int16_t(position));
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const int expected = c == moved ? position : kTopPosition;
        QCOMPARE(m_window.bar(c).Value(), expected);
        QCOMPARE(m_window.label(c).text(),
                 QString::fromStdString(captionFor(kChannels[c], std::int16_t(expected))));
        QCOMPARE(m_window.level(c), levels[c]);
    }
    QCOMPARE(m_window.regionsDifferingFrom(levels), QStringList());
}

void MixerWindowTest::startState()
{
    toolkit::FormWidget &form = m_window.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Additive Color Mixing"));
    QCOMPARE(form.size(), QSize(792, 573));
    for (const ChannelIndex c : {Red, Green, Blue}) {
        QCOMPARE(m_window.label(c).text(), QString::fromLatin1(kStartCaptions[c]));
        QCOMPARE(m_window.bar(c).Value(), 10);
        QCOMPARE(m_window.bar(c).sliderPosition(), m_window.bar(c).minimum()); // thumb at the top
        QCOMPARE(m_window.level(c), 255);
    }
    QCOMPARE(m_window.regionsDifferingFrom(kFullLevels), QStringList());
    QCOMPARE(QApplication::focusWidget(), &m_window.bar(Red));
}

void MixerWindowTest::gestures_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QList<int>>("gestures");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changes");

    QTest::newRow("red down arrow: 10 to 9") << int(Red) << QList<int>{DownArrow} << 9 << 1;
    QTest::newRow("green up arrow at the top: nothing")
        << int(Green) << QList<int>{UpArrow} << 10 << 0;
    QTest::newRow("blue down, down, up arrows")
        << int(Blue) << QList<int>{DownArrow, DownArrow, UpArrow} << 9 << 3;
    QTest::newRow("red track below the thumb")
        << int(Red) << QList<int>{TrackBelow, TrackBelow} << 8 << 2;
    QTest::newRow("green track above the thumb")
        << int(Green) << QList<int>{KeyEnd, TrackAbove} << 1 << 2;
    QTest::newRow("blue Down key") << int(Blue) << QList<int>{KeyDown} << 9 << 1;
    QTest::newRow("red Up key at the top: nothing") << int(Red) << QList<int>{KeyUp} << 10 << 0;
    QTest::newRow("green Down, Down, Up keys")
        << int(Green) << QList<int>{KeyDown, KeyDown, KeyUp} << 9 << 3;
    QTest::newRow("blue Page Down then Page Up")
        << int(Blue) << QList<int>{KeyPageDown, KeyPageDown, KeyPageUp} << 9 << 3;
    QTest::newRow("red End to the bottom") << int(Red) << QList<int>{KeyEnd} << 0 << 1;
    QTest::newRow("green End at the bottom: nothing more")
        << int(Green) << QList<int>{KeyEnd, KeyEnd, KeyDown} << 0 << 1;
    QTest::newRow("blue End then Home to the top")
        << int(Blue) << QList<int>{KeyEnd, KeyHome} << 10 << 2;
    QTest::newRow("red wheel down one notch") << int(Red) << QList<int>{WheelDown} << 9 << 1;
    QTest::newRow("green wheel up at the top: nothing")
        << int(Green) << QList<int>{WheelUp} << 10 << 0;
    QTest::newRow("blue wheel down three, up one")
        << int(Blue) << QList<int>{WheelDown, WheelDown, WheelDown, WheelUp} << 8 << 4;
    QTest::newRow("red two half notches make one")
        << int(Red) << QList<int>{HalfWheelDown, HalfWheelDown} << 9 << 1;
}

// Every way a user moves a bar: it moves the way the picture says, raises Change once for each
// real change and never for a move that changes nothing, and touches no other channel.
void MixerWindowTest::gestures()
{
    QFETCH(int, channel);
    QFETCH(QList<int>, gestures);
    QFETCH(int, position);
    QFETCH(int, changes);
    const auto c = ChannelIndex(channel);
    QSignalSpy changed(&m_window.bar(c), &toolkit::ScrollBarWidget::change);

    for (const int gesture : gestures)
        perform(c, Gesture(gesture));

    QCOMPARE(changed.count(), changes);
    verifyOnlyChannelMoved(c, position);
}

void MixerWindowTest::levelTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("level");
    for (int p = 0; p <= kTopPosition; ++p)
        QTest::addRow("green at %d", p) << p << kLevelTable[std::size_t(p)];
}

void MixerWindowTest::levelTable()
{
    QFETCH(int, position);
    QFETCH(int, level);
    m_window.moveTo(Green, std::int16_t(position));
    QCOMPARE(m_window.level(Green), level);
    const Region &greenOnly = kRegions[2];
    QCOMPARE(MixerWindowFixture::colorAt(m_window.picture(), {greenOnly.x, greenOnly.y}),
             toolkit::ColorValue::rgb(0, std::uint8_t(level), 0));
    verifyOnlyChannelMoved(Green, position);
}

// While the thumb is dragged nothing happens; letting go raises one Change at the new position.
void MixerWindowTest::thumbDragChangesOnlyOnRelease()
{
    toolkit::ScrollBarWidget &bar = m_window.bar(Blue);
    QSignalSpy changed(&bar, &toolkit::ScrollBarWidget::change);
    const QPoint grip = m_window.partCentre(Blue, QStyle::SC_ScrollBarSlider);
    const QPoint trackEnd = m_window.partCentre(Blue, QStyle::SC_ScrollBarAddPage);

    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    for (int y = grip.y(); y <= trackEnd.y(); y += 4) {
        QTest::mouseMove(&bar, {grip.x(), y});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_window.label(Blue).text(), QStringLiteral("Blue:10"));
        QCOMPARE(m_window.level(Blue), 255);
    }
    QVERIFY(bar.sliderPosition() > bar.minimum()); // the thumb did follow the mouse
    const int dropped = bar.sliderPosition();
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, {grip.x(), trackEnd.y()});

    QCOMPARE(changed.count(), 1);
    QCOMPARE(bar.value(), dropped);
    verifyOnlyChannelMoved(Blue, bar.Value());
}

void MixerWindowTest::mixes_data()
{
    // Each step sets one channel to a position: (channel, position) pairs.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<Levels>("levels");
    QTest::newRow("red 0") << QList<int>{Red, 0} << Levels{0, 255, 255};
    QTest::newRow("green to 9 and back: nothing accumulates")
        << QList<int>{Green, 9, Green, 10} << kFullLevels;
    QTest::newRow("all 0: all black") << QList<int>{Red, 0, Green, 0, Blue, 0} << Levels{0, 0, 0};
    QTest::newRow("red 127, green 255, blue 0")
        << QList<int>{Red, 5, Blue, 0} << Levels{127, 255, 0};
    QTest::newRow("lowered after raised: darkens")
        << QList<int>{Red, 2, Blue, 3, Red, 8, Blue, 1} << Levels{204, 255, 25};
}

void MixerWindowTest::mixes()
{
    QFETCH(QList<int>, steps);
    QFETCH(Levels, levels);
    for (qsizetype i = 0; i + 1 < steps.size(); i += 2)
        m_window.moveTo(ChannelIndex(steps[i]), std::int16_t(steps[i + 1]));
    QCOMPARE(m_window.regionsDifferingFrom(levels), QStringList());
}

void MixerWindowTest::focusOrder_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("focused");
    QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << int(Green);
    QTest::newRow("Tab, Tab") << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << int(Blue);
    QTest::newRow("Tab round to the first")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab} << int(Red);
    QTest::newRow("Shift+Tab round to the last") << QList<int>{Qt::Key_Backtab} << int(Blue);
    QTest::newRow("Shift+Tab twice") << QList<int>{Qt::Key_Backtab, Qt::Key_Backtab} << int(Green);
}

void MixerWindowTest::focusOrder()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, focused);
    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), &m_window.bar(ChannelIndex(focused)));

    // The focused bar, and only it, is framed in the selection colour.
    const QImage image = m_window.picture();
    const toolkit::ColorValue highlight =
        toolkit::toColorValue(m_window.form().palette().color(QPalette::Highlight));
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QRect bar = m_window.bar(c).geometry();
        const toolkit::ColorValue edge =
            MixerWindowFixture::colorAt(image, {bar.left(), bar.center().y()});
        QCOMPARE(edge == highlight, c == focused);
    }
}

void MixerWindowTest::captionsFitTheirLabels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("position");
    for (const ChannelIndex c : {Red, Green, Blue}) {
        for (int p = 0; p <= kTopPosition; ++p)
            QTest::addRow("%s", captionFor(kChannels[c], std::int16_t(p)).c_str()) << int(c) << p;
    }
}

// With the default font, every caption is readable whole within its label's box.
void MixerWindowTest::captionsFitTheirLabels()
{
    QFETCH(int, channel);
    QFETCH(int, position);
    QLabel &label = m_window.label(ChannelIndex(channel));
    const QString caption =
        QString::fromStdString(captionFor(kChannels[std::size_t(channel)], std::int16_t(position)));
    const QFontMetrics metrics(label.font());
    const QRect box = label.contentsRect();
    QVERIFY2(metrics.horizontalAdvance(caption) <= box.width(), qPrintable(caption));
    QVERIFY2(metrics.boundingRect(box, int(label.alignment()), caption).width() <= box.width(),
             qPrintable(caption));
    QVERIFY2(metrics.height() <= box.height(), qPrintable(caption));
}

void MixerWindowTest::labelsDrawHighlightTextOnBlack()
{
    const QImage image = m_window.picture();
    const QColor text = m_window.form().palette().color(QPalette::HighlightedText);
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QRect logical = m_window.label(c).geometry();
        QCOMPARE(MixerWindowFixture::colorAt(image, logical.bottomRight()).bits, 0u);
        const QRect box = MixerWindowFixture::devicePixels(image, logical);
        bool textSeen = false;
        for (int y = box.top(); y <= box.bottom() && !textSeen; ++y) {
            for (int x = box.left(); x <= box.right() && !textSeen; ++x)
                textSeen = image.pixelColor(x, y) == text;
        }
        QVERIFY2(textSeen, kChannels[c].label.data());
    }
}

// A new fill colour repaints its disc's box (and the bar and label that changed), not the window.
void MixerWindowTest::changeRepaintsOnlyItsOwnControls()
{
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    m_window.form().installEventFilter(&recorder);
    m_window.key(Green, Qt::Key_Down);
    QCoreApplication::processEvents();

    const toolkit::PixelRect disc = discBox(Green);
    const QRegion allowed = QRegion(disc.x, disc.y, disc.width, disc.height) +
                            m_window.bar(Green).geometry() + m_window.label(Green).geometry();
    QVERIFY(!recorder.painted.isEmpty());
    QCOMPARE(recorder.painted - allowed, QRegion());
    QVERIFY(recorder.painted.intersects(QRect(disc.x, disc.y, disc.width, disc.height)));
}

// On a high-density screen the window keeps its logical size, and the discs are drawn at the
// device's own resolution: not a 1x picture blown up, whose edges step in blocks.
void MixerWindowTest::drawnAtTheDeviceResolution()
{
    const qreal ratio = m_window.form().devicePixelRatioF();
    for (const QImage &image : {m_window.picture(), m_window.screenPicture()}) {
        QCOMPARE(image.size(), (QSizeF(792, 573) * ratio).toSize());
        if (ratio < 2)
            continue;
        // Walk down the red disc's left edge, one device row at a time. Blown up from 1x, each
        // pair of device rows would begin at the same column.
        const QRect disc = MixerWindowFixture::devicePixels(image, {216, 8, 400, 200});
        const auto leftEdge = [&](int y) {
            int x = disc.left();
            while (x < disc.right() && qRed(image.pixel(x, y)) == 0)
                ++x;
            return x;
        };
        int pairsThatDiffer = 0;
        for (int y = disc.top() + 8; y + 1 < disc.bottom(); y += 2)
            pairsThatDiffer += leftEdge(y) != leftEdge(y + 1);
        QVERIFY2(pairsThatDiffer > disc.height() / 8, qPrintable(QString::number(pairsThatDiffer)));
    }
}

// The discs are the circles inscribed in their boxes: each region's area, counted in pixels of
// the window as drawn, is within half a percent of the area the circles' geometry gives.
void MixerWindowTest::regionAreasMatchTheCircles()
{
    constexpr int kSubsamples = 8; // per pixel side, for the geometric areas
    constexpr double kTolerance = 0.005;
    std::array<toolkit::PixelRect, 3> boxes;
    QRect area;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        boxes[c] = discBox(c);
        area |= QRect(boxes[c].x, boxes[c].y, boxes[c].width, boxes[c].height);
    }

    std::array<double, 8> geometric{};
    const double step = 1.0 / kSubsamples;
    for (double y = area.top() + step / 2; y < area.bottom() + 1; y += step) {
        for (double x = area.left() + step / 2; x < area.right() + 1; x += step) {
            Discs discs = 0;
            for (const ChannelIndex c : {Red, Green, Blue})
                discs |= circleContains(boxes[c], x, y) ? 1u << c : 0u;
            geometric[discs] += step * step;
        }
    }

    const QImage image = m_window.picture();
    const qreal ratio = image.devicePixelRatio();
    std::map<QRgb, double> counted;
    const QRect device = MixerWindowFixture::devicePixels(image, area);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x)
            counted[image.pixel(x, y) | 0xFF000000u] += 1 / (ratio * ratio);
    }
    for (const Region &region : kRegions) {
        if (region.discs == 0)
            continue;
        const toolkit::ColorValue color = expectedColor(region, kFullLevels);
        const double pixels = counted[qRgb(color.red(), color.green(), color.blue())];
        const double error = std::abs(pixels - geometric[region.discs]) / geometric[region.discs];
        QVERIFY2(error <= kTolerance, qPrintable(QStringLiteral("%1: %2 pixels, %3 by geometry")
                                                     .arg(QLatin1String(region.name))
                                                     .arg(pixels)
                                                     .arg(geometric[region.discs])));
    }
}

// Each disc's outline is merged in the desktop's window-text colour: invisible when that is
// black, seen on the edge, over the disc's own colour, when it is not.
void MixerWindowTest::outlineMergesInTheWindowTextColor()
{
    const QPalette desktop = QApplication::palette();
    QPalette navyText = desktop;
    navyText.setColor(QPalette::Text, QColor(0, 0, 128));
    QApplication::setPalette(navyText);
    QCoreApplication::processEvents(); // the window learns of the new palette through an event
    const QImage image = m_window.picture();
    QApplication::setPalette(desktop);
    QCoreApplication::processEvents();

    // Right of the controls, row 40 crosses only the red disc: black, then the outline, then red.
    const int y = qRound(40 * image.devicePixelRatio());
    int x = qRound(220 * image.devicePixelRatio());
    while (x < image.width() && image.pixel(x, y) == qRgb(0, 0, 0))
        ++x;
    const QColor edge = image.pixel(x, y); // the outline, alone or over red where they meet
    QCOMPARE(edge.blue(), 128);
    QCOMPARE(edge.green(), 0);
    QCOMPARE(MixerWindowFixture::colorAt(image, {416, 40}), toolkit::ColorValue::rgb(255, 0, 0));
}

QTEST_MAIN(MixerWindowTest)
#include "test_mixer_window.moc"
