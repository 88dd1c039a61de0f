// SPDX-License-Identifier: MIT
#include "dom.h"
#include "form_page.h"
#include "toolkit.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace platform {
namespace {

// Where the page puts the window: its element "window", or the page's body.
web::val windowPlace()
{
    auto place = web::document().call<web::val>("getElementById", std::string("window"));
    return place.isNull() ? web::document()["body"] : place;
}

// In place of a window that could not be built, one sentence says so.
void showFailure(const FormModule &startup, const std::exception &error)
{
    web::val place = windowPlace();
    place.call<void>("replaceChildren");
    web::val sentence = web::appendElement(place, "p", "failure");
    web::setAttribute(sentence, "role", "alert");
    sentence.set("textContent", std::string(startup.description.caption) +
                                    " could not open its window: " + error.what() + ".");
}

} // namespace

// A page cannot wait for its window to close: the browser runs the event loop and the page
// keeps the form for as long as it is open. So run() returns once the form is built and shown.
int run(const FormModule &startup)
{
    static std::unique_ptr<web::FormPage> form;
    try {
        form = std::make_unique<web::FormPage>(startup, windowPlace());
    } catch (const std::exception &error) {
        showFailure(startup, error);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace platform
