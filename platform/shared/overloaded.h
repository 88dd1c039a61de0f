// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Visits a variant with one lambda per alternative: std::visit(Overloaded{...}, control).
template <class... Visitors> struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

} // namespace platform
