// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"
#include "controls.h"
#include "system_colors.h"
#include "twips.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace platform {

using EventHandler = void (*)(FormCode &);

template <class Member> struct HandlerTraits;
template <class Code> struct HandlerTraits<void (Code::*)()> {
    using CodeType = Code;
};

// Binds an event to a member handler of the form's code: `dispatch<&Code::Handler>`. The toolkit
// only ever passes the code object that the same form module created, so the cast is exact.
template <auto Handler> void dispatch(FormCode &code)
{
    using Code = typename HandlerTraits<decltype(Handler)>::CodeType;
    (static_cast<Code &>(code).*Handler)();
}

struct ScrollBarProperties {
    std::int16_t min = 0; // the value at the top end; may be greater than max
    std::int16_t max = 0; // the value at the bottom end
    std::int16_t value = 0;
};

struct LabelProperties {
    std::string_view caption;
    ColorValue backColor;
    ColorValue foreColor;
};

// The codes are those the description format uses; these are the ones the toolkit draws.
enum class ShapeKind { Circle = 3 };
enum class FillStyle { Solid = 0 };
enum class DrawMode { MergePen = 15 };

struct ShapeProperties {
    ShapeKind shape = ShapeKind::Circle;
    ColorValue fillColor;
    FillStyle fillStyle = FillStyle::Solid;
    DrawMode drawMode = DrawMode::MergePen;
    // The outline every shape has unless told otherwise: solid, one pixel wide, in the window-text
    // colour, merged in the same draw mode as the fill.
    ColorValue borderColor = colorValueOf(SystemColor::WindowText);
    int borderWidth = 1; // pixels
};

using ControlProperties = std::variant<ScrollBarProperties, LabelProperties, ShapeProperties>;

struct ControlDescription {
    std::string_view name;
    TwipRect bounds;
    ControlProperties properties;
    std::optional<int> tabIndex; // empty: the control never takes focus
    EventHandler change = nullptr;
    std::string_view accessibleName = {}; // what a screen reader calls the control
};

struct FormDescription {
    std::string_view name;
    std::string_view caption;
    ColorValue backColor;
    int clientWidth = 0; // twips
    int clientHeight = 0;
    EventHandler load = nullptr;
    std::span<const ControlDescription> controls;
};

} // namespace platform
