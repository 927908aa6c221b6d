/*
 * Turns sector requests into byte ranges of a disk image. Reads, writes and erasures pass through
 * with_range, which finds the disk, checks the limits and calls the transfer with a byte offset.
 * Requests count either from the volume's boot sector or from the start of the disk. Changes near
 * the start of the image also make the drives be read anew.
 */
#include "platform/dos/sectors.h"

#include "platform/dos/drives.h"
#include "platform/dos/fat/fat_disk.h"

namespace kestrel {
namespace {

enum class Scope { Volume, Disk };

// Checks a request and hands it on as a range of the image's bytes.
template <typename Transfer>
bool with_range(char drive, Scope scope, uint32_t sector, uint64_t size, Transfer transfer) {
    // The shared pointer keeps the disk alive to the end of the transfer, even when after_change
    // has the drives forgotten in the middle of it.
    const std::shared_ptr<FatDisk> disk = drive_disk(drive);
    if (!disk) return false;
    const DiskGeometry& geometry = disk->layout().geometry;
    const uint64_t base = scope == Scope::Volume ? geometry.partition_start : 0;
    const uint64_t limit = scope == Scope::Volume ? disk->layout().volume_sectors : geometry.total_sectors;
    // The sum is formed in 64 bits, so a large sector number cannot wrap round to a valid one. A
    // request may end exactly at the limit.
    if (size % geometry.bytes_per_sector != 0 || sector + size / geometry.bytes_per_sector > limit) {
        return disk->fail(DosError::SectorNotFound);
    }
    // With a partition start of 63 and sectors of 512 bytes, sector 0 of the volume lies at byte
    // 32256, and sector 0 of the disk at byte 0.
    return transfer(*disk, (base + sector) * geometry.bytes_per_sector);
}

// A change before the FAT may be a new boot sector or partition table, which must be read again.
bool after_change(const FatDisk& disk, uint64_t offset, bool succeeded) {
    // This happens even when the change failed, since part of it may have reached the image.
    if (offset < disk.layout().fat_offset) drives_forget();
    return succeeded;
}

bool read_sectors(char drive, Scope scope, uint32_t sector, ByteSpan buffer) {
    return with_range(drive, scope, sector, buffer.size(),
                      [&](FatDisk& disk, uint64_t offset) { return disk.read(offset, buffer); });
}

bool write_sectors(char drive, Scope scope, uint32_t sector, ByteView bytes) {
    return with_range(drive, scope, sector, bytes.size(), [&](FatDisk& disk, uint64_t offset) {
        // The write is an argument and so is finished before after_change looks at the offset.
        return after_change(disk, offset, disk.write(offset, bytes));
    });
}

}  // namespace

std::optional<DiskGeometry> dos_disk_geometry(char drive) {
    const std::shared_ptr<FatDisk> disk = drive_disk(drive);
    if (!disk) return std::nullopt;
    return disk->layout().geometry;
}

bool dos_absolute_read(char drive, uint32_t sector, ByteSpan buffer) {
    return read_sectors(drive, Scope::Volume, sector, buffer);
}

bool dos_absolute_write(char drive, uint32_t sector, ByteView buffer) {
    return write_sectors(drive, Scope::Volume, sector, buffer);
}

bool dos_disk_read(char drive, uint32_t sector, ByteSpan buffer) {
    return read_sectors(drive, Scope::Disk, sector, buffer);
}

bool dos_disk_write(char drive, uint32_t sector, ByteView buffer) {
    return write_sectors(drive, Scope::Disk, sector, buffer);
}

bool dos_disk_erase(char drive, uint32_t sector, uint32_t count) {
    const std::optional<DiskGeometry> geometry = dos_disk_geometry(drive);
    if (!geometry) return false;
    // Widened before multiplying, since a large count times the sector size can exceed 32 bits.
    const uint64_t size = uint64_t{count} * geometry->bytes_per_sector;
    return with_range(drive, Scope::Disk, sector, size, [&](FatDisk& disk, uint64_t offset) {
        return after_change(disk, offset, disk.erase(offset, size));
    });
}

}  // namespace kestrel
