// SPDX-License-Identifier: MIT
// A form whose code looks up a control the form does not have, as a program with a mistake in
// its window description would: the page must say in one sentence that the window could not
// open, rather than stop with an error only a developer's console shows.
#include "toolkit.h"

namespace {

class FailingCode final : public toolkit::FormCode {
public:
    explicit FailingCode(toolkit::Controls &controls) : m_controls(controls) {}

    void Form_Load() { m_controls.label("Label9").setCaption("never shown"); }

private:
    toolkit::Controls &m_controls;
};

constexpr toolkit::ControlDescription kControls[] = {
    {"VScroll1", {600, 240, 495, 1215}, toolkit::ScrollBarProperties{.min = 10, .max = 0}, 0},
};

constexpr toolkit::FormDescription kForm{
    .name = "Form1",
    .caption = "Failing Form",
    .clientWidth = 3000,
    .clientHeight = 3000,
    .load = &toolkit::dispatch<&FailingCode::Form_Load>,
    .controls = kControls,
};

} // namespace

int main()
{
    return toolkit::run({kForm, &toolkit::createCode<FailingCode>});
}
