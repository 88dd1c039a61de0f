// SPDX-License-Identifier: MIT
#include "dom.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <vector>

// A bound C++ function must be called with exactly its own arguments, and the browser passes
// listeners more than one (a resize observer passes itself): the function takes the first.
EM_JS(emscripten::EM_VAL, newCallback, (int index),
      { return Emval.toHandle(function(first) { Module["dispatchCallback"](index, first); }); });

// What the toolkit does most to the page, as it builds the window: one call each, the texts read
// where they lie in the program's memory. Through embind each is several calls, and a copy of
// every text.
EM_JS(emscripten::EM_VAL, appendNewElement,
      (emscripten::EM_VAL parent, const char *tag, int tagLength, const char *className,
       int classLength),
      {
          var element = document.createElement(UTF8ToString(tag, tagLength));
          if (classLength > 0)
              element.className = UTF8ToString(className, classLength);
          Emval.toValue(parent).appendChild(element);
          return Emval.toHandle(element);
      });
EM_JS(void, setElementAttribute,
      (emscripten::EM_VAL element, const char *name, int nameLength, const char *value,
       int valueLength),
      {
          Emval.toValue(element).setAttribute(UTF8ToString(name, nameLength),
                                              UTF8ToString(value, valueLength));
      });
EM_JS(void, setElementStyle,
      (emscripten::EM_VAL element, const char *property, int propertyLength, const char *value,
       int valueLength),
      {
          Emval.toValue(element).style.setProperty(UTF8ToString(property, propertyLength),
                                                   UTF8ToString(value, valueLength));
      });
// In the browser's own writing of the number: the shortest that reads back as the same.
EM_JS(void, setElementPixels,
      (emscripten::EM_VAL element, const char *property, int propertyLength, double pixels), {
          Emval.toValue(element).style.setProperty(UTF8ToString(property, propertyLength),
                                                   pixels + "px");
      });
EM_JS(void, addListener,
      (emscripten::EM_VAL target, const char *type, emscripten::EM_VAL listener, bool passive), {
          Emval.toValue(target).addEventListener(UTF8ToString(type), Emval.toValue(listener),
                                                 {passive : Boolean(passive)});
      });

namespace platform::web {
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
    return val::take_ownership(appendNewElement(parent.as_handle(), tag.data(), int(tag.size()),
                                                className.data(), int(className.size())));
}

void setAttribute(const val &element, std::string_view name, std::string_view value)
{
    setElementAttribute(element.as_handle(), name.data(), int(name.size()), value.data(),
                        int(value.size()));
}

void setStyle(const val &element, std::string_view property, std::string_view value)
{
    setElementStyle(element.as_handle(), property.data(), int(property.size()), value.data(),
                    int(value.size()));
}

void setLength(const val &element, std::string_view property, double pixels)
{
    setElementPixels(element.as_handle(), property.data(), int(property.size()), pixels);
}

void place(const val &element, const PixelRect &box)
{
    setLength(element, "left", box.x);
    setLength(element, "top", box.y);
    setLength(element, "width", box.width);
    setLength(element, "height", box.height);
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
    const val listener = callback(std::move(handler));
    addListener(target.as_handle(), type, listener.as_handle(), cancel == Cancel::No);
}

} // namespace platform::web

EMSCRIPTEN_BINDINGS(platform_web_dom)
{
    emscripten::function("dispatchCallback", &platform::web::dispatchCallback);
}
