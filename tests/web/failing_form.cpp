// SPDX-License-Identifier: MIT
// A form whose code looks up a control the form does not have, as a program with a mistake in
// its window description would: the page must say in one sentence that the window could not
// open, rather than stop with an error only a developer's console shows.
#include "toolkit.h"

namespace {

class FailingCode final : public platform::FormCode {
public:
    explicit FailingCode(platform::Controls &controls) : m_controls(controls) {}

    void Form_Load() { m_controls.label("Label9").setCaption("never shown"); }

private:
    platform::Controls &m_controls;
};

constexpr platform::ControlDescription kControls[] = {
    {"VScroll1", {600, 240, 495, 1215}, platform::ScrollBarProperties{.min = 10, .max = 0}, 0},
};

constexpr platform::FormDescription kForm{
    .name = "Form1",
    .caption = "Failing Form",
    .clientWidth = 3000,
    .clientHeight = 3000,
    .load = &platform::dispatch<&FailingCode::Form_Load>,
    .controls = kControls,
};

} // namespace

int main()
{
    return platform::run({kForm, &platform::createCode<FailingCode>});
}
