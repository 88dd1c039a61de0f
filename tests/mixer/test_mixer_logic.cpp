// SPDX-License-Identifier: MIT
// The mixer's own rules, without a window: levels, captions, fill colours, the compositing rule
// and the window description's geometry.

#include "channel.h"
#include "compositing.h"
#include "mix_description.h"
#include "regions.h"
#include "window_description.h"

#include <QTest>

#include <algorithm>
#include <cctype>
#include <cmath>

using namespace mixer;
using platform::ColorValue;
using platform::PixelRect;

// Each slot that has a _data twin runs once for every row the twin adds.
class MixerLogicTest : public QObject {
    Q_OBJECT

private slots:
    void levelForPosition_data();
    void levelForPosition();
    void captionShowsPositionNotLevel_data();
    void captionShowsPositionNotLevel();
    void compositeRule_data();
    void compositeRule();
    void controlsSitAtTheirPixelPlaces_data();
    void controlsSitAtTheirPixelPlaces();
    void samplePointsLieDeepInTheirRegions();
    void noDiscTouchesASliderOrLabel();
    void mixInWords();
    void spokenRegions_data();
    void spokenRegions();
    void spokenWordsHoldNothingReadAloudAsASymbol();
    void colorNames_data();
    void colorNames();
};

void MixerLogicTest::levelForPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("level");
    // One row for each position from 0 to kTopPosition inclusive, so kLevelTable must hold at
    // least kTopPosition + 1 levels.
    for (int p = 0; p <= kTopPosition; ++p)
        QTest::addRow("position %d", p) << p << mixer::testing::kLevelTable[std::size_t(p)];
}

void MixerLogicTest::levelForPosition()
{
    QFETCH(int, position);
    QFETCH(int, level);
    QCOMPARE(mixer::levelForPosition(std::int16_t(position)), level);
}

void MixerLogicTest::captionShowsPositionNotLevel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("fill");
    // The caption shows the slider position, the fill its level: blue at 7 reads Blue:7 yet fills
    // with 178, 0xB2. Fills read as 0x00BBGGRR, red in the low byte.
    QTest::newRow("red at the top") << int(Red) << 10 << "Red:10" << 0x000000FFu;
    QTest::newRow("green at the bottom") << int(Green) << 0 << "Green:0" << 0x00000000u;
    QTest::newRow("blue at 7 is level 178") << int(Blue) << 7 << "Blue:7" << 0x00B20000u;
    QTest::newRow("green at 1 is level 25") << int(Green) << 1 << "Green:1" << 0x00001900u;
}

void MixerLogicTest::captionShowsPositionNotLevel()
{
    QFETCH(int, channel);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(quint32, fill);
    const Channel &row = kChannels[std::size_t(channel)];
    const auto p = std::int16_t(position);
    QCOMPARE(QString::fromStdString(captionFor(row, p)), caption);
    // The fill is compared as raw bits, so a channel's level must land in its own byte.
    QCOMPARE(fillColorFor(row, mixer::levelForPosition(p)).bits, fill);
}

void MixerLogicTest::compositeRule_data()
{
    using mixer::testing::kRegions;
    using mixer::testing::Levels;
    QTest::addColumn<int>("region");
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<quint32>("colour");

    // At start: red, green, blue, yellow, magenta, cyan and white.
    const quint32 atStart[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000,
                               0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // atStart is read at each region's index, so kRegions must keep its order and hold no more
    // entries than atStart.
    for (std::size_t r = 0; r < kRegions.size(); ++r)
        QTest::addRow("start, %s", kRegions[r].name)
            << int(r) << mixer::testing::kFullLevels << atStart[r];

    // With red at 0 an overlap shows only its other discs: red and blue together gives 0xFF0000,
    // blue alone.
    const Levels redOff{0, 255, 255};
    QTest::newRow("red 0, red only is black") << 1 << redOff << 0x000000u;
    QTest::newRow("red 0, red and green is green") << 4 << redOff << 0x00FF00u;
    QTest::newRow("red 0, red and blue is blue") << 5 << redOff << 0xFF0000u;
    QTest::newRow("red 0, all three is cyan") << 7 << redOff << 0xFFFF00u;
    // Red 127 is 0x7F in the low byte; with blue at 0, all three overlapping give the same colour
    // as red and green.
    const Levels halfRedNoBlue{127, 255, 0};
    QTest::newRow("red 127 green 255 blue 0, red and green") << 4 << halfRedNoBlue << 0x00FF7Fu;
    QTest::newRow("red 127 green 255 blue 0, all three") << 7 << halfRedNoBlue << 0x00FF7Fu;
}

void MixerLogicTest::compositeRule()
{
    using mixer::testing::Levels;
    QFETCH(int, region);
    QFETCH(Levels, levels);
    QFETCH(quint32, colour);
    QCOMPARE(
        mixer::testing::expectedColor(mixer::testing::kRegions[std::size_t(region)], levels).bits,
        colour);
}

// The same places as the description's twips, stated in pixels at 15 twips a pixel.
void MixerLogicTest::controlsSitAtTheirPixelPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    // At 15 twips a pixel, VScroll1's left edge of 40 pixels is 600 twips in the description.
    QTest::newRow("VScroll1") << "VScroll1" << QRect(40, 16, 33, 81);
    QTest::newRow("VScroll2") << "VScroll2" << QRect(96, 16, 33, 81);
    QTest::newRow("VScroll3") << "VScroll3" << QRect(152, 16, 33, 81);
    QTest::newRow("Label1") << "Label1" << QRect(40, 104, 49, 57);
    QTest::newRow("Label2") << "Label2" << QRect(96, 104, 57, 49);
    QTest::newRow("Label3") << "Label3" << QRect(152, 104, 65, 49);
    QTest::newRow("Shape1") << "Shape1" << QRect(216, 8, 400, 400);
    QTest::newRow("Shape2") << "Shape2" << QRect(320, 168, 400, 400);
    QTest::newRow("Shape3") << "Shape3" << QRect(128, 168, 400, 400);
}

void MixerLogicTest::controlsSitAtTheirPixelPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    // toPixels is called without a DPI here, and these expected boxes assume 15 twips a pixel.
    const PixelRect box =
        platform::toPixels(mixer::testing::describedControl(name.toStdString()).bounds);
    QCOMPARE(QRect(box.x, box.y, box.width, box.height), pixels);
}

// A pixel probe must not depend on how a rasteriser rounds the edge of a circle.
void MixerLogicTest::samplePointsLieDeepInTheirRegions()
{
    // Each sample point must lie inside exactly the discs its region names, and more than 20
    // pixels from every circle's edge, so that rounding of an edge cannot change its colour.
    constexpr double kMargin = 20;
    for (const auto &region : mixer::testing::kRegions) {
        for (std::size_t c = 0; c < kChannels.size(); ++c) {
            const PixelRect box = mixer::testing::controlBox(kChannels[c].shape);
            QVERIFY2(circleContains(box, region.x, region.y) ==
                         mixer::testing::covers(region.discs, ChannelIndex(c)),
                     region.name);
            QVERIFY2(mixer::testing::distanceFromCircleEdge(box, region.x, region.y) > kMargin,
                     region.name);
        }
    }
}

// The labels and sliders are drawn plainly, so no circle may reach under one. (Label3's box does
// share a column with Shape1's box; the circle is far from that corner.)
void MixerLogicTest::noDiscTouchesASliderOrLabel()
{
    // Every disc is checked against every slider and label, its own channel's included.
    for (const Channel &disc : kChannels) {
        const PixelRect d = mixer::testing::controlBox(disc.shape);
        for (const Channel &other : kChannels) {
            for (std::string_view name : {other.slider, other.label})
                QVERIFY2(mixer::testing::clearOfCircle(mixer::testing::controlBox(name), d),
                         name.data());
        }
    }
}

void MixerLogicTest::mixInWords()
{
    // Every number comes from the fills: green at 229 shows as level 229 and in each overlap that
    // contains green, and 255, 229, 255 is still called white.
    const std::array<ColorValue, 3> fills = {ColorValue::rgb(255, 0, 0), ColorValue::rgb(0, 229, 0),
                                             ColorValue::rgb(0, 0, 255)};
    QCOMPARE(QString::fromStdString(describeMix(ColorValue{0}, fills)),
             "Red level 255. Green level 229. Blue level 255. "
             "Red disc alone: red (255, 0, 0). Green disc alone: green (0, 229, 0). "
             "Blue disc alone: blue (0, 0, 255). Red and green overlap: yellow (255, 229, 0). "
             "Red and blue overlap: magenta (255, 0, 255). "
             "Green and blue overlap: cyan (0, 229, 255). "
             "All three overlap: white (255, 229, 255).");
}

void MixerLogicTest::spokenRegions_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("disc");
    QTest::addColumn<QString>("regionsOf");
    QTest::addColumn<QString>("regionsBeside");
    // A disc's own regions are the disc and its three overlaps; the regions beside it are the
    // other two discs and the overlap without it. A region whose colour no longer fits its usual
    // name is spoken as "now" and the new name.
    QTest::newRow("red lowered to 229")
        << 229 << 255 << 255 << int(Red)
        << "Red disc 229. Yellow 229, 255, 0. Magenta 229, 0, 255. White 229, 255, 255."
        << "Green disc 255. Blue disc 255. Cyan 0, 255, 255.";
    QTest::newRow("red off: its overlaps show the others")
        << 0 << 255 << 255 << int(Red)
        << "Red disc 0. Yellow now green 0, 255, 0. Magenta now blue 0, 0, 255. "
           "White now cyan 0, 255, 255."
        << "Green disc 255. Blue disc 255. Cyan 0, 255, 255.";
    // Yellow at 102, 102, 0 becomes dark yellow, while white at 102, 102, 255 keeps its name.
    QTest::newRow("green of dim red and green")
        << 102 << 102 << 255 << int(Green)
        << "Green disc 102. Yellow now dark yellow 102, 102, 0. Cyan 0, 102, 255. "
           "White 102, 102, 255."
        << "Red disc 102. Blue disc 255. Magenta 102, 0, 255.";
    QTest::newRow("blue of all three dim")
        << 25 << 51 << 76 << int(Blue)
        << "Blue disc 76. Magenta now dark magenta 25, 0, 76. Cyan now dark cyan 0, 51, 76. "
           "White now gray 25, 51, 76."
        << "Red disc 25. Green disc 51. Yellow now dark yellow 25, 51, 0.";
    QTest::newRow("all off") << 0 << 0 << 0 << int(Green)
                             << "Green disc 0. Yellow now black 0, 0, 0. Cyan now black 0, 0, 0. "
                                "White now black 0, 0, 0."
                             << "Red disc 0. Blue disc 0. Magenta now black 0, 0, 0.";
}

void MixerLogicTest::spokenRegions()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(int, disc);
    QFETCH(QString, regionsOf);
    QFETCH(QString, regionsBeside);
    const DiscFills fills = {ColorValue::rgb(std::uint8_t(red), 0, 0),
                             ColorValue::rgb(0, std::uint8_t(green), 0),
                             ColorValue::rgb(0, 0, std::uint8_t(blue))};
    QCOMPARE(QString::fromStdString(speakRegionsOf(std::size_t(disc), ColorValue{0}, fills)),
             regionsOf);
    QCOMPARE(QString::fromStdString(speakRegionsBeside(std::size_t(disc), ColorValue{0}, fills)),
             regionsBeside);
}

// Screen readers read colons, semicolons, brackets and dashes aloud; the spoken words use only
// letters, digits, commas and full stops, at every level of every disc.
void MixerLogicTest::spokenWordsHoldNothingReadAloudAsASymbol()
{
    const auto spokenNaturally = [](const std::string &words) {
        // isalnum is given an unsigned char, as a negative char value is undefined for it.
        return std::ranges::all_of(words, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == ',' || c == '.';
        });
    };
    // Every mix of table levels on all three discs, each disc spoken both ways, so the work grows
    // as the cube of the table's length.
    for (const int r : mixer::testing::kLevelTable) {
        for (const int g : mixer::testing::kLevelTable) {
            for (const int b : mixer::testing::kLevelTable) {
                const DiscFills fills = {ColorValue::rgb(std::uint8_t(r), 0, 0),
                                         ColorValue::rgb(0, std::uint8_t(g), 0),
                                         ColorValue::rgb(0, 0, std::uint8_t(b))};
                for (std::size_t disc = 0; disc < fills.size(); ++disc) {
                    const std::string of = speakRegionsOf(disc, ColorValue{0}, fills);
                    const std::string beside = speakRegionsBeside(disc, ColorValue{0}, fills);
                    QVERIFY2(spokenNaturally(of), of.c_str());
                    QVERIFY2(spokenNaturally(beside), beside.c_str());
                }
            }
        }
    }
}

void MixerLogicTest::colorNames_data()
{
    QTest::addColumn<ColorValue>("color");
    QTest::addColumn<QString>("name");
    // The rows pin down the naming: 127 red alone is dark red, the same red beside full green is
    // plain yellow, 25 on all three is gray, and 229 green among full red and blue is still white.
    QTest::newRow("black") << ColorValue::rgb(0, 0, 0) << "black";
    QTest::newRow("full red") << ColorValue::rgb(255, 0, 0) << "red";
    QTest::newRow("half red is dark") << ColorValue::rgb(127, 0, 0) << "dark red";
    QTest::newRow("red 127 with green 255") << ColorValue::rgb(127, 255, 0) << "yellow";
    QTest::newRow("dim cyan") << ColorValue::rgb(0, 102, 102) << "dark cyan";
    QTest::newRow("all three dim") << ColorValue::rgb(25, 25, 25) << "gray";
    QTest::newRow("nearly white") << ColorValue::rgb(255, 229, 255) << "white";
}

void MixerLogicTest::colorNames()
{
    QFETCH(ColorValue, color);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(colorName(color)), name);
}

// No application object is made, as none of these tests opens a window.
QTEST_APPLESS_MAIN(MixerLogicTest)
#include "test_mixer_logic.moc"
