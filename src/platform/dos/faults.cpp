/*
 * Counts down healthy transfers in one shared state and tells the drives when to fail.
 * dos_inject_fault arms it, the gate functions consult it and mark it as struck, and
 * dos_fault_struck reports that mark.
 */
#include "platform/dos/faults.h"

#include <algorithm>

#include "platform/dos/host/fault_gate.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct FaultState {
    static constexpr std::string_view kSharedName = "disk faults";
    DiskFault fault = DiskFault::None;
    uint64_t healthy_left = 0;
    bool struck = false;

    // Uses up healthy transfers, and gives how many of those wanted were left.
    uint64_t take(uint64_t wanted) {
        const uint64_t granted = std::min(wanted, healthy_left);
        healthy_left -= granted;
        return granted;
    }

    // Strikes once and disarms itself. With a count of 2, two transfers pass, the third fails and
    // the fourth passes again.
    bool pass_unless_chosen() {
        if (take(1) == 1) return true;
        fault = DiskFault::None;
        struck = true;
        return false;
    }
};

FaultState& state() {
    return machine_shared<FaultState>();
}

}  // namespace

void dos_inject_fault(DiskFault fault, uint32_t healthy_count) {
    // Ending a fault keeps the mark, so a test can still ask afterwards; arming a new one clears
    // it.
    state() = {fault, healthy_count, state().struck && fault == DiskFault::None};
}

bool dos_fault_struck() {
    return state().struck;
}

uint64_t fault_gate_write(uint64_t sectors) {
    FaultState& faults = state();
    switch (faults.fault) {
        case DiskFault::DiskFull:
        // These writes are counted but let through here; fault_gate_growth does the refusing once
        // the count is at 0.
        case DiskFault::HostFull: faults.take(1); return sectors;
        case DiskFault::FailedWrite: return faults.pass_unless_chosen() ? sectors : 0;
        case DiskFault::PowerCut: {
            // A write can be cut in two: with 3 sectors left and 5 wanted, 3 are granted, and
            // later writes get none.
            const uint64_t granted = faults.take(sectors);
            faults.struck |= granted < sectors;
            return granted;
        }
        default: return sectors;
    }
}

bool fault_gate_read() {
    // The order matters: a read uses up the count only while a read fault is armed.
    return state().fault != DiskFault::FailedRead || state().pass_unless_chosen();
}

bool fault_gate_growth() {
    const DiskFault fault = state().fault;
    if ((fault != DiskFault::DiskFull && fault != DiskFault::HostFull) || state().healthy_left > 0)
        return true;
    state().struck = true;
    return false;
}

bool fault_gate_host_is_full() {
    return state().fault == DiskFault::HostFull && state().healthy_left == 0;
}

bool fault_gate_host_room() {
    if (!fault_gate_host_is_full()) return true;
    state().struck = true;
    return false;
}

}  // namespace kestrel
