// The three direct-disk drivers. Each start function returns at once: false when the request was refused,
// and otherwise the driver closes it later (media/disk/requests.h).
#pragma once

#include <array>
#include <cstdint>

#include "media/disk/requests.h"
#include "media/system_block.h"

namespace kestrel {

// SCSI host adapters: one request a stream, all streams at once.
using ScsiPorts = std::array<uint16_t, kScsiAdapters>;
// An adapter that does not answer is left out, and refuses every start.
void disk_scsi_init(const ScsiPorts& ports);
bool disk_scsi_start(const DiskRequest& request, int adapter, int target);
void disk_scsi_shutdown();

// The AT controller, under the BIOS disk service: one request at a time, of at most 64 KB.
void disk_at_hook();
void disk_at_unhook();
bool disk_at_start(const DiskRequest& request, int unit);

// The ABIOS fixed-disk device: one request at a time.
void disk_abios_hook();
void disk_abios_unhook();
bool disk_abios_start(const DiskRequest& request, int unit);

}  // namespace kestrel
