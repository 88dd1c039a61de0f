// SPDX-License-Identifier: MIT
#pragma once

// A form's controls by name, each as its toolkit's own class: the lookup behind a form's
// scrollBar(), label() and shape(), and its one answer to a name the form does not have.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

template <class... Kinds> class NamedControls {
public:
    using Control = std::variant<Kinds *...>;

    void add(std::string_view name, Control control) { m_controls.emplace(name, control); }

    // Throws std::out_of_range for a name the form does not have.
    const Control &at(std::string_view name) const
    {
        const auto found = m_controls.find(name);
        if (found == m_controls.end())
            throw std::out_of_range("no control named " + std::string(name));
        return found->second;
    }

    // The named control if it is of this kind, or null.
    template <class Kind> Kind *getIf(std::string_view name) const
    {
        Kind *const *control = std::get_if<Kind *>(&at(name));
        return control ? *control : nullptr;
    }

    // The named control, which must be of this kind (std::bad_variant_access if not).
    template <class Kind> Kind &get(std::string_view name) const
    {
        return *std::get<Kind *>(at(name));
    }

private:
    std::map<std::string, Control, std::less<>> m_controls;
};

} // namespace platform
