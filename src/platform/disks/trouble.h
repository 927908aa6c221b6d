// Trouble on demand in the three disk controllers, for tests. DOS's own transfers are not touched (see
// platform/dos/faults.h for those). The settings are shared by all programs of a running studio.
#pragma once

#include <cstdint>

#include "platform/machine/clock.h"

namespace kestrel {

enum class DiskTrouble : uint8_t {
    None,
    MediumError,  // the request is taken, and ends with an error
    Refused,      // the controller does not take the request
    NoAnswer,     // the request is taken, and never ends
};

// Lets `healthy_count` requests pass; the next `troubled_count` meet the trouble.
void disks_inject_trouble(DiskTrouble trouble, uint32_t healthy_count = 0, uint32_t troubled_count = 1);

// How long each request takes. Normally no time passes.
void disks_set_latency(Microseconds latency);

// For the models: what their next request meets, and how long it takes.
DiskTrouble disks_take_trouble();
Microseconds disks_latency();

}  // namespace kestrel
