// Faults on demand, for tests. A "write" is one transfer to a disk image or floppy, made by a file call
// or a sector call. The setting is shared by all programs of a running studio.
#pragma once

#include <cstdint>

namespace kestrel {

enum class DiskFault {
    None,
    DiskFull,     // from the chosen write on no file can grow; deleting and overwriting still work
    FailedWrite,  // the chosen write alone fails
    PowerCut,     // counts single sectors: the chosen one and all later ones are not written, and fail
    FailedRead,   // counts reads instead: the chosen one alone fails
    // From the chosen write on the host under the images has no room: no file can grow, and a write into a
    // part of an image that holds nothing yet on the host fails. Overwriting what is stored still works.
    HostFull,
};

// Lets `healthy_count` transfers pass, then brings the fault about. DiskFault::None ends it.
void dos_inject_fault(DiskFault fault, uint32_t healthy_count = 0);

// Whether the fault has hit anything yet. Loop over healthy_count until it hasn't to try every step.
bool dos_fault_struck();

}  // namespace kestrel
