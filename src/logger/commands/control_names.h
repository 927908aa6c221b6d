// Controls by name: each of the logger's forms has an enum class that names its controls in the order of its
// table and ends in Count, so that no index is kept in step with the table by hand.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/forms/control.h"

namespace kestrel {

template <typename Control>
constexpr int index_of(Control control) {
    return static_cast<int>(control);
}

// A table of Control::Count controls, each put in its place by its name.
template <typename Control>
std::vector<ControlRecord> log_controls(std::initializer_list<std::pair<Control, ControlRecord>> named) {
    std::vector<ControlRecord> table(static_cast<std::size_t>(index_of(Control::Count)));
    for (const auto& [name, control] : named) table[static_cast<std::size_t>(index_of(name))] = control;
    return table;
}

}  // namespace kestrel
