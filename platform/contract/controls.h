// SPDX-License-Identifier: MIT
#pragma once

#include "color_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a form's code sees of its controls: the properties it reads and sets, in plain types.
// Each toolkit's own controls behind them live in its implementation (platform/qt, win32, web).

class VScrollBar {
public:
    virtual std::int16_t Value() const = 0;

protected:
    ~VScrollBar() = default;
};

class Label {
public:
    virtual std::string Caption() const = 0;
    virtual void setCaption(std::string_view caption) = 0;

protected:
    ~Label() = default;
};

class Shape {
public:
    virtual ColorValue FillColor() const = 0;
    virtual void setFillColor(ColorValue color) = 0;

protected:
    ~Shape() = default;
};

// A form's controls, found by the names the window description gives them.
class Controls {
public:
    virtual VScrollBar &scrollBar(std::string_view name) = 0;
    virtual Label &label(std::string_view name) = 0;
    virtual Shape &shape(std::string_view name) = 0;

protected:
    ~Controls() = default;
};

// Words for what a form's shapes show together, for people who cannot see them.
struct ShapesDescription {
    std::string name;
    std::string text;
};

// Words for what a control's value does, for people who cannot see it: what its value means
// now, read with the value and whenever it changes, and what the control leaves as it is.
struct ControlWords {
    std::string value;
    std::string description;
};

// The code behind a form: its variables and event handlers.
class FormCode {
public:
    virtual ~FormCode() = default;

    // The toolkit asks again whenever a shape changes. Empty: the shapes are only decoration.
    virtual std::optional<ShapesDescription> describeShapes() const { return std::nullopt; }
    // The toolkit asks whenever a screen reader reads the control. Empty: its own words.
    virtual std::optional<ControlWords> describeControl(std::string_view /*name*/) const
    {
        return std::nullopt;
    }
    // Every caption the code may give a label, so that the toolkit sizes the captions once for
    // all of them. Empty: the label shows only the captions it is given.
    virtual std::vector<std::string> captionsOf(std::string_view /*label*/) const { return {}; }
};

} // namespace platform
