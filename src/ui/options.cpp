/*
 * Keeps the toolkit's current options: the defaults stand until ui_set_options copies a whole new
 * set over them.
 */
#include "ui/options.h"

#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct OptionsState {
    ToolkitOptions options;
};

OptionsState& state() {
    return machine_local<OptionsState>();
}

}  // namespace

const ToolkitOptions& ui_options() {
    return state().options;
}

void ui_set_options(const ToolkitOptions& options) {
    state().options = options;
}

}  // namespace kestrel
