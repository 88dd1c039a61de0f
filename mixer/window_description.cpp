// SPDX-License-Identifier: MIT
#include "window_description.h"

#include "mixer_window.h"

namespace mixer {
namespace {

using platform::ColorValue;
using platform::ControlDescription;
using platform::dispatch;
using platform::LabelProperties;
using platform::ScrollBarProperties;
using platform::ShapeProperties;

// Each slider's top end is 10 and its bottom end is 0. It starts at 10, the top, which matches the
// 10 in each label's first caption.
constexpr ScrollBarProperties kLevelSlider{.min = 10, .max = 0, .value = 10};
constexpr ColorValue kBlack{0x00000000};
// This is the system flag with index 14, so the label text takes the desktop's HighlightText
// colour when it is drawn and follows its theme.
constexpr ColorValue kHighlightText{0x8000000E};

// Only the fill is set here. The defaults make each disc a solid circle drawn in MergePen mode,
// with a one-pixel outline in the window-text colour.
constexpr ShapeProperties disc(ColorValue fill)
{
    return {.fillColor = fill};
}

constexpr LabelProperties caption(std::string_view text)
{
    return {.caption = text, .backColor = kBlack, .foreColor = kHighlightText};
}

// Each scroll bar is named for a screen reader by its channel.
constexpr ControlDescription kControls[] = {
    {"VScroll3",
     {2280, 240, 495, 1215},
     kLevelSlider,
     5,
     &dispatch<&MixerWindow::VScroll3_Change>,
     "Blue"},
    {"VScroll2",
     {1440, 240, 495, 1215},
     kLevelSlider,
     2,
     &dispatch<&MixerWindow::VScroll2_Change>,
     "Green"},
    {"VScroll1",
     {600, 240, 495, 1215},
     kLevelSlider,
     0,
     &dispatch<&MixerWindow::VScroll1_Change>,
     "Red"},
    {"Shape3", {1920, 2520, 6000, 6000}, disc(ColorValue{0x00FF0000}), {}, nullptr},
    {"Shape2", {4800, 2520, 6000, 6000}, disc(ColorValue{0x0000FF00}), {}, nullptr},
    {"Shape1", {3240, 120, 6000, 6000}, disc(ColorValue{0x000000FF}), {}, nullptr},
    {"Label3", {2280, 1560, 975, 735}, caption("Blue:10"), 4, nullptr},
    {"Label2", {1440, 1560, 855, 735}, caption("Green:10"), 3, nullptr},
    {"Label1", {600, 1560, 735, 855}, caption("Red:10"), 1, nullptr},
};

// At 96 DPI, the 11880 by 8595 twips are 792 by 573 pixels.
constexpr platform::FormDescription kForm1{
    .name = "Form1",
    .caption = "Additive Color Mixing",
    .backColor = kBlack,
    .clientWidth = 11880,
    .clientHeight = 8595,
    .load = &dispatch<&MixerWindow::Form_Load>,
    .controls = kControls,
};

} // namespace

// The reference stays valid for the whole program, because kForm1 is a namespace-scope constant.
const platform::FormDescription &form1Description()
{
    return kForm1;
}

} // namespace mixer
