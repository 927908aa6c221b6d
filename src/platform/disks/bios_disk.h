// The BIOS disk service (interrupt 13h) for the two disks of the AT controller, and their parameter tables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/machine/memory.h"

namespace kestrel {

inline constexpr uint8_t kBiosFirstFixedDisk = 0x80;

enum class BiosDiskFunction : uint8_t { Read = 0x02, Write = 0x03, Parameters = 0x08 };
enum class BiosDiskStatus : uint8_t { Ok = 0, BadRequest = 0x01, NotFound = 0x04, TimeOut = 0x80 };

// The registers of a call. The Parameters function answers with the disk's last address.
struct BiosDiskCall {
    BiosDiskFunction function = BiosDiskFunction::Read;
    uint8_t drive = kBiosFirstFixedDisk;
    int count = 0;
    uint16_t cylinder = 0;  // wider than a PC's ten bits, which would end at 504 MB
    uint8_t head = 0;
    uint8_t sector = 1;
    LinearAddress buffer = 0;
};

using BiosDiskHandler = std::function<BiosDiskStatus(BiosDiskCall&)>;

BiosDiskStatus bios_disk_service(BiosDiskCall& call);

// Takes the service over, and returns the handler that had it.
BiosDiskHandler bios_set_disk_handler(BiosDiskHandler handler);

struct FixedDiskTable {
    uint32_t cylinders = 0;
    uint32_t heads = 0;
    uint32_t sectors_per_track = 0;
    uint32_t bytes_per_sector = 0;
    uint16_t precompensation_cylinder = 0xFFFF;
    uint8_t control_byte = 0x08;  // more than eight heads
};

// Of unit 0 or 1; nothing when there is no such disk.
std::optional<FixedDiskTable> bios_fixed_disk_table(int unit);

}  // namespace kestrel
