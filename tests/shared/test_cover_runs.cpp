// SPDX-License-Identifier: MIT
// The shared steps by which shapes merged by OR are painted as runs: covered pixels read from a
// mask, circles and their outlines rasterised, layers swept into runs of constant cover, shapes
// made into layers, and the runs filled with the colours of their covers, checked on runs built
// by hand and, end to end, against the rule itself: every pixel is the background ORed with each
// shape whose circle holds the pixel's centre.

#include "check.h"
#include "cover_runs.h"
#include "coverage.h"
#include "shape_layers.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

std::ostream &operator<<(std::ostream &out, const CoveredRun &run)
{
    return out << "[" << run.left << ", " << run.right << ")";
}

bool operator==(const CoveredRun &a, const CoveredRun &b)
{
    return a.left == b.left && a.right == b.right;
}

} // namespace platform

namespace {

using namespace platform;

template <class Run> std::vector<Run> rowOf(const RowRuns<Run> &runs, int y)
{
    const std::span<const Run> row = runs.row(y);
    return {row.begin(), row.end()};
}

// A coverage built by hand: the runs of each row from `top` down.
Coverage coverage(int top, const std::vector<std::vector<CoveredRun>> &rows)
{
    Coverage built(top);
    for (const auto &row : rows) {
        for (const CoveredRun &run : row)
            built.append(run);
        built.endRow();
    }
    return built;
}

// Long runs, runs that start or end at the edges of the 8- and 32-pixel blocks the reader skips
// by, single pixels, and a run that reaches the row's end.
void maskRowsToRuns()
{
    struct Row {
        const char *name;
        std::string mask; // '#' covered
        std::vector<CoveredRun> runs;
    };
    const Row rows[] = {
        {"empty", std::string(70, '.'), {}},
        {"full", std::string(70, '#'), {{100, 170}}},
        {"single pixels", "#.#......#", {{100, 101}, {102, 103}, {109, 110}}},
        {"across a word's edge", std::string(7, '.') + "##" + std::string(20, '.'), {{107, 109}}},
        {"after whole blocks",
         std::string(32, '.') + "#" + std::string(40, '.') + "###",
         {{132, 133}, {173, 176}}},
        {"at the row's end", std::string(63, '.') + "#", {{163, 164}}},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        std::vector<std::uint8_t> pixels;
        for (const char c : row.mask)
            pixels.push_back(c == '#' ? 255 : 0);
        Coverage read(5);
        appendMaskRow(pixels.data(), int(pixels.size()), 100, read);
        read.endRow();
        CHECK_EQ(rowOf(read, 5), row.runs);
    }
}

// The rule the rasteriser keeps: a pixel belongs to the circle inscribed in a square when its
// centre lies inside the circle.
bool insideCircle(const DeviceSquare &box, double inset, int x, int y)
{
    const double radius = box.side / 2 - inset;
    const double dx = x + 0.5 - (box.left + box.side / 2);
    const double dy = y + 0.5 - (box.top + box.side / 2);
    return radius > 0 && dx * dx + dy * dy < radius * radius;
}

// Every pixel of the coverage, and no other, passes `inside`.
template <class Inside>
void checkCoverage(const Coverage &covered, const DeviceSquare &box, Inside inside)
{
    constexpr int kMargin = 3;
    const int left = int(std::floor(box.left)) - kMargin;
    const int right = int(std::ceil(box.left + box.side)) + kMargin;
    const int top = int(std::floor(box.top)) - kMargin;
    const int bottom = int(std::ceil(box.top + box.side)) + kMargin;
    for (int y = top; y < bottom; ++y) {
        std::vector<bool> row(std::size_t(right - left), false);
        for (const CoveredRun &run : covered.row(y)) {
            if (run.left >= run.right || run.left < left || run.right > right) {
                check::fail(__FILE__, __LINE__, "a run out of place in row " + std::to_string(y));
                continue;
            }
            for (int x = run.left; x < run.right; ++x)
                row[std::size_t(x - left)] = true;
        }
        for (int x = left; x < right; ++x) {
            if (row[std::size_t(x - left)] != inside(x, y))
                check::fail(__FILE__, __LINE__,
                            "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                (row[std::size_t(x - left)] ? "covered" : "not covered"));
        }
    }
}

void circlesCoverThePixelsWhoseCentresTheyHold()
{
    // A circle of four pixels across, by hand: rows of 2, 4, 4 and 2 pixels.
    const Coverage small = circleCoverage({10, 20, 4});
    CHECK_EQ(small.top(), 20);
    CHECK_EQ(small.bottom(), 24);
    CHECK_EQ(rowOf(small, 20), (std::vector<CoveredRun>{{11, 13}}));
    CHECK_EQ(rowOf(small, 21), (std::vector<CoveredRun>{{10, 14}}));
    CHECK_EQ(rowOf(small, 22), (std::vector<CoveredRun>{{10, 14}}));
    CHECK_EQ(rowOf(small, 23), (std::vector<CoveredRun>{{11, 13}}));
    CHECK(rowOf(small, 24).empty());

    // Any size and place, whole pixels or not, as at device pixel ratios 1, 1.5 and 2.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-20, 20);
    std::uniform_real_distribution<double> size(0.5, 60);
    const DeviceSquare fixed[] = {{128, 168, 400}, {192, 252, 600}, {256, 336, 800}, {0, 0, 1}};
    std::vector<DeviceSquare> boxes(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 40; ++i)
        boxes.push_back({place(random), place(random), size(random)});
    for (const DeviceSquare &box : boxes) {
        const check::Row named("circle at (" + std::to_string(box.left) + ", " +
                               std::to_string(box.top) + "), " + std::to_string(box.side) +
                               " across");
        checkCoverage(circleCoverage(box), box,
                      [&](int x, int y) { return insideCircle(box, 0, x, y); });
        for (const double width : {1.0, 1.5, 2.0}) {
            const check::Row ring("outline " + std::to_string(width) + " wide");
            checkCoverage(ringCoverage(box, width), box, [&](int x, int y) {
                return insideCircle(box, 0, x, y) && !insideCircle(box, width, x, y);
            });
        }
    }
}

// Two layers that overlap, one with a gap, rows where only one reaches, and a row where none
// does: cut where any layer begins or ends, each run tagged with the layers over it.
void layersSweptIntoRunsOfOneCover()
{
    const Coverage a = coverage(10, {{{0, 10}}, {{0, 4}, {6, 10}}, {{2, 3}}, {}});
    const Coverage b = coverage(11, {{{5, 15}}, {{3, 8}}, {}, {{20, 21}}});
    const CoverRuns::Layer layers[] = {{&a, 0b01}, {&b, 0b10}};
    const CoverRuns runs(layers);
    using Found = std::vector<std::pair<std::pair<int, int>, CoverRuns::Cover>>;
    const auto covered = [&](int y) {
        Found found;
        for (const CoverRuns::Run &run : runs.runs().row(y))
            found.push_back({{run.left, run.right}, runs.covers()[run.cover]});
        return found;
    };
    CHECK_EQ(runs.runs().top(), 10);
    CHECK_EQ(runs.runs().bottom(), 15);
    CHECK_EQ(covered(10), (Found{{{0, 10}, 0b01}}));
    CHECK_EQ(covered(11),
             (Found{{{0, 4}, 0b01}, {{5, 6}, 0b10}, {{6, 10}, 0b11}, {{10, 15}, 0b10}}));
    CHECK_EQ(covered(12), (Found{{{2, 3}, 0b01}, {{3, 8}, 0b10}}));
    CHECK_EQ(covered(13), Found{});
    CHECK_EQ(covered(14), (Found{{{20, 21}, 0b10}}));
    // Every set of layers once.
    CHECK_EQ(runs.covers(), (std::vector<CoverRuns::Cover>{0b01, 0b10, 0b11}));
    // From the first column and row any run takes to the last.
    const PixelRect bounds = runs.bounds();
    CHECK_EQ((std::vector{bounds.x, bounds.y, bounds.width, bounds.height}),
             (std::vector{0, 10, 21, 5}));
    // Layers that cover nothing have no runs to hold.
    const Coverage none = coverage(3, {{}, {}});
    const CoverRuns::Layer empty[] = {{&none, 0b01}};
    const CoverRuns nothing(empty);
    CHECK_EQ(nothing.bounds().width * nothing.bounds().height, 0);
}

// Runs and the background between them are filled in the colours given, within the rectangle
// asked for and nowhere else, wherever the surface begins.
void runsFilledWithinTheRectangle()
{
    const Coverage a = coverage(0, {{{2, 6}}, {{0, 8}}});
    const Coverage b = coverage(0, {{{4, 8}}, {}});
    const CoverRuns::Layer layers[] = {{&a, 1}, {&b, 2}};
    CoverRuns runs(layers);
    runs.colorCovers([](CoverRuns::Cover cover) { return CoverRuns::Pixel(0x100 * cover); });

    constexpr CoverRuns::Pixel kUntouched = 0xDEAD;
    constexpr CoverRuns::Pixel kBack = 0x1;
    // A surface of 10 x 3 pixels whose first pixel is device pixel (-1, -1).
    std::vector<CoverRuns::Pixel> pixels(30, kUntouched);
    const CoverRuns::Surface surface{pixels.data(), 10, -1, -1};
    runs.fill(surface, {1, 0, 6, 2}, kBack);
    const auto row = [&](int y) {
        const auto start = pixels.begin() + std::ptrdiff_t{10} * (y + 1);
        return std::vector<CoverRuns::Pixel>(start, start + 10);
    };
    const CoverRuns::Pixel u = kUntouched;
    CHECK_EQ(row(-1), (std::vector<CoverRuns::Pixel>(10, u)));
    CHECK_EQ(row(0),
             (std::vector<CoverRuns::Pixel>{u, u, kBack, 0x100, 0x100, 0x300, 0x300, 0x200, u, u}));
    CHECK_EQ(row(1),
             (std::vector<CoverRuns::Pixel>{u, u, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, u, u}));
}

// Each shape's fill and outline are layers of their own, coloured with that shape's fill and
// outline; a shape without an outline has only its fill, whatever its outline's colour.
void shapesMadeIntoLayers()
{
    std::vector<ShapeCoverage> shapes(2);
    shapes[0].fill = coverage(0, {{{0, 6}}, {{0, 6}}});
    shapes[0].outline = coverage(0, {{{0, 1}, {5, 6}}});
    shapes[1].fill = coverage(0, {{{4, 10}}, {}});
    CoverRuns runs = shapeRuns(shapes);
    constexpr CoverRuns::Pixel kBack = 0x1;
    const CoverRuns::Pixel fills[] = {0x10, 0x100};
    const CoverRuns::Pixel outlines[] = {0x1000, 0x10000};
    colorShapeCovers(runs, kBack, fills, outlines);

    std::vector<CoverRuns::Pixel> pixels(24, 0);
    runs.fill({pixels.data(), 12}, {0, 0, 12, 2}, kBack);
    const auto row = [&](int y) {
        const auto start = pixels.begin() + std::ptrdiff_t{12} * y;
        return std::vector<CoverRuns::Pixel>(start, start + 12);
    };
    CHECK_EQ(row(0), (std::vector<CoverRuns::Pixel>{0x1011, 0x11, 0x11, 0x11, 0x111, 0x1111, 0x101,
                                                    0x101, 0x101, 0x101, kBack, kBack}));
    CHECK_EQ(row(1), (std::vector<CoverRuns::Pixel>{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, kBack,
                                                    kBack, kBack, kBack, kBack, kBack}));
}

// A form takes shapes while the runs can tell each one's fill and outline from every other's.
void shapesAsManyAsTheRunsTellApart()
{
    checkRoomForShape(0);
    checkRoomForShape(kMaxShapes - 1);
    CHECK_THROWS(std::length_error, checkRoomForShape(kMaxShapes));
    // The last shape the form takes has a fill and an outline of its own.
    std::vector<ShapeCoverage> shapes(kMaxShapes);
    shapes.back().fill = coverage(0, {{{0, 2}}});
    shapes.back().outline = coverage(0, {{{1, 2}}});
    std::vector<CoverRuns::Pixel> fills(kMaxShapes, 0);
    std::vector<CoverRuns::Pixel> outlines(kMaxShapes, 0);
    fills.back() = 0x10;
    outlines.back() = 0x100;
    CoverRuns runs = shapeRuns(shapes);
    colorShapeCovers(runs, 0x1, fills, outlines);
    std::vector<CoverRuns::Pixel> pixels(2);
    runs.fill({pixels.data(), 2}, {0, 0, 2, 1}, 0x1);
    CHECK_EQ(pixels, (std::vector<CoverRuns::Pixel>{0x11, 0x111}));
}

// Three discs laid out as the mixer's are, small, merged over a background: every pixel is the
// background ORed with the fill of each disc whose circle holds it, and with each outline it
// lies on.
void discsMergedByOrPixelForPixel()
{
    const DeviceSquare discs[] = {{32.5, 2, 60}, {48, 42, 60}, {17, 42.25, 60}};
    const CoverRuns::Pixel fills[] = {0x0000FF, 0x00E500, 0x7F0000};
    const CoverRuns::Pixel outline = 0x404040;
    constexpr CoverRuns::Pixel kBack = 0x010101;
    std::vector<ShapeCoverage> shapes;
    for (const DeviceSquare &disc : discs)
        shapes.push_back({circleCoverage(disc), ringCoverage(disc, 1)});
    CoverRuns runs = shapeRuns(shapes);
    const CoverRuns::Pixel outlines[] = {outline, outline, outline};
    colorShapeCovers(runs, kBack, fills, outlines);
    constexpr int kSide = 110;
    std::vector<CoverRuns::Pixel> pixels(std::size_t{kSide} * kSide);
    runs.fill({pixels.data(), kSide}, {0, 0, kSide, kSide}, kBack);
    int wrong = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            CoverRuns::Pixel expected = kBack;
            for (std::size_t i = 0; i < 3; ++i) {
                if (insideCircle(discs[i], 0, x, y))
                    expected |= fills[i] | (insideCircle(discs[i], 1, x, y) ? 0 : outline);
            }
            const CoverRuns::Pixel seen = pixels[std::size_t(y) * kSide + std::size_t(x)];
            if (seen != expected && wrong++ < 5)
                check::fail(__FILE__, __LINE__,
                            "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                check::shown(seen) + ", not " + check::shown(expected));
        }
    }
}

} // namespace

int main()
{
    return check::runAll({
        {"mask rows to runs", maskRowsToRuns},
        {"circles cover the pixels whose centres they hold",
         circlesCoverThePixelsWhoseCentresTheyHold},
        {"layers swept into runs of one cover", layersSweptIntoRunsOfOneCover},
        {"runs filled within the rectangle", runsFilledWithinTheRectangle},
        {"shapes made into layers", shapesMadeIntoLayers},
        {"shapes as many as the runs tell apart", shapesAsManyAsTheRunsTellApart},
        {"discs merged by OR, pixel for pixel", discsMergedByOrPixelForPixel},
    });
}
