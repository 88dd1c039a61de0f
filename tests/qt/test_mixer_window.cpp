// SPDX-License-Identifier: MIT
// The real mixer window as it opens and as it is drawn: where every control stands at any DPI,
// captions, thumbs, the start and its focus, a thumb held mid-drag, and the pixels of the
// rendered window. What every gesture does is the gesture table's (test_gestures).

#include "mixer_window_fixture.h"
#include "palette_colors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cmath>
#include <map>
#include <vector>

using namespace mixer;
using namespace mixer::testing;

namespace {

const char *const kStartCaptions[] = {"Red:10", "Green:10", "Blue:10"};

// The client area, 11880 x 8595 twips, at the logical DPIs the tests run at.
QSize clientSize(int dpi)
{
    const std::map<int, QSize> sizes{{96, {792, 573}}, {144, {1188, 860}}, {192, {1584, 1146}}};
    const auto found = sizes.find(dpi);
    if (found == sizes.end())
        qFatal("no client size known at %d DPI", dpi);
    return found->second;
}

} // namespace

class MixerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState();
    void startUpRaisesNoChange();
    void windowGrowsWithTheLogicalDpi();
    void controlsStandWhereDescribed();
    void labelsClearOfEachOtherAndTheDiscs();
    void thumbShowsAtEveryPosition();
    void thumbDragChangesOnlyOnRelease();
    void captionsFitTheirLabels_data();
    void captionsFitTheirLabels();
    void labelsDrawHighlightTextOnBlack();
    void drawnAtTheDeviceResolution();
    void regionAreasMatchTheCircles();
    void outlineMergesInTheWindowTextColor();

private:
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
    platform::qt::FormWidget &form = m_window.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Additive Color Mixing"));
    if (m_window.dpi() == platform::kDefaultDpi)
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

// A form of the test's own with Form1's controls, whose handlers only count, so that a Change
// raised without the user shows even where the handler would change nothing on screen.
struct CountingCode final : platform::FormCode {
    explicit CountingCode(platform::Controls &controls) : form(dynamic_cast<QWidget &>(controls)) {}
    QWidget &form;
    std::array<int, 3> changes{};
    int loads = 0;
    bool shownAtLoad = false;
};

template <ChannelIndex C> void countChange(platform::FormCode &code)
{
    ++static_cast<CountingCode &>(code).changes[C];
}

void countLoad(platform::FormCode &code)
{
    auto &counting = static_cast<CountingCode &>(code);
    ++counting.loads;
    counting.shownAtLoad = counting.form.isVisible();
}

const platform::FormModule &countingForm()
{
    static const std::vector<platform::ControlDescription> controls = [] {
        constexpr std::array<platform::EventHandler, 3> kCounters{
            &countChange<Red>, &countChange<Green>, &countChange<Blue>};
        std::vector<platform::ControlDescription> copy(form1Description().controls.begin(),
                                                       form1Description().controls.end());
        for (platform::ControlDescription &control : copy) {
            for (const ChannelIndex c : {Red, Green, Blue}) {
                if (control.name == kChannels[c].slider)
                    control.change = kCounters[c];
            }
        }
        return copy;
    }();
    static const platform::FormDescription description = [] {
        platform::FormDescription counting = form1Description();
        counting.load = &countLoad;
        counting.controls = controls;
        return counting;
    }();
    static const platform::FormModule module{description, &platform::createCode<CountingCode>};
    return module;
}

// From before Load until the window is on screen and idle, no handler but Load runs, and Load
// runs once, before the window is shown.
void MixerWindowTest::startUpRaisesNoChange()
{
    m_window.close();
    QVERIFY(m_window.open(countingForm()));
    // What start-up queued runs before a call queued now.
    bool queuedRan = false;
    QMetaObject::invokeMethod(
        &m_window.form(), [&] { queuedRan = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(queuedRan);
    const auto &code = static_cast<const CountingCode &>(m_window.form().code());
    QCOMPARE(code.loads, 1);
    QVERIFY(!code.shownAtLoad);
    QCOMPARE(code.changes, (std::array<int, 3>{}));

    // The counters do count, one user change each: had start-up raised one late, it would show.
    for (const ChannelIndex c : {Red, Green, Blue})
        QVERIFY(m_window.key(c, Qt::Key_Down));
    QCOMPARE(code.changes, (std::array<int, 3>{1, 1, 1}));
}

// Twips are physical: the window is laid out at the desktop's logical DPI, which a run with a
// font DPI and no high-DPI scaling really sets, and grows with it, discs and all. A device pixel
// ratio leaves the logical DPI, and so the layout, alone.
void MixerWindowTest::windowGrowsWithTheLogicalDpi()
{
    const int fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    const bool scaling = qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") != QLatin1String("0");
    QCOMPARE(m_window.dpi(), fontDpi && !scaling ? fontDpi : platform::kDefaultDpi);
    QCOMPARE(m_window.form().size(), clientSize(m_window.dpi()));
    for (const ChannelIndex c : {Red, Green, Blue})
        QCOMPARE(m_window.discBox(c).size(), QSize(400, 400) * m_window.dpi() / 96);
}

// Every control stands where the description puts it, as the rendered window shows: each
// widget's own picture fills its described box exactly, with the form's black all round it, and
// each disc's primary reaches exactly to the edges of its described box.
void MixerWindowTest::controlsStandWhereDescribed()
{
    const QImage image = m_window.picture().convertToFormat(QImage::Format_RGB32);
    // Each control with what surrounds it: a bar its focus frame, a label nothing.
    std::vector<std::pair<QWidget *, QRect>> widgets;
    QRegion boxes;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        widgets.emplace_back(&m_window.bar(c), m_window.framedBar(c));
        widgets.emplace_back(&m_window.label(c), m_window.label(c).geometry());
        boxes += m_window.framedBar(c);
        boxes += m_window.label(c).geometry();
    }
    for (const auto &[widget, surrounded] : widgets) {
        const QRect box = m_window.describedBox(widget->objectName().toStdString());
        QCOMPARE(widget->geometry(), box);
        const QImage alone = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(image.copy(MixerWindowFixture::devicePixels(image, box)) == alone,
                 qPrintable(widget->objectName() + " is not drawn in its box"));
        // Round the box, wherever no other control stands, the form's background shows.
        const QRect ring = surrounded.adjusted(-1, -1, 1, 1);
        const QRegion around = QRegion(ring) - QRegion(surrounded) - boxes;
        for (const QRect &part : around) {
            const QRect device = MixerWindowFixture::devicePixels(image, part);
            for (int y = device.top(); y <= device.bottom(); ++y) {
                for (int x = device.left(); x <= device.right(); ++x)
                    QVERIFY2(image.pixel(x, y) == qRgb(0, 0, 0),
                             qPrintable(QStringLiteral("beside %1 at (%2, %3)")
                                            .arg(widget->objectName())
                                            .arg(x)
                                            .arg(y)));
            }
        }
    }
    for (const ChannelIndex c : {Red, Green, Blue}) {
        QRect reached;
        const int shift = kChannels[c].colorShift;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const platform::ColorValue color = platform::qt::toColorValue(image.pixel(x, y));
                if ((color.bits >> shift & 0xFF) == 0xFF &&
                    !boxes.contains(QPoint(x, y) / image.devicePixelRatio()))
                    reached |= QRect(x, y, 1, 1);
            }
        }
        const QRect box =
            MixerWindowFixture::devicePixels(image, m_window.describedBox(kChannels[c].shape));
        const QString where = QStringLiteral("%1 fills (%2, %3) to (%4, %5)")
                                  .arg(kChannels[c].shape.data())
                                  .arg(reached.left())
                                  .arg(reached.top())
                                  .arg(reached.right())
                                  .arg(reached.bottom());
        for (const auto &[seen, expected] :
             {std::pair{reached.left(), box.left()}, std::pair{reached.top(), box.top()},
              std::pair{reached.right(), box.right()}, std::pair{reached.bottom(), box.bottom()}})
            QVERIFY2(std::abs(seen - expected) <= 1, qPrintable(where));
    }
}

// Labels overlap neither one another nor any disc, whatever the DPI.
void MixerWindowTest::labelsClearOfEachOtherAndTheDiscs()
{
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QRect label = m_window.label(c).geometry();
        for (const ChannelIndex other : {Red, Green, Blue}) {
            QVERIFY(other == c || !label.intersects(m_window.label(other).geometry()));
            QVERIFY(!label.intersects(m_window.bar(other).geometry()));
            const QRect disc = m_window.discBox(other);
            QVERIFY(clearOfCircle({label.x(), label.y(), label.width(), label.height()},
                                  {disc.x(), disc.y(), disc.width(), disc.height()}));
        }
    }
}

// At every position each bar shows its thumb between its arrows, with track to click on either
// side of it except at the ends: however large the style makes the arrows at this DPI.
void MixerWindowTest::thumbShowsAtEveryPosition()
{
    for (const ChannelIndex c : {Red, Green, Blue}) {
        for (int p = kTopPosition; p >= 0; --p) {
            QVERIFY(m_window.moveTo(c, std::int16_t(p)));
            const QString where = QStringLiteral("%1 at %2").arg(kChannels[c].slider.data()).arg(p);
            const QRect thumb = m_window.partRect(c, QStyle::SC_ScrollBarSlider);
            const QRect above = m_window.partRect(c, QStyle::SC_ScrollBarSubPage);
            const QRect below = m_window.partRect(c, QStyle::SC_ScrollBarAddPage);
            QVERIFY2(!thumb.isEmpty() && m_window.bar(c).rect().contains(thumb), qPrintable(where));
            QVERIFY2(!m_window.partRect(c, QStyle::SC_ScrollBarSubLine).intersects(thumb) &&
                         !m_window.partRect(c, QStyle::SC_ScrollBarAddLine).intersects(thumb),
                     qPrintable(where));
            QVERIFY2(above.isEmpty() == (p == kTopPosition), qPrintable(where));
            QVERIFY2(below.isEmpty() == (p == 0), qPrintable(where));

            // The thumb looks different from the track beside it.
            const QImage bar = m_window.bar(c).grab().toImage();
            const QRect track = above.isEmpty() ? below : above;
            QVERIFY2(MixerWindowFixture::colorAt(bar, thumb.center()) !=
                         MixerWindowFixture::colorAt(bar, track.center()),
                     qPrintable(where));
        }
    }
}

// While the thumb is dragged nothing happens; letting go raises one Change at the new position.
void MixerWindowTest::thumbDragChangesOnlyOnRelease()
{
    platform::qt::ScrollBarWidget &bar = m_window.bar(Blue);
    QSignalSpy changed(&bar, &platform::qt::ScrollBarWidget::change);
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

// On a high-density screen the window keeps its logical size, and the discs are drawn at the
// device's own resolution: not a 1x picture blown up, whose edges step in blocks.
void MixerWindowTest::drawnAtTheDeviceResolution()
{
    const qreal ratio = m_window.form().devicePixelRatioF();
    for (const QImage &image : {m_window.picture(), m_window.screenPicture()}) {
        QCOMPARE(image.size(), (QSizeF(clientSize(m_window.dpi())) * ratio).toSize());
        if (ratio < 2)
            continue;
        // Walk down the red disc's left edge, one device row at a time. Blown up from 1x, each
        // pair of device rows would begin at the same column.
        const QRect box = m_window.discBox(Red);
        const QRect disc = MixerWindowFixture::devicePixels(image, {box.topLeft(), box.size() / 2});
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
    std::array<platform::PixelRect, 3> boxes;
    QRect area;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QRect box = m_window.discBox(c);
        boxes[c] = {box.x(), box.y(), box.width(), box.height()};
        area |= box;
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
        const platform::ColorValue color = expectedColor(region, kFullLevels);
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
    const QPoint start = m_window.scaled({220, 40}) * image.devicePixelRatio();
    const int y = start.y();
    int x = start.x();
    while (x < image.width() && image.pixel(x, y) == qRgb(0, 0, 0))
        ++x;
    const QColor edge = image.pixel(x, y); // the outline, alone or over red where they meet
    QCOMPARE(edge.blue(), 128);
    QCOMPARE(edge.green(), 0);
    QCOMPARE(MixerWindowFixture::colorAt(image, m_window.scaled({416, 40})),
             platform::ColorValue::rgb(255, 0, 0));

    // Where the red disc's edge runs through the green disc alone, the outline is ORed into
    // yellow and green: green stays full all across it, and the outline's blue shows.
    const QRectF red = m_window.discBox(Red);
    const QRectF green = m_window.discBox(Green);
    const QRectF blue = m_window.discBox(Blue);
    const auto inside = [](const QRectF &disc, QPointF point, double margin) {
        return QLineF(disc.center(), point).length() < disc.width() / 2 - margin;
    };
    const double margin = red.width() / 10;
    QPointF outward;
    for (double angle = 0; angle < 2 * M_PI && outward.isNull(); angle += M_PI / 90) {
        const QPointF direction(std::cos(angle), std::sin(angle));
        const QPointF onCircle = red.center() + direction * red.width() / 2;
        if (inside(green, onCircle, margin) && !inside(blue, onCircle, -margin))
            outward = direction;
    }
    QVERIFY(!outward.isNull());
    const qreal ratio = image.devicePixelRatio();
    const QPointF crossing = (red.center() + outward * red.width() / 2) * ratio;
    bool outlineSeen = false;
    for (double along = -6; along <= 6; along += 0.25) {
        const QPoint pixel = (crossing + outward * along).toPoint();
        const QColor seen = image.pixelColor(pixel);
        QVERIFY2(
            seen.green() == 255,
            qPrintable(
                QStringLiteral("%1 at (%2, %3)").arg(seen.name()).arg(pixel.x()).arg(pixel.y())));
        outlineSeen = outlineSeen || seen.blue() == 128;
    }
    QVERIFY(outlineSeen);
}

MIXER_WINDOW_TEST_MAIN(MixerWindowTest)
#include "test_mixer_window.moc"
