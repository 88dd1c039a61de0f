// SPDX-License-Identifier: MIT
// The rules every backend shares, without a window: an inverted scroll bar's values against its
// native steps, wheel notches, what input does to a bar and when it raises Change, twips at a
// DPI, where controls go, system colours, colours that stand out from their background, text
// sizes that fit a box, the focus frame and the Tab order.

#include "check.h"
#include "focus_frame.h"
#include "form_layout.h"
#include "merged_shape.h"
#include "named_controls.h"
#include "readable_color.h"
#include "scroll_input.h"
#include "scroll_range.h"
#include "system_colors.h"
#include "tab_order.h"
#include "text_fit.h"
#include "twips.h"
#include "wheel_notches.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

std::ostream &operator<<(std::ostream &out, const PixelRect &r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

std::ostream &operator<<(std::ostream &out, ColorValue color)
{
    return out << "0x" << std::hex << color.bits << std::dec;
}

std::ostream &operator<<(std::ostream &out, SystemColor color)
{
    return out << "system colour " << int(color);
}

} // namespace platform

namespace {

using namespace platform;

void scrollRangeMapsValuesToSteps()
{
    struct Row {
        const char *name;
        int min, max, step, value;
    };
    // The mixer's bars: 10 at the top (step 0), 0 at the bottom (step 10).
    const Row rows[] = {
        {"inverted, top", 10, 0, 0, 10},    {"inverted, one down", 10, 0, 1, 9},
        {"inverted, bottom", 10, 0, 10, 0}, {"upright, top", 0, 10, 0, 0},
        {"upright, bottom", 0, 10, 10, 10}, {"negative, inverted", 5, -5, 7, -2},
        {"one value only", 3, 3, 0, 3},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        const ScrollRange range({.min = std::int16_t(row.min), .max = std::int16_t(row.max)});
        CHECK_EQ(range.lastStep(), std::abs(row.max - row.min));
        CHECK_EQ(range.valueAt(row.step), row.value);
        CHECK_EQ(range.stepOf(row.value), row.step);
        CHECK_EQ(range.lowest(), std::min(row.min, row.max));
        CHECK_EQ(range.highest(), std::max(row.min, row.max));
    }
}

// A value set from outside (by assistive technology, say) may lie outside the range.
void scrollRangeClampsToItsEnds()
{
    struct Row {
        const char *name;
        int value, step;
    };
    const Row rows[] = {{"above the top value", 11, 0},
                        {"far above", 32767, 0},
                        {"below the bottom value", -1, 10},
                        {"far below", -32768, 10}};
    const ScrollRange range({.min = 10, .max = 0});
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_EQ(range.stepOf(row.value), row.step);
    }
}

void wheelNotchesAddUp()
{
    struct Row {
        const char *name;
        std::vector<int> deltas, notches;
    };
    const Row rows[] = {
        {"one notch up", {120}, {1}},
        {"one notch down", {-120}, {-1}},
        {"three at once", {360}, {3}},
        {"halves add up", {60, 60}, {0, 1}},
        {"fine steps add up", {40, 40, 40, 40}, {0, 0, 1, 0}},
        {"turning back cancels", {60, -60, -60}, {0, 0, 0}},
        {"remainder carries", {180, 60}, {1, 1}},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        WheelNotches wheel;
        std::vector<int> taken;
        for (const int delta : row.deltas)
            taken.push_back(wheel.take(delta));
        CHECK_EQ(taken, row.notches);
    }
}

// One thing a user does to a bar, as its backend hands it on.
struct Act {
    enum Kind { Request, Wheel, Grab, Drag, Drop, Cancel, Set };
    Kind kind;
    int argument = 0; // the request, the wheel's rotation, the step dragged to, the value set
};

Act press(ScrollRequest request)
{
    return {Act::Request, int(request)};
}

bool perform(ScrollInput &input, const Act &act)
{
    switch (act.kind) {
    case Act::Request: return input.request(ScrollRequest(act.argument));
    case Act::Wheel: return input.wheel(act.argument);
    case Act::Grab: input.grabThumb(); return false;
    case Act::Drag: input.dragThumb(act.argument); return false;
    case Act::Drop: return input.dropThumb();
    case Act::Cancel: input.cancelDrag(); return false;
    case Act::Set: return input.setValue(act.argument);
    }
    return false;
}

// Each act's value after it and whether it raised Change, and where the thumb is at the end.
void scrollInputMovesAndRaises()
{
    using enum ScrollRequest;
    struct Row {
        const char *name;
        std::vector<Act> acts;
        std::vector<int> values;
        std::vector<bool> changes;
        int thumb;
        ScrollBarProperties bar{.min = 10, .max = 0, .value = 10};
    };
    const Act grab{Act::Grab};
    const Act drop{Act::Drop};
    const Row rows[] = {
        {"down arrow: 10 to 9", {press(LineDown)}, {9}, {true}, 1},
        {"up arrow at the top raises nothing", {press(LineUp)}, {10}, {false}, 0},
        {"a page is one step",
         {press(PageDown), press(PageDown), press(PageUp)},
         {9, 8, 9},
         {true, true, true},
         1},
        {"End, End again, Home",
         {press(Bottom), press(Bottom), press(Top)},
         {0, 0, 10},
         {true, false, true},
         0},
        {"a key at the bottom raises nothing",
         {press(Bottom), press(LineDown)},
         {0, 0},
         {true, false},
         10},
        {"a notch down, a notch up",
         {{Act::Wheel, -120}, {Act::Wheel, 120}},
         {9, 10},
         {true, true},
         0},
        {"a notch up at the top raises nothing", {{Act::Wheel, 120}}, {10}, {false}, 0},
        {"two notches in one event: two steps, one Change", {{Act::Wheel, -240}}, {8}, {true}, 2},
        {"half notches add up", {{Act::Wheel, -60}, {Act::Wheel, -60}}, {10, 9}, {false, true}, 1},
        {"notches beyond the end stop there",
         {{Act::Wheel, -360}},
         {0},
         {true},
         10,
         {.min = 10, .max = 0, .value = 1}},
        {"the value waits for the drop",
         {grab, {Act::Drag, 3}, {Act::Drag, 5}, drop},
         {10, 10, 10, 5},
         {false, false, false, true},
         5},
        {"dropped where it started: nothing",
         {grab, {Act::Drag, 4}, {Act::Drag, 0}, drop},
         {10, 10, 10, 10},
         {false, false, false, false},
         0},
        {"a cancelled drag puts the thumb back",
         {grab, {Act::Drag, 4}, {Act::Cancel}},
         {10, 10, 10},
         {false, false, false},
         0},
        {"keys and the wheel while the thumb is held: nothing",
         {grab, {Act::Drag, 6}, press(Bottom), {Act::Wheel, -120}, drop},
         {10, 10, 10, 10, 4},
         {false, false, false, false, true},
         6},
        {"part notches while the thumb is held are not kept",
         {grab, {Act::Wheel, -60}, drop, {Act::Wheel, -60}},
         {10, 10, 10, 10},
         {false, false, false, false},
         0},
        {"dragged beyond the end stops there",
         {grab, {Act::Drag, 15}, drop},
         {10, 10, 0},
         {false, false, true},
         10},
        {"a value set from outside, clamped",
         {{Act::Set, 12}, {Act::Set, 3}, {Act::Set, -5}},
         {10, 3, 0},
         {false, true, true},
         10},
        {"an upright bar grows downwards",
         {press(LineDown), {Act::Wheel, 120}},
         {1, 0},
         {true, true},
         0,
         {.min = 0, .max = 10, .value = 0}},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        ScrollInput input(row.bar);
        std::vector<int> values;
        std::vector<bool> changes;
        for (const Act &act : row.acts) {
            changes.push_back(perform(input, act));
            values.push_back(input.value());
        }
        CHECK_EQ(values, row.values);
        CHECK_EQ(changes, row.changes);
        CHECK_EQ(input.thumb(), row.thumb);
    }
}

// A shape repaints its box for a new fill colour only; a shape no backend draws is refused.
void mergedShapesRepaintAndRefuse()
{
    const PixelRect box{216, 8, 400, 400};
    std::vector<PixelRect> repainted;
    MergedShape shape({.fillColor = ColorValue::rgb(255, 0, 0)}, box,
                      [&](const PixelRect &changed) { repainted.push_back(changed); });
    shape.setFillColor(ColorValue::rgb(255, 0, 0));
    CHECK_EQ(repainted, std::vector<PixelRect>{});
    shape.setFillColor(ColorValue::rgb(229, 0, 0));
    CHECK_EQ(repainted, std::vector<PixelRect>{box});
    CHECK_EQ(shape.FillColor(), ColorValue::rgb(229, 0, 0));
    shape.place({432, 16, 800, 800});
    shape.setFillColor(ColorValue{});
    CHECK_EQ(repainted.back(), (PixelRect{432, 16, 800, 800}));

    const auto refused = [](ShapeProperties properties) {
        try {
            const MergedShape unused(properties, {}, [](const PixelRect &) {});
        } catch (const std::invalid_argument &) {
            return true;
        }
        return false;
    };
    CHECK(!refused({}));
    CHECK(refused({.shape = ShapeKind{1}, .fillColor = {}}));
    CHECK(refused({.fillColor = {}, .fillStyle = FillStyle{1}}));
    CHECK(refused({.fillColor = {}, .drawMode = DrawMode{13}}));
}

void twipsAtADpi()
{
    struct Row {
        const char *name;
        int twips, dpi, pixels;
    };
    const Row rows[] = {
        {"15 twips at 96 DPI", 15, 96, 1},
        {"client width at 96 DPI", 11880, 96, 792},
        {"client height at 96 DPI", 8595, 96, 573},
        {"client width at 144 DPI", 11880, 144, 1188},
        {"client height at 144 DPI, half rounds up", 8595, 144, 860},
        {"client width at 192 DPI", 11880, 192, 1584},
        {"an inch at 120 DPI", 1440, 120, 120},
        {"under half a pixel", 7, 96, 0},
        {"half a pixel rounds up", 8, 96, 1},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_EQ(twipsToPixels(row.twips, row.dpi), row.pixels);
    }
}

// Edges are rounded, not sizes: a box that ends where the next begins still does at any DPI.
void boxesThatMeetStillMeet()
{
    const TwipRect left{.left = 600, .top = 1560, .width = 735, .height = 855};
    const TwipRect right{.left = 1335, .top = 1560, .width = 105, .height = 855};
    for (const int dpi : {96, 120, 144, 168, 192}) {
        const check::Row named(std::to_string(dpi) + " DPI");
        const PixelRect a = toPixels(left, dpi);
        const PixelRect b = toPixels(right, dpi);
        CHECK_EQ(a.x + a.width, b.x);
    }
    CHECK_EQ(toPixels(left), (PixelRect{40, 104, 49, 57}));
}

// Our Label2 reaches one pixel into Label3; labels in another row, or that only touch, stay.
void labelsEndWhereTheNextBegins()
{
    PixelRect labels[] = {{152, 104, 65, 49},
                          {40, 104, 49, 57},
                          {96, 104, 57, 49},
                          {217, 104, 20, 49},
                          {96, 200, 90, 20}};
    separateLabels(labels);
    CHECK_EQ(labels[0], (PixelRect{152, 104, 65, 49}));
    CHECK_EQ(labels[1], (PixelRect{40, 104, 49, 57}));
    CHECK_EQ(labels[2], (PixelRect{96, 104, 56, 49}));
    CHECK_EQ(labels[3], (PixelRect{217, 104, 20, 49}));
    CHECK_EQ(labels[4], (PixelRect{96, 200, 90, 20}));
}

ControlDescription described(const char *name, TwipRect bounds, ControlProperties properties,
                             std::optional<int> tabIndex = std::nullopt)
{
    ControlDescription control;
    control.name = name;
    control.bounds = bounds;
    control.properties = properties;
    control.tabIndex = tabIndex;
    return control;
}

// Every control's box, in stored order, at any DPI; only labels that reach into the next one
// are cut short, and a bar that a label would reach is not.
void controlBoxesInStoredOrder()
{
    const LabelProperties label{.caption = "Blue:10", .backColor = {}, .foreColor = {}};
    const ControlDescription controls[] = {
        described("Label3", {2280, 1560, 975, 735}, label),
        described("Bar", {1440, 240, 495, 1215}, ScrollBarProperties{}),
        described("Label2", {1440, 1560, 855, 735}, label),
        described("Shape", {1920, 2520, 6000, 6000}, ShapeProperties{}),
    };
    CHECK_EQ(controlBoxes(controls),
             (std::vector<PixelRect>{
                 {152, 104, 65, 49}, {96, 16, 33, 81}, {96, 104, 56, 49}, {128, 168, 400, 400}}));
    CHECK_EQ(
        controlBoxes(controls, 144),
        (std::vector<PixelRect>{
            {228, 156, 98, 74}, {144, 24, 50, 122}, {144, 156, 84, 74}, {192, 252, 600, 600}}));
    FormDescription form;
    form.clientWidth = 11880;
    form.clientHeight = 8595;
    CHECK_EQ(clientSize(form), (PixelSize{792, 573}));
    CHECK_EQ(clientSize(form, 192), (PixelSize{1584, 1146}));
}

// By TabIndex, not by the order controls are stored in; equal indices keep their stored order,
// and a control without one is left out. Controls are made in Tab order, and those without a
// TabIndex after them, in their stored order.
void tabOrderFollowsTabIndex()
{
    const ControlDescription controls[] = {described("third", {}, ScrollBarProperties{}, 5),
                                           described("shape", {}, ShapeProperties{}),
                                           described("first", {}, ScrollBarProperties{}, 0),
                                           described("tie one", {}, LabelProperties{}, 2),
                                           described("tie two", {}, ScrollBarProperties{}, 2),
                                           described("untabbed", {}, LabelProperties{})};
    const auto names = [](const std::vector<const ControlDescription *> &order) {
        std::vector<std::string> named;
        named.reserve(order.size());
        for (const ControlDescription *control : order)
            named.emplace_back(control->name);
        return named;
    };
    CHECK_EQ(names(inTabOrder(controls)),
             (std::vector<std::string>{"first", "tie one", "tie two", "third"}));
    CHECK_EQ(
        names(inCreationOrder(controls)),
        (std::vector<std::string>{"first", "tie one", "tie two", "third", "shape", "untabbed"}));
}

// The focus starts on the first control of a kind in Tab order, not in stored order, passing
// over controls of other kinds; with none of that kind it starts nowhere.
void focusStartsOnTheFirstOfAKind()
{
    struct Bar {};
    struct Caption {};
    Bar first;
    Bar second;
    Caption caption;
    const ControlDescription controls[] = {described("second", {}, ScrollBarProperties{}, 3),
                                           described("caption", {}, LabelProperties{}, 0),
                                           described("first", {}, ScrollBarProperties{}, 1)};
    NamedControls<Bar, Caption> built;
    built.add("second", &second);
    built.add("caption", &caption);
    built.add("first", &first);
    CHECK_EQ(firstInTabOrder<Bar>(controls, built), &first);
    CHECK_EQ(firstInTabOrder<Caption>(controls, built), &caption);
    CHECK_EQ(firstInTabOrder<Bar>(std::span(controls).subspan(1, 1), built), nullptr);
}

// A form finds its controls by name; a name it does not have is an error the form's code sees,
// not a null to crash on later.
void controlsFoundByNameAndKind()
{
    struct Bar {};
    struct Caption {};
    Bar bar;
    Caption caption;
    NamedControls<Bar, Caption> controls;
    controls.add("VScroll1", &bar);
    controls.add("Label1", &caption);

    CHECK_EQ(&controls.get<Bar>("VScroll1"), &bar);
    CHECK_EQ(controls.getIf<Caption>("Label1"), &caption);
    CHECK_EQ(controls.getIf<Bar>("Label1"), nullptr);
    CHECK_THROWS(std::out_of_range, controls.at("VScroll4"));
    CHECK_THROWS(std::out_of_range, controls.getIf<Bar>("vscroll1"));
    CHECK_THROWS(std::bad_variant_access, controls.get<Bar>("Label1"));
}

// Every index of the table names its own colour; one beyond it stands for the window text.
void systemColorsByIndex()
{
    struct Row {
        const char *name;
        std::uint32_t bits;
        SystemColor color;
    };
    const Row rows[] = {
        {"the labels' highlight text", 0x8000000Eu, SystemColor::HighlightText},
        {"the selection", 0x8000000Du, SystemColor::Highlight},
        {"the window text", 0x80000008u, SystemColor::WindowText},
        {"the first, the scroll bar", 0x80000000u, SystemColor::ScrollBar},
        {"the last, tooltips", 0x80000018u, SystemColor::InfoBackground},
        {"one beyond the table", 0x80000019u, SystemColor::WindowText},
        {"far beyond", 0x8000FFFFu, SystemColor::WindowText},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        const ColorValue value{row.bits};
        CHECK(value.isSystem());
        CHECK_EQ(systemColorOf(value), row.color);
    }
    CHECK_EQ(colorValueOf(SystemColor::HighlightText), ColorValue{0x8000000Eu});
    // Unless a description says otherwise, a shape's outline is one pixel of window text.
    const ShapeProperties shape;
    CHECK_EQ(systemColorOf(shape.borderColor), SystemColor::WindowText);
    CHECK_EQ(shape.borderWidth, 1);
}

void contrastRatios()
{
    struct Row {
        const char *name;
        std::uint32_t a, b;
        double ratio;
    };
    const Row rows[] = {
        {"white on black", 0xFFFFFF, 0x000000, 21.0},
        {"black on white", 0x000000, 0xFFFFFF, 21.0},
        {"the same colour", 0x336699, 0x336699, 1.0},
        {"grey 118 on white: just 4.5", 0x767676, 0xFFFFFF, 4.54},
        {"pure blue on black", 0xFF0000, 0x000000, 2.44},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_NEAR(contrastRatio({row.a}, {row.b}), row.ratio, 0.01);
    }
}

// Text needs 4.5:1 on its background, a focus frame 3:1; what falls short is white or black.
void colorsThatStandOut()
{
    struct Row {
        const char *name;
        std::uint32_t color, background, text, frame;
    };
    const Row rows[] = {
        {"white on black stays", 0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF},
        {"yellow on black stays", 0x00FFFF, 0x000000, 0x00FFFF, 0x00FFFF},
        {"black on black turns white", 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF},
        {"navy on black turns white", 0x800000, 0x000000, 0xFFFFFF, 0xFFFFFF},
        {"pale yellow on white turns black", 0xC0FFFF, 0xFFFFFF, 0x000000, 0x000000},
        {"black on white stays", 0x000000, 0xFFFFFF, 0x000000, 0x000000},
        {"selection blue (4.7:1) stays", 0xD77800, 0x000000, 0xD77800, 0xD77800},
        {"grey 100 (3.5:1): a frame, not text", 0x646464, 0x000000, 0xFFFFFF, 0x646464},
        {"grey 88 (2.95:1): white either way", 0x585858, 0x000000, 0xFFFFFF, 0xFFFFFF},
        {"grey 92 (3.1:1): a frame, not text", 0x5C5C5C, 0x000000, 0xFFFFFF, 0x5C5C5C},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_EQ(readableTextColor({row.color}, {row.background}).bits, row.text);
        CHECK_EQ(focusFrameColor({row.color}, {row.background}).bits, row.frame);
    }
}

// Two pixels at 96 DPI, outside the control all round, growing with the DPI.
void focusFrameAroundTheControl()
{
    struct Row {
        const char *name;
        int dpi, width;
    };
    const Row rows[] = {{"96 DPI", 96, 2},
                        {"120 DPI, half rounds up", 120, 3},
                        {"144 DPI", 144, 3},
                        {"192 DPI", 192, 4}};
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_EQ(focusFrameWidth(row.dpi), row.width);
        CHECK_EQ(
            focusFrame({40, 16, 33, 81}, row.dpi),
            (PixelRect{40 - row.width, 16 - row.width, 33 + 2 * row.width, 81 + 2 * row.width}));
    }
    CHECK_EQ(systemColorOf(kFocusFrameColor), SystemColor::Highlight);
}

// Text as wide as `perPixel` times its size, give or take `hinted` at sizes below
// `hintedBelow`, and as tall as its size and a fifth.
struct FakeFont {
    double perPixel;
    double hinted = 0;
    double hintedBelow = 0;
    int *measured = nullptr;

    TextExtent operator()(double pixels) const
    {
        if (measured)
            ++*measured;
        return {perPixel * pixels + (pixels < hintedBelow ? hinted : 0), pixels * 1.2};
    }
};

void fittingPixelSizes()
{
    struct Row {
        const char *name;
        FakeFont font;
        TextExtent box;
        double size, fitted;
    };
    const Row rows[] = {
        {"fits: keeps its size", {4}, {57, 49}, 12, 12},
        {"just fits: keeps its size", {4}, {48, 49}, 12, 12},
        {"fits: keeps a fractional size", {4}, {57, 49}, 13.3, 13.3},
        {"too wide: shrinks in proportion", {4}, {57, 49}, 21.3, 14},
        {"too tall: shrinks in proportion", {1}, {200, 30}, 32, 25},
        {"wider below the proportion: steps on down", {4, 5, 15}, {57, 49}, 21.3, 13},
        {"narrower below the proportion: steps back up", {4, -6, 16}, {57, 49}, 21.3, 15},
        {"no size fits: the smallest", {4}, {0.5, 49}, 16, 1},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        int measured = 0;
        FakeFont font = row.font;
        font.measured = &measured;
        CHECK_EQ(fittingPixelSize(row.size, row.box, font), row.fitted);
        if (row.fitted > 1)
            CHECK(measured <= 4); // from the proportion, not a search from the top
    }
}

// One size for every caption a label shows, measured no more often than needed.
void captionsFitOneSizeMeasuredOnce()
{
    const std::map<std::string, double> widthPerPixel = {
        {"Red:10", 4}, {"Red:9", 3.4}, {"Red:1", 3.4}, {"Red:100", 4.8}};
    std::map<std::string, int> measured;
    const auto measure = [&](std::string_view caption, double pixels) {
        ++measured[std::string(caption)];
        return TextExtent{widthPerPixel.at(std::string(caption)) * pixels, pixels};
    };
    const auto only = [](const char *caption) { return std::vector<std::string>{caption}; };
    CaptionFit fit;
    CHECK_EQ(fit.reset(12, {49, 57}, only("Red:10"), measure), 12.0); // 48 wide: fits
    CHECK_EQ(measured["Red:10"], 1);
    CHECK_EQ(fit.sizeFor("Red:10", measure), 12.0);
    CHECK_EQ(fit.sizeFor("Red:9", measure), 12.0); // narrower: the same size, not larger
    CHECK_EQ(fit.sizeFor("Red:9", measure), 12.0);
    CHECK_EQ(fit.sizeFor("Red:10", measure), 12.0);
    CHECK_EQ(measured["Red:10"], 1);
    CHECK_EQ(measured["Red:9"], 1);
    // A wider caption makes the size smaller for every caption after it.
    CHECK_EQ(fit.sizeFor("Red:100", measure), 10.0);
    CHECK_EQ(fit.sizeFor("Red:1", measure), 10.0);
    CHECK_EQ(fit.sizeFor("Red:10", measure), 10.0);
    // A new font or box starts afresh, from the size every caption it is told of fits.
    fit.reset(12, {80, 57}, only("Red:10"), measure);
    CHECK_EQ(fit.sizeFor("Red:100", measure), 12.0);
    CHECK_EQ(fit.reset(12, {49, 57}, std::vector<std::string>{"Red:1", "Red:100"}, measure), 10.0);
    CHECK_EQ(fit.sizeFor("Red:1", measure), 10.0);
    CHECK_EQ(fit.sizeFor("Red:10", measure), 10.0);
}

// A row of labels: the red, green and blue labels' boxes at 96 DPI and every caption each can
// show, in a font whose characters are as wide as its size is high.
void captionRowTakesOneSize()
{
    struct Label {
        TextExtent box;
        std::vector<std::string> captions;
        CaptionFit fit;
    };
    const auto captions = [](const std::string &prefix) {
        std::vector<std::string> all;
        for (int position = 0; position <= 10; ++position)
            all.push_back(prefix + std::to_string(position));
        return all;
    };
    const auto measure = [](std::string_view caption, double pixels) {
        return TextExtent{double(caption.size()) * pixels * 0.6, pixels * 1.2};
    };
    std::vector<std::unique_ptr<Label>> labels;
    labels.push_back(std::make_unique<Label>(Label{{49, 57}, captions("Red:"), {}}));
    labels.push_back(std::make_unique<Label>(Label{{56, 49}, captions("Green:"), {}}));
    labels.push_back(std::make_unique<Label>(Label{{65, 49}, captions("Blue:"), {}}));
    const auto fitAt = [&](Label &label, double pixels) {
        return label.fit.reset(pixels, label.box, label.captions, measure);
    };
    struct Row {
        const char *name;
        double font, size;
    };
    // "Green:10" (8 characters) is the widest for its box: it fits 56 / 4.8 = 11.67 pixels.
    const Row rows[] = {{"a font every caption fits keeps its size", 9, 9},
                        {"a larger font: the size the tightest label takes", 16, 11},
                        {"a fractional font size is kept where it fits", 10.5, 10.5}};
    for (const Row &row : rows) {
        const check::Row named(row.name);
        CHECK_EQ(fitCaptionRow(row.font, labels, fitAt), row.size);
        for (const auto &label : labels) {
            for (const std::string &caption : label->captions)
                CHECK_EQ(label->fit.sizeFor(caption, measure), row.size);
        }
    }
}

} // namespace

int main()
{
    return check::runAll({
        {"scroll range maps values to steps", scrollRangeMapsValuesToSteps},
        {"scroll range clamps to its ends", scrollRangeClampsToItsEnds},
        {"wheel notches add up", wheelNotchesAddUp},
        {"scroll input moves and raises", scrollInputMovesAndRaises},
        {"merged shapes repaint and refuse", mergedShapesRepaintAndRefuse},
        {"twips at a DPI", twipsAtADpi},
        {"boxes that meet still meet", boxesThatMeetStillMeet},
        {"labels end where the next begins", labelsEndWhereTheNextBegins},
        {"control boxes in stored order", controlBoxesInStoredOrder},
        {"Tab order follows TabIndex", tabOrderFollowsTabIndex},
        {"focus starts on the first of a kind", focusStartsOnTheFirstOfAKind},
        {"controls found by name and kind", controlsFoundByNameAndKind},
        {"system colours by index", systemColorsByIndex},
        {"contrast ratios", contrastRatios},
        {"colours that stand out", colorsThatStandOut},
        {"focus frame around the control", focusFrameAroundTheControl},
        {"fitting pixel sizes", fittingPixelSizes},
        {"captions fit one size, measured once", captionsFitOneSizeMeasuredOnce},
        {"a row of captions takes one size", captionRowTakesOneSize},
    });
}
