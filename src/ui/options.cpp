#include "ui/options.h"

namespace kestrel {
namespace {

ToolkitOptions g_options;

}  // namespace

const ToolkitOptions& ui_options() {
    return g_options;
}

void ui_set_options(const ToolkitOptions& options) {
    g_options = options;
}

}  // namespace kestrel
