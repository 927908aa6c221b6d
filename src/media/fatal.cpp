#include "media/fatal.h"

#include <utility>

#include "base/text.h"
#include "platform/machine/program.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct FatalState {
    FatalHook hook = nullptr;
};

}  // namespace

void rtv_set_fatal_hook(FatalHook hook) {
    machine_local<FatalState>().hook = hook;
}

void rtv_fatal_error(FatalCode code) {
    const auto value = static_cast<int16_t>(code);
    // The hook is used once: its own clean-up may meet the same fault again.
    if (const FatalHook hook = std::exchange(machine_local<FatalState>().hook, nullptr)) hook(value);
    machine_exit(kExitFatal, format_text("Durod Fatal error %x.", -value));
}

}  // namespace kestrel
