// SPDX-License-Identifier: MIT
#pragma once

#include "twips.h"

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform::web {

// The few things the toolkit does to the page's elements, in C++ terms.

using emscripten::val;

val document();
// A new element of this tag, appended to `parent`, with a class for the page's style sheet.
val appendElement(const val &parent, std::string_view tag, std::string_view className);
void setAttribute(const val &element, std::string_view name, std::string_view value);
void setStyle(const val &element, std::string_view property, std::string_view value);
// Sets a length in CSS pixels.
void setLength(const val &element, std::string_view property, double pixels);
// Puts an element at `box`, in CSS pixels of its parent.
void place(const val &element, const PixelRect &box);
// The number a text such as "13px" starts with, as CSS writes it; NaN if none.
double parseNumber(const std::string &text);

// Whether the listener may cancel the event's default action (the page's scrolling, say).
enum class Cancel { No, Yes };

// A JavaScript function that calls `handler` with its first argument. It lasts as long as the
// page, as everything the toolkit builds does.
val callback(std::function<void(val)> handler);
// Calls `handler` with every event of `type` that reaches `target`.
void listen(const val &target, const char *type, std::function<void(val)> handler,
            Cancel cancel = Cancel::No);

} // namespace platform::web
