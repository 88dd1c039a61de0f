// SPDX-License-Identifier: MIT
#pragma once

#include "dom.h"
#include "form_layout.h"
#include "page_scale.h"

#include <functional>

namespace platform::web {

// The form shown whole in the page's view. Where the view is smaller than the form (a phone in
// either orientation, a split screen, a small frame), the form is scaled down to fit by a CSS
// transform (page_scale.h): it moves the bars, captions and picture alike, so the captions keep
// the fit their fonts were measured for, and it leaves the page's own zoom and the learner's
// pinch as they are. It follows the view as it turns or is resized, and the device pixel ratio
// as the zoom or the screen changes; the picture is drawn at the device scale it tells.
class FormFit {
public:
    using Changed = std::function<void(double deviceScale)>;

    // Fits `form`, whose client area is `size` CSS pixels, to the view at once: it puts the
    // form in a place of its own, the size of the view.
    FormFit(const val &form, PixelSize size);
    FormFit(const FormFit &) = delete;
    FormFit &operator=(const FormFit &) = delete;

    // Device pixels a CSS pixel of the form, as it is shown now.
    double deviceScale() const { return m_deviceScale; }
    // Called with the device scale each time it changes.
    void onChange(Changed changed) { m_changed = std::move(changed); }

private:
    void fit();
    void watchResolution();

    val m_form;
    val m_view;
    PixelSize m_size;
    FormShown m_shown;
    double m_deviceScale = 1;
    Changed m_changed;
    val m_fitAgain = val::undefined();
    val m_resolutionChanged = val::undefined();
};

} // namespace platform::web
