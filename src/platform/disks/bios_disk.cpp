#include "platform/disks/bios_disk.h"

#include <utility>

#include "base/bytes.h"
#include "platform/disks/at_controller.h"
#include "platform/disks/wiring.h"
#include "platform/dos/sectors.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

std::optional<char> drive_of_unit(int unit) {
    return disks_drive_at({DiskController::At, 0, unit});
}

BiosDiskStatus transfer(const BiosDiskCall& call, char drive, const FixedDiskTable& table) {
    const ByteSpan data =
        machine_memory(call.buffer, static_cast<size_t>(call.count) * table.bytes_per_sector);
    if (data.empty() || call.sector == 0) return BiosDiskStatus::BadRequest;
    const uint32_t sector =
        (call.cylinder * table.heads + call.head) * table.sectors_per_track + call.sector - 1;
    const bool done = call.function == BiosDiskFunction::Read ? dos_disk_read(drive, sector, data)
                                                              : dos_disk_write(drive, sector, data);
    return done ? BiosDiskStatus::Ok : BiosDiskStatus::NotFound;
}

// The BIOS's own service, which returns only when the transfer is over.
BiosDiskStatus built_in_service(BiosDiskCall& call) {
    const int unit = call.drive - kBiosFirstFixedDisk;
    const std::optional<FixedDiskTable> table = bios_fixed_disk_table(unit);
    if (!table) return BiosDiskStatus::BadRequest;
    switch (call.function) {
        case BiosDiskFunction::Read:
        case BiosDiskFunction::Write: return transfer(call, *drive_of_unit(unit), *table);
        case BiosDiskFunction::Parameters:
            call.cylinder = static_cast<uint16_t>(table->cylinders - 1);
            call.head = static_cast<uint8_t>(table->heads - 1);
            call.sector = static_cast<uint8_t>(table->sectors_per_track);
            return BiosDiskStatus::Ok;
    }
    return BiosDiskStatus::BadRequest;
}

struct BiosDiskVector {
    BiosDiskHandler handler = built_in_service;
};

}  // namespace

BiosDiskStatus bios_disk_service(BiosDiskCall& call) {
    return machine_local<BiosDiskVector>().handler(call);
}

BiosDiskHandler bios_set_disk_handler(BiosDiskHandler handler) {
    return std::exchange(machine_local<BiosDiskVector>().handler, std::move(handler));
}

std::optional<FixedDiskTable> bios_fixed_disk_table(int unit) {
    const std::optional<char> drive = drive_of_unit(unit);
    const std::optional<DiskGeometry> disk = drive ? dos_disk_geometry(*drive) : std::nullopt;
    if (!disk) return std::nullopt;
    return FixedDiskTable{.cylinders = divide_rounding_up(disk->total_sectors, kAtHeads * kAtSectorsPerTrack),
                          .heads = kAtHeads,
                          .sectors_per_track = kAtSectorsPerTrack,
                          .bytes_per_sector = disk->bytes_per_sector};
}

}  // namespace kestrel
