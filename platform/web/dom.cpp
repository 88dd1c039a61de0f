// SPDX-License-Identifier: MIT
#include "dom.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <vector>

// A bound C++ function must be called with exactly its own arguments, and the browser passes
// listeners more than one (a resize observer passes itself): the function takes the first.
EM_JS(emscripten::EM_VAL, newCallback, (int index),
      { return Emval.toHandle(function(first) { Module["dispatchCallback"](index, first); }); });

namespace toolkit::web {
namespace {

// Every callback the page holds, by the index its JavaScript function passes back.
std::vector<std::function<void(val)>> &callbacks()
{
    static std::vector<std::function<void(val)>> handlers;
    return handlers;
}

void dispatchCallback(int index, val argument)
{
    callbacks()[std::size_t(index)](std::move(argument));
}

} // namespace

val document()
{
    return val::global("document");
}

val appendElement(const val &parent, std::string_view tag, std::string_view className)
{
    val element = document().call<val>("createElement", std::string(tag));
    if (!className.empty())
        element.set("className", std::string(className));
    parent.call<void>("appendChild", element);
    return element;
}

void setAttribute(const val &element, std::string_view name, std::string_view value)
{
    element.call<void>("setAttribute", std::string(name), std::string(value));
}

void setStyle(const val &element, std::string_view property, std::string_view value)
{
    element["style"].call<void>("setProperty", std::string(property), std::string(value));
}

// Formatted by the browser, which writes the shortest text that reads back as the same number.
std::string cssPixels(double pixels)
{
    return val(pixels).call<std::string>("toString") + "px";
}

double parseNumber(const std::string &text)
{
    return val::global("parseFloat")(text).as<double>();
}

val callback(std::function<void(val)> handler)
{
    callbacks().push_back(std::move(handler));
    return val::take_ownership(newCallback(int(callbacks().size() - 1)));
}

void listen(const val &target, const char *type, std::function<void(val)> handler, Cancel cancel)
{
    val options = val::object();
    options.set("passive", cancel == Cancel::No);
    target.call<void>("addEventListener", std::string(type), callback(std::move(handler)), options);
}

} // namespace toolkit::web

EMSCRIPTEN_BINDINGS(toolkit_web_dom)
{
    emscripten::function("dispatchCallback", &toolkit::web::dispatchCallback);
}
