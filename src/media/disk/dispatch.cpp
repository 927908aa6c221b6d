#include <algorithm>

#include "media/direct_disk.h"
#include "media/disk/drivers.h"
#include "media/fatal.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr int kStreamMask = 0x0F;
constexpr size_t kBounceBufferSize = 32768;

enum class Driver { None, Scsi, At, Abios };

struct DispatchState {
    Driver installed = Driver::None;
};

// Ordinary memory has no linear address, so transfers to and from it pass through here.
struct BounceBuffer {
    MachineBuffer memory{kBounceBufferSize};
};

char kind_of_drive(int drive) {
    return drive >= 0 && drive < kDriveCount ? system_block().drives.kind[drive] : kDriveUnusable;
}

Driver driver_for(char kind) {
    if (is_scsi_drive_kind(kind)) return Driver::Scsi;
    if (kind == kDriveAtDisk) return Driver::At;
    if (kind == kDriveAbios) return Driver::Abios;
    rtv_fatal_error(FatalCode::NoDirectAccess);
}

void install(Driver driver) {
    Driver& installed = machine_local<DispatchState>().installed;
    if (installed == driver) return;
    disk_release_hooks();
    if (driver == Driver::Scsi) disk_scsi_init(std::to_array(system_block().drives.scsi_ports));
    if (driver == Driver::At) disk_at_hook();
    if (driver == Driver::Abios) disk_abios_hook();
    installed = driver;
}

bool start(Driver driver, const DiskRequest& request, int drive) {
    const int unit = system_block().drives.unit[drive];
    if (request.count <= 0) return false;
    if (driver == Driver::At) return disk_at_start(request, unit);
    if (driver == Driver::Abios) return disk_abios_start(request, unit);
    return disk_scsi_start(request, kind_of_drive(drive) - kDriveFirstScsi, unit);
}

void submit(const DiskRequest& request, int drive) {
    const Driver driver = driver_for(kind_of_drive(drive));
    install(driver);
    if (driver != Driver::Scsi) disk_wait_all_done();
    if (request.stream < 0 || request.stream >= kDiskStreams || disk_stream_pending(request.stream)) {
        rtv_fatal_error(FatalCode::StreamBusy);
    }
    disk_open_request(request, driver == Driver::Scsi ? stream_bit(request.stream) : kAllStreamsPending);
    if (!start(driver, request, drive)) disk_close_requests(stream_bit(request.stream), false);
}

// One piece through the bounce buffer. An earlier failure of stream 0 is kept for whoever awaits it.
bool transfer_piece(DiskOperation operation, int drive, uint32_t sector, int sector_size, size_t size) {
    disk_wait_stream(0);
    const bool had_failed = disk_take_failure(0);
    submit({operation, 0, sector, static_cast<int>(size) / sector_size, sector_size,
            machine_local<BounceBuffer>().memory.address()},
           drive);
    disk_wait_stream(0);
    const bool failed = disk_take_failure(0);
    if (had_failed) disk_restore_failure(0);
    return !failed;
}

// Calls `move` with the sector, the offset and the bounce buffer of each piece in turn.
template <typename Move>
bool for_each_piece(uint32_t sector, int sector_size, size_t size, Move move) {
    const ByteSpan bounce = machine_local<BounceBuffer>().memory.bytes();
    if (bounce.empty() || sector_size <= 0 || size % sector_size != 0) return false;
    for (size_t offset = 0; offset < size; offset += bounce.size()) {
        const ByteSpan piece = bounce.first(std::min(bounce.size(), size - offset));
        if (!move(static_cast<uint32_t>(sector + offset / sector_size), offset, piece)) return false;
    }
    return true;
}

}  // namespace

void disk_read_sectors(int stream, int drive, uint32_t sector, int count, int sector_size, uint32_t buffer) {
    submit({DiskOperation::Read, stream, sector, count, sector_size, buffer}, drive);
}

void disk_write_sectors(int stream, int drive, uint32_t sector, int count, int sector_size, uint32_t buffer) {
    const DiskOperation operation =
        (stream & ~kStreamMask) != 0 ? DiskOperation::PreErasedWrite : DiskOperation::Write;
    submit({operation, stream & kStreamMask, sector, count, sector_size, buffer}, drive);
}

void disk_scsi_erase(int stream, int drive, uint32_t sector, int count, int sector_size) {
    if (!is_scsi_drive_kind(kind_of_drive(drive))) return;
    submit({DiskOperation::Erase, stream, sector, count, sector_size}, drive);
}

bool disk_read_now(int drive, uint32_t sector, int sector_size, ByteSpan bytes) {
    return for_each_piece(
        sector, sector_size, bytes.size(), [&](uint32_t first, size_t offset, ByteSpan piece) {
            const bool read = transfer_piece(DiskOperation::Read, drive, first, sector_size, piece.size());
            std::copy(piece.begin(), piece.end(), bytes.begin() + offset);
            return read;
        });
}

bool disk_write_now(int drive, uint32_t sector, int sector_size, ByteView bytes) {
    return for_each_piece(
        sector, sector_size, bytes.size(), [&](uint32_t first, size_t offset, ByteSpan piece) {
            std::copy_n(bytes.begin() + offset, piece.size(), piece.begin());
            return transfer_piece(DiskOperation::Write, drive, first, sector_size, piece.size());
        });
}

void disk_release_hooks() {
    disk_wait_all_done();
    Driver& installed = machine_local<DispatchState>().installed;
    if (installed == Driver::Scsi) disk_scsi_shutdown();
    if (installed == Driver::At) disk_at_unhook();
    if (installed == Driver::Abios) disk_abios_unhook();
    installed = Driver::None;
}

}  // namespace kestrel
