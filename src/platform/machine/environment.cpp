/*
 * Keeps up to 16 named texts in the shared block, where one program can leave them for the next.
 */
#include <algorithm>

#include "platform/machine/internal/core.h"
#include "platform/machine/program.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr std::size_t kLongestName = 32;
constexpr std::size_t kLongestValue = 256;

struct Variable {
    machine_detail::SharedText<kLongestName> name;  // empty: a free place
    machine_detail::SharedText<kLongestValue> value;
};

struct Environment {
    static constexpr std::string_view kSharedName = "environment";
    std::array<Variable, 16> variables;
};

// Names must match exactly, case included. An empty name finds the first free place.
Variable* find_variable(std::string_view name) {
    auto& variables = machine_shared<Environment>().variables;
    const auto found = std::ranges::find(variables, name, [](const Variable& v) { return v.name.view(); });
    return found != variables.end() ? &*found : nullptr;
}

}  // namespace

std::optional<std::string> machine_getenv(std::string_view name) {
    const Variable* variable = name.empty() ? nullptr : find_variable(name);
    if (variable == nullptr) return std::nullopt;
    return std::string(variable->value.view());
}

bool machine_setenv(std::string_view name, std::string_view value) {
    // Overlong text is refused here, because SharedText would silently cut it.
    if (name.empty() || name.size() > kLongestName || value.size() > kLongestValue) return false;
    Variable* variable = find_variable(name);
    if (variable == nullptr) variable = find_variable("");
    // The table is full and the name is not in it, so removing it counts as done while setting it
    // fails.
    if (variable == nullptr) return value.empty();
    // An empty value clears the name too, which frees the place.
    variable->name.assign(value.empty() ? "" : name);
    variable->value.assign(value);
    return true;
}

}  // namespace kestrel
