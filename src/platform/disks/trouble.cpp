#include "platform/disks/trouble.h"

#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct TroubleState {
    static constexpr std::string_view kSharedName = "disk trouble";
    DiskTrouble trouble = DiskTrouble::None;
    uint32_t healthy_count = 0;
    uint32_t troubled_count = 0;
    Microseconds latency = 0;
};

}  // namespace

void disks_inject_trouble(DiskTrouble trouble, uint32_t healthy_count, uint32_t troubled_count) {
    TroubleState& state = machine_shared<TroubleState>();
    state.trouble = trouble;
    state.healthy_count = healthy_count;
    state.troubled_count = troubled_count;
}

void disks_set_latency(Microseconds latency) {
    machine_shared<TroubleState>().latency = latency;
}

DiskTrouble disks_take_trouble() {
    TroubleState& state = machine_shared<TroubleState>();
    if (state.troubled_count == 0) return DiskTrouble::None;
    if (state.healthy_count > 0) {
        --state.healthy_count;
        return DiskTrouble::None;
    }
    --state.troubled_count;
    return state.trouble;
}

Microseconds disks_latency() {
    return machine_shared<TroubleState>().latency;
}

}  // namespace kestrel
