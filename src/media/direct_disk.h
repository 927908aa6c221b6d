// Sector transfers that bypass DOS, through the driver that the system block names for the drive.
// A transfer runs in the background and ends under an interrupt while the program waits.
#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace kestrel {

inline constexpr int kDiskStreams = 8;

// Added to the stream of a write to an optical disk: its sectors have been erased already.
inline constexpr int kDiskPreErased = 0x10;

// Start a transfer. `drive` counts from 0 for A:, `sector` from the start of the physical disk,
// and `buffer` is a linear address. A drive without direct access is fatal, and so is a second
// SCSI request on a busy stream. The other drivers do one transfer at a time, and wait for the
// one before. A read that fails leaves zeros in the buffer, so that no stale frame is shown.
void disk_read_sectors(int stream, int drive, uint32_t sector, int count, int sector_size, uint32_t buffer);
void disk_write_sectors(int stream, int drive, uint32_t sector, int count, int sector_size, uint32_t buffer);
// Does nothing on a drive that is not SCSI.
void disk_scsi_erase(int stream, int drive, uint32_t sector, int count, int sector_size);

// Bit s is set while stream s has a request out; all eight while an AT or ABIOS transfer runs.
uint16_t disk_pending_mask();
bool disk_stream_pending(int stream);

void disk_wait_stream(int stream);
void disk_wait_all_done();

// Whether a transfer of the stream has failed or been refused since this was last asked.
[[nodiscard]] bool disk_take_failure(int stream);

// Transfer whole sectors to or from ordinary memory on stream 0, and wait for the result.
[[nodiscard]] bool disk_read_now(int drive, uint32_t sector, int sector_size, ByteSpan bytes);
[[nodiscard]] bool disk_write_now(int drive, uint32_t sector, int sector_size, ByteView bytes);

// Waits for every transfer, then removes the installed driver and its interrupt handlers.
void disk_release_hooks();

}  // namespace kestrel
