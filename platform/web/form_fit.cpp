// SPDX-License-Identifier: MIT
#include "form_fit.h"

#include "wheel_turn.h"

#include <emscripten/emscripten.h>

// The page's view, in `view`: its width and height in CSS pixels, without the page's own scroll
// bars; the window's outer width in screen pixels over that width, 0 in a frame, whose view is
// the frame's, or -1 while the window's size has not yet reached a new page; and the device
// pixel ratio. The view is the root element's, which a phone keeps at the screen's width even
// where the page is wider, and a pinch leaves alone.
EM_JS(void, readView, (double *view), {
    var root = document.documentElement;
    var ratio = 0;
    if (window.top == window && root.clientWidth > 0)
        ratio = outerWidth > 0 ? outerWidth / root.clientWidth : -1;
    HEAPF64[view >> 3] = root.clientWidth;
    HEAPF64[(view >> 3) + 1] = root.clientHeight;
    HEAPF64[(view >> 3) + 2] = ratio;
    HEAPF64[(view >> 3) + 3] = devicePixelRatio;
});
// The form's transform, in the browser's own writing of the number, so that the scale the page
// applies is the one the picture is planned at; none at all where the form keeps its size.
EM_JS(void, setFormScale, (emscripten::EM_VAL form, double scale),
      { Emval.toValue(form).style.transform = scale == 1 ? "" : "scale(" + scale + ")"; });
// A query that stops matching once the device pixel ratio is no longer what it is now.
EM_JS(emscripten::EM_VAL, resolutionQuery, (),
      { return Emval.toHandle(matchMedia("(resolution: " + devicePixelRatio + "dppx)")); });

namespace platform::web {

FormFit::FormFit(const val &form, PixelSize size)
    : m_form(form)
    , m_view(appendElement(form["parentNode"], "div", "form-view"))
    , m_size(size)
{
    m_view.call<void>("appendChild", m_form);
    m_fitAgain = callback([this](const val &) { fit(); });
    fit();
    listen(val::global("window"), "resize", [this](const val &) { fit(); });
    m_resolutionChanged = callback([this](const val &) {
        fit();
        watchResolution();
    });
    watchResolution();
}

// Where the form fits the view, the view clips it: a phone turned upright then finds the form
// it showed on its side no wider than itself, and does not zoom the page out to show it whole
// before the form is fitted anew.
void FormFit::fit()
{
    double view[4] = {};
    readView(view);
    // Until then the zoom is taken as 1, and the form fitted again before each frame.
    if (view[2] < 0)
        val::global("requestAnimationFrame")(m_fitAgain);
    const FormShown shown = fitForm(m_size, {view[0], view[1], zoomLevelNear(view[2])});
    if (shown.scale != m_shown.scale)
        setFormScale(m_form.as_handle(), shown.scale);
    if (shown.beyondView != m_shown.beyondView)
        m_view["classList"].call<void>("toggle", std::string("beyond"), shown.beyondView);
    m_shown = shown;
    const double deviceScale = shown.scale * view[3];
    if (deviceScale == m_deviceScale)
        return;
    m_deviceScale = deviceScale;
    if (m_changed)
        m_changed(deviceScale);
}

// Each query tells of one change: the next is watched with a query for the new ratio.
void FormFit::watchResolution()
{
    val once = val::object();
    once.set("once", true);
    val::take_ownership(resolutionQuery())
        .call<void>("addEventListener", std::string("change"), m_resolutionChanged, once);
}

} // namespace platform::web
