/*
 * Reads a stretch of a file by turns: request_piece sends for one run of sectors, and take_piece
 * collects it and moves the position on.
 */
#include "engine/stream/sector_read.h"

#include "media/catalog.h"
#include "media/direct_disk.h"
#include "media/frame_lookup.h"

namespace kestrel {

ByteView SectorRead::take_piece() {
    if (requested_ == 0) return {};
    failed_ = disk_take_failure(stream_);
    const ByteView piece = bytes().subspan(next_ - begin_, requested_);
    next_ += requested_;
    requested_ = 0;
    return piece;
}

bool SectorRead::request_piece(uint32_t largest) {
    if (failed_ || next_ >= end_) return false;
    const CatalogFileEntry& entry = rtv_file_entry(file_);
    const SectorAddress place = rtv_file_offset_to_sector(file_, next_);
    const CatalogExtent& extent = rtv_index_entry(place.extent);

    const uint32_t left_in_extent = extent.first_sector + extent.sector_count - place.sector;
    // A limit below one sector still reads one. With 2048-byte sectors and a limit of 32768, 16
    // are wanted; if the extent has 5 left, 10240 bytes are requested.
    const uint32_t wanted = std::max(std::min(end_ - next_, largest) / entry.sector_size, 1u);
    const uint32_t sectors = std::min(wanted, left_in_extent);
    requested_ = sectors * entry.sector_size;
    disk_read_sectors(stream_, entry.drive, place.sector, static_cast<int>(sectors), entry.sector_size,
                      destination_ + (next_ - begin_));
    return true;
}

}  // namespace kestrel
