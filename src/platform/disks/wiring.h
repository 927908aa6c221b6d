// Which controller each hard or optical drive of the studio hangs on, and as which unit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/machine/settings.h"

namespace kestrel {

struct ScsiSlot {
    uint16_t port;
    int irq;
};

// The places for host adapters, in the order in which they are filled.
inline constexpr std::array<ScsiSlot, 5> kScsiSlots = {
    {{0x330, 11}, {0x334, 12}, {0x230, 15}, {0x234, 13}, {0x130, 14}}};

struct DiskWiring {
    DiskController controller = DiskController::Scsi;
    int adapter = 0;  // SCSI only
    int unit = 0;     // SCSI target, or the disk's number on the other controllers

    bool operator==(const DiskWiring&) const = default;
};

// Drives take their units in the order of their letters, seven to a SCSI adapter, and the optical drives
// start an adapter of their own. Nothing for a floppy or a letter without a drive.
std::optional<DiskWiring> disks_wiring(char drive);

// The drive that is wired there.
std::optional<char> disks_drive_at(const DiskWiring& wiring);

int disks_scsi_adapter_count();

}  // namespace kestrel
