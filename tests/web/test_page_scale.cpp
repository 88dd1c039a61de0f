// SPDX-License-Identifier: MIT
// How large the browser program shows its form, without a browser: fitted to the views of
// phones and tablets in either orientation, a split screen and a small frame, kept at its own
// size where there is room and under the learner's zoom; and the device pixels its picture is
// drawn in at device pixel ratios from 1 to 3, fitted or not, each covering exactly its share.

#include "check.h"
#include "page_scale.h"

#include <cmath>

namespace {

using platform::PixelSize;
using namespace platform::web;

constexpr PixelSize kForm{792, 573};

void formFittedToTheView()
{
    struct Row {
        const char *name;
        PageView view;
        double scale;
        bool beyondView;
    };
    const Row rows[] = {
        {"a desktop window with room to spare", {1000, 657, 1}, 1, false},
        {"a view exactly the form's size", {792, 573, 1}, 1, false},
        {"a phone upright, by its width", {390, 844, 1}, 390.0 / 792, false},
        {"a phone on its side, by its height", {844, 390, 1}, 390.0 / 573, false},
        {"a small tablet upright", {600, 960, 1}, 600.0 / 792, false},
        {"a split screen", {560, 657, 1}, 560.0 / 792, false},
        {"a frame a little shorter than the form", {820, 560, 1}, 560.0 / 573, false},
        {"200 % with room at 100 %: its own size, the page scrolls", {500, 400, 2}, 1, true},
        {"200 % in a small window: fitted at 100 %, twice over",
         {350, 178.5, 2},
         357.0 / 573,
         true},
        {"50 % in a narrow window: fitted at 100 %, halved", {1400, 1200, 0.5}, 700.0 / 792, false},
        {"a hidden frame, with no view", {0, 0, 1}, 1, false},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        const FormShown shown = fitForm(kForm, row.view);
        CHECK_NEAR(shown.scale, row.scale, 1e-12);
        CHECK_EQ(shown.beyondView, row.beyondView);
    }
}

void canvasInTheDevicesPixels()
{
    struct Row {
        const char *name;
        double scale;
        PixelSize pixels;
    };
    const Row rows[] = {
        {"1", 1, {792, 573}},
        {"1.25, a row of pixels cut short", 1.25, {990, 716}},
        {"1.5", 1.5, {1188, 860}},
        {"2", 2, {1584, 1146}},
        {"2.625", 2.625, {2079, 1504}},
        {"3", 3, {2376, 1719}},
        {"a phone upright at 3", 390.0 / 792 * 3, {1170, 846}},
        {"a phone on its side at 3", 390.0 / 573 * 3, {1617, 1170}},
    };
    for (const Row &row : rows) {
        const check::Row named(row.name);
        const DeviceCanvas canvas = deviceCanvas(kForm, row.scale);
        CHECK_EQ(canvas.pixels, row.pixels);
        // Each device pixel covers exactly its share of the CSS size, which is the form's to
        // less than a device pixel.
        CHECK_NEAR(canvas.cssWidth * row.scale, row.pixels.width, 1e-9);
        CHECK_NEAR(canvas.cssHeight * row.scale, row.pixels.height, 1e-9);
        CHECK(std::abs(canvas.cssWidth - kForm.width) * row.scale <= 0.5 + 1e-9);
        CHECK(std::abs(canvas.cssHeight - kForm.height) * row.scale <= 0.5 + 1e-9);
    }
}

} // namespace

int main()
{
    return check::runAll({
        {"the form fitted to the view", formFittedToTheView},
        {"the canvas in the device's pixels", canvasInTheDevicesPixels},
    });
}
