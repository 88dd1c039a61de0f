// SPDX-License-Identifier: MIT
// The rules every implementation of the toolkit shares, without a window: an inverted scroll
// bar's values against its native steps, wheel notches, when Change is raised, twips at a DPI,
// text colours that read on their background, text sizes that fit a box and the Tab order.

#include "change_filter.h"
#include "label_boxes.h"
#include "named_controls.h"
#include "readable_color.h"
#include "scroll_range.h"
#include "tab_order.h"
#include "text_fit.h"
#include "twips.h"
#include "wheel_notches.h"

#include <QTest>

using namespace toolkit;

class ToolkitRulesTest : public QObject {
    Q_OBJECT

private slots:
    void scrollRangeMapsValuesToSteps_data();
    void scrollRangeMapsValuesToSteps();
    void scrollRangeClampsToItsEnds_data();
    void scrollRangeClampsToItsEnds();
    void wheelNotches_data();
    void wheelNotches();
    void changeRaisedOnlyForANewValue();
    void twipsAtADpi_data();
    void twipsAtADpi();
    void boxesThatMeetStillMeet();
    void contrastRatios_data();
    void contrastRatios();
    void textColorThatReads_data();
    void textColorThatReads();
    void fittingFontSize_data();
    void fittingFontSize();
    void tabOrderFollowsTabIndex();
    void labelsEndWhereTheNextBegins();
    void controlsFoundByNameAndKind();
};

void ToolkitRulesTest::scrollRangeMapsValuesToSteps_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    // The mixer's bars: 10 at the top (step 0), 0 at the bottom (step 10).
    QTest::newRow("inverted, top") << 10 << 0 << 0 << 10;
    QTest::newRow("inverted, one down") << 10 << 0 << 1 << 9;
    QTest::newRow("inverted, bottom") << 10 << 0 << 10 << 0;
    QTest::newRow("upright, top") << 0 << 10 << 0 << 0;
    QTest::newRow("upright, bottom") << 0 << 10 << 10 << 10;
    QTest::newRow("negative, inverted") << 5 << -5 << 7 << -2;
    QTest::newRow("one value only") << 3 << 3 << 0 << 3;
}

void ToolkitRulesTest::scrollRangeMapsValuesToSteps()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(int, value);
    const ScrollRange range({.min = std::int16_t(min), .max = std::int16_t(max)});
    QCOMPARE(range.lastStep(), std::abs(max - min));
    QCOMPARE(range.valueAt(step), value);
    QCOMPARE(range.stepOf(value), step);
    QCOMPARE(range.lowest(), std::min(min, max));
    QCOMPARE(range.highest(), std::max(min, max));
}

void ToolkitRulesTest::scrollRangeClampsToItsEnds_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::newRow("above the top value") << 11 << 0;
    QTest::newRow("far above") << 32767 << 0;
    QTest::newRow("below the bottom value") << -1 << 10;
    QTest::newRow("far below") << -32768 << 10;
}

// A value set from outside (by assistive technology, say) may lie outside the range.
void ToolkitRulesTest::scrollRangeClampsToItsEnds()
{
    QFETCH(int, value);
    QFETCH(int, step);
    const ScrollRange range({.min = 10, .max = 0});
    QCOMPARE(range.stepOf(value), step);
}

void ToolkitRulesTest::wheelNotches_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("notches");
    QTest::newRow("one notch up") << QList<int>{120} << QList<int>{1};
    QTest::newRow("one notch down") << QList<int>{-120} << QList<int>{-1};
    QTest::newRow("three at once") << QList<int>{360} << QList<int>{3};
    QTest::newRow("halves add up") << QList<int>{60, 60} << QList<int>{0, 1};
    QTest::newRow("fine steps add up") << QList<int>{40, 40, 40, 40} << QList<int>{0, 0, 1, 0};
    QTest::newRow("turning back cancels") << QList<int>{60, -60, -60} << QList<int>{0, 0, 0};
    QTest::newRow("remainder carries") << QList<int>{180, 60} << QList<int>{1, 1};
}

void ToolkitRulesTest::wheelNotches()
{
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, notches);
    WheelNotches wheel;
    QList<int> taken;
    for (const int delta : deltas)
        taken << wheel.take(delta);
    QCOMPARE(taken, notches);
}

void ToolkitRulesTest::changeRaisedOnlyForANewValue()
{
    ChangeFilter changes(10);
    QVERIFY(!changes.changed(10)); // the stored value raises nothing
    QVERIFY(changes.changed(9));
    QVERIFY(!changes.changed(9)); // nor does the same value again
    QVERIFY(changes.changed(10));
    QVERIFY(changes.changed(0));
}

void ToolkitRulesTest::twipsAtADpi_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("15 twips at 96 DPI") << 15 << 96 << 1;
    QTest::newRow("client width at 96 DPI") << 11880 << 96 << 792;
    QTest::newRow("client height at 96 DPI") << 8595 << 96 << 573;
    QTest::newRow("client width at 144 DPI") << 11880 << 144 << 1188;
    QTest::newRow("client height at 144 DPI, half rounds up") << 8595 << 144 << 860;
    QTest::newRow("client width at 192 DPI") << 11880 << 192 << 1584;
    QTest::newRow("an inch at 120 DPI") << 1440 << 120 << 120;
    QTest::newRow("under half a pixel") << 7 << 96 << 0;
    QTest::newRow("half a pixel rounds up") << 8 << 96 << 1;
}

void ToolkitRulesTest::twipsAtADpi()
{
    QFETCH(int, twips);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips, dpi), pixels);
}

// Edges are rounded, not sizes: a box that ends where the next begins still does at any DPI.
void ToolkitRulesTest::boxesThatMeetStillMeet()
{
    const TwipRect left{.left = 600, .top = 1560, .width = 735, .height = 855};
    const TwipRect right{.left = 1335, .top = 1560, .width = 105, .height = 855};
    for (const int dpi : {96, 120, 144, 168, 192}) {
        const PixelRect a = toPixels(left, dpi);
        const PixelRect b = toPixels(right, dpi);
        QCOMPARE(a.x + a.width, b.x);
    }
    QCOMPARE(toPixels(left), (PixelRect{40, 104, 49, 57}));
}

void ToolkitRulesTest::contrastRatios_data()
{
    QTest::addColumn<quint32>("a");
    QTest::addColumn<quint32>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("white on black") << 0xFFFFFFu << 0x000000u << 21.0;
    QTest::newRow("black on white") << 0x000000u << 0xFFFFFFu << 21.0;
    QTest::newRow("the same colour") << 0x336699u << 0x336699u << 1.0;
    QTest::newRow("grey 118 on white: just 4.5") << 0x767676u << 0xFFFFFFu << 4.54;
    QTest::newRow("pure blue on black") << 0xFF0000u << 0x000000u << 2.44;
}

void ToolkitRulesTest::contrastRatios()
{
    QFETCH(quint32, a);
    QFETCH(quint32, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio({a}, {b}) - ratio) < 0.01,
             qPrintable(QString::number(contrastRatio({a}, {b}))));
}

void ToolkitRulesTest::textColorThatReads_data()
{
    QTest::addColumn<quint32>("text");
    QTest::addColumn<quint32>("background");
    QTest::addColumn<quint32>("drawn");
    QTest::newRow("white on black stays") << 0xFFFFFFu << 0x000000u << 0xFFFFFFu;
    QTest::newRow("yellow on black stays") << 0x00FFFFu << 0x000000u << 0x00FFFFu;
    QTest::newRow("black on black turns white") << 0x000000u << 0x000000u << 0xFFFFFFu;
    QTest::newRow("navy on black turns white") << 0x800000u << 0x000000u << 0xFFFFFFu;
    QTest::newRow("pale yellow on white turns black") << 0xC0FFFFu << 0xFFFFFFu << 0x000000u;
    QTest::newRow("black on white stays") << 0x000000u << 0xFFFFFFu << 0x000000u;
}

void ToolkitRulesTest::textColorThatReads()
{
    QFETCH(quint32, text);
    QFETCH(quint32, background);
    QFETCH(quint32, drawn);
    QCOMPARE(readableTextColor({text}, {background}).bits, drawn);
}

void ToolkitRulesTest::fittingFontSize_data()
{
    // Text as wide as `perPoint` times its size plus `hinted` wherever the size is not whole, as
    // tall as twice its size; the box, the desktop's size and the size that fits.
    QTest::addColumn<double>("perPoint");
    QTest::addColumn<double>("hinted");
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<double>("boxHeight");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("fitted");
    QTest::newRow("fits: keeps its size") << 6.0 << 0.0 << 57.0 << 49.0 << 9.0 << 9.0;
    QTest::newRow("just fits: keeps its size") << 6.0 << 0.0 << 54.0 << 18.0 << 9.0 << 9.0;
    QTest::newRow("too wide: shrinks in proportion") << 6.0 << 0.0 << 57.0 << 49.0 << 16.0 << 9.5;
    QTest::newRow("too tall: shrinks in proportion") << 6.0 << 0.0 << 200.0 << 25.0 << 16.0 << 12.5;
    QTest::newRow("proportion rounded down to a step")
        << 6.0 << 0.0 << 56.0 << 49.0 << 16.0 << 9.25;
    QTest::newRow("hinting wider than the proportion: steps on down")
        << 6.0 << 3.0 << 57.0 << 49.0 << 16.0 << 9.0;
    QTest::newRow("no size fits: the smallest") << 6.0 << 0.0 << 0.5 << 49.0 << 16.0 << 1.0;
}

void ToolkitRulesTest::fittingFontSize()
{
    QFETCH(double, perPoint);
    QFETCH(double, hinted);
    QFETCH(double, boxWidth);
    QFETCH(double, boxHeight);
    QFETCH(double, size);
    QFETCH(double, fitted);
    int measured = 0;
    const auto measure = [&](double points) {
        ++measured;
        const double hinting = points == std::floor(points) ? 0 : hinted;
        return TextExtent{perPoint * points + hinting, 2 * points};
    };
    QCOMPARE(toolkit::fittingFontSize(size, {boxWidth, boxHeight}, measure), fitted);
    QVERIFY(measured < 10); // it starts from the proportion rather than searching down
}

// By TabIndex, not by the order controls are stored in; equal indices keep their stored order,
// and a control without one is left out.
void ToolkitRulesTest::tabOrderFollowsTabIndex()
{
    const auto control = [](const char *name, std::optional<int> tabIndex) {
        ControlDescription description;
        description.name = name;
        description.tabIndex = tabIndex;
        return description;
    };
    const ControlDescription controls[] = {control("third", 5), control("shape", std::nullopt),
                                           control("first", 0), control("tie one", 2),
                                           control("tie two", 2)};
    QStringList order;
    for (const ControlDescription *described : inTabOrder(controls))
        order << QString::fromUtf8(described->name);
    QCOMPARE(order, (QStringList{"first", "tie one", "tie two", "third"}));
}

// Our Label2 reaches one pixel into Label3; labels in another row, or that only touch, stay.
void ToolkitRulesTest::labelsEndWhereTheNextBegins()
{
    PixelRect labels[] = {{152, 104, 65, 49},
                          {40, 104, 49, 57},
                          {96, 104, 57, 49},
                          {217, 104, 20, 49},
                          {96, 200, 90, 20}};
    separateLabels(labels);
    QCOMPARE(labels[0], (PixelRect{152, 104, 65, 49}));
    QCOMPARE(labels[1], (PixelRect{40, 104, 49, 57}));
    QCOMPARE(labels[2], (PixelRect{96, 104, 56, 49}));
    QCOMPARE(labels[3], (PixelRect{217, 104, 20, 49}));
    QCOMPARE(labels[4], (PixelRect{96, 200, 90, 20}));
}

// A form finds its controls by name; a name it does not have is an error the form's code sees, not
// a null to crash on later.
void ToolkitRulesTest::controlsFoundByNameAndKind()
{
    struct Bar {};
    struct Caption {};
    Bar bar;
    Caption caption;
    toolkit::NamedControls<Bar, Caption> controls;
    controls.add("VScroll1", &bar);
    controls.add("Label1", &caption);

    QCOMPARE(&controls.get<Bar>("VScroll1"), &bar);
    QCOMPARE(controls.getIf<Caption>("Label1"), &caption);
    QCOMPARE(controls.getIf<Bar>("Label1"), nullptr);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, controls.at("VScroll4"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, controls.getIf<Bar>("vscroll1"));
    QVERIFY_THROWS_EXCEPTION(std::bad_variant_access, controls.get<Bar>("Label1"));
}

QTEST_APPLESS_MAIN(ToolkitRulesTest)
#include "test_toolkit_rules.moc"
