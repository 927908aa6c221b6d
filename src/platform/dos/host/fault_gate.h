// The drives ask here before each transfer, so that injected faults can strike.
#pragma once

#include <cstdint>

namespace kestrel {

// How many of the sectors of one write may reach the disk.
uint64_t fault_gate_write(uint64_t sectors);
bool fault_gate_read();
bool fault_gate_growth();  // whether a file may grow
// Whether the host has no room left; a write that needs new room there then asks fault_gate_host_room().
bool fault_gate_host_is_full();
bool fault_gate_host_room();

}  // namespace kestrel
