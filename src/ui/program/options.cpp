/*
 * Keeps one shared set of toolkit options, defaults until set; the getter's reference shows later
 * changes.
 */
#include "ui/options.h"

namespace kestrel {
namespace {

ToolkitOptions& options() {
    static ToolkitOptions chosen;
    return chosen;
}

}  // namespace

const ToolkitOptions& ui_options() {
    return options();
}

void ui_set_options(const ToolkitOptions& chosen) {
    options() = chosen;
}

}  // namespace kestrel
