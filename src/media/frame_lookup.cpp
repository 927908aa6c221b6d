#include "media/frame_lookup.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/text.h"
#include "media/avs_format.h"
#include "media/catalog.h"
#include "media/direct_disk.h"
#include "platform/dos/console.h"

namespace kestrel {
namespace {

constexpr uint32_t kKeySearchBatch = 124;

std::optional<SectorAddress> find_sector(const CatalogFileEntry& entry, uint32_t position) {
    if (entry.sector_size == 0) return std::nullopt;
    uint32_t sectors = position / entry.sector_size;
    for (uint32_t index = entry.first_extent;; ++index) {
        const CatalogExtent& extent = rtv_index_entry(index);
        if (extent.sector_count == 0) return std::nullopt;
        if (sectors < extent.sector_count) return SectorAddress{extent.first_sector + sectors, index};
        sectors -= extent.sector_count;
    }
}

// Reads as many of the bytes as lie in the extent of the first, and gives their number; 0 on failure.
size_t read_within_extent(const CatalogFileEntry& entry, uint32_t position, ByteSpan bytes) {
    const std::optional<SectorAddress> start = find_sector(entry, position);
    if (!start) return 0;
    const CatalogExtent& extent = rtv_index_entry(start->extent);
    const size_t available =
        size_t{extent.first_sector + extent.sector_count - start->sector} * entry.sector_size;
    const size_t skipped = position % entry.sector_size;
    const size_t count = std::min(bytes.size(), available - skipped);
    Bytes sectors(round_up(skipped + count, entry.sector_size));
    if (!disk_read_now(entry.drive, start->sector, entry.sector_size, sectors)) return 0;
    std::copy_n(sectors.begin() + skipped, count, bytes.begin());
    return count;
}

bool read_directory(int file, uint32_t first_frame, std::span<FrameDirectoryEntry> entries) {
    const uint32_t position =
        rtv_file_entry(file).directory_position + first_frame * sizeof(FrameDirectoryEntry);
    return rtv_read_file_bytes(file, position,
                               {reinterpret_cast<uint8_t*>(entries.data()), entries.size_bytes()});
}

void require_frame(int file, uint32_t frame) {
    if (frame < rtv_file_entry(file).frame_count) return;
    dos_print(format_text("Wanted reel %d, frame %u.\n", file, frame));
    rtv_fatal_error(FatalCode::FramePastEnd);
}

// The last key frame among those from `first` to `last`.
std::optional<uint32_t> last_key_frame(int file, uint32_t first, uint32_t last) {
    std::array<FrameDirectoryEntry, kKeySearchBatch> batch;
    const std::span entries = std::span(batch).first(last - first + 1);
    if (!read_directory(file, first, entries)) return std::nullopt;
    const auto found =
        std::find_if(entries.rbegin(), entries.rend(), [](auto entry) { return entry.is_key(); });
    if (found == entries.rend()) return std::nullopt;
    return last - static_cast<uint32_t>(found - entries.rbegin());
}

uint32_t search_key_frame(int file, uint32_t frame, KeySearch search) {
    for (uint32_t last = frame;; last -= kKeySearchBatch) {
        const uint32_t first = last - std::min(last, kKeySearchBatch - 1);
        if (const std::optional<uint32_t> key = last_key_frame(file, first, last)) return *key;
        if (first == 0 || search == KeySearch::SingleBatch) return frame;
    }
}

}  // namespace

uint32_t rtv_frame_position(int file, uint32_t frame) {
    require_frame(file, frame);
    const CatalogFileEntry& entry = rtv_file_entry(file);
    if (frame == 0) return entry.first_frame_position;
    if (frame == entry.frame_count - 1) return entry.last_frame_position;
    FrameDirectoryEntry found;
    const bool plausible = read_directory(file, frame, {&found, 1}) &&
                           found.position() > entry.first_frame_position &&
                           found.position() < entry.last_frame_position;
    return plausible ? found.position() : entry.end_position.get();
}

uint32_t rtv_frame_end_position(int file, uint32_t frame) {
    const CatalogFileEntry& entry = rtv_file_entry(file);
    return frame + 1 == entry.frame_count ? entry.end_position.get() : rtv_frame_position(file, frame + 1);
}

KeyFrame rtv_find_key_frame(int file, uint32_t frame, KeySearch search) {
    require_frame(file, frame);
    const uint32_t key = search_key_frame(file, frame, search);
    const uint32_t position = rtv_frame_position(file, key);
    const uint32_t end = rtv_frame_end_position(file, key);
    return {frame - key, position, end > position ? end - position : 0};
}

SectorAddress rtv_file_offset_to_sector(int file, uint32_t position) {
    const std::optional<SectorAddress> address = find_sector(rtv_file_entry(file), position);
    if (!address) rtv_fatal_error(FatalCode::ExtentsEndedAtPosition);
    return *address;
}

bool rtv_read_file_bytes(int file, uint32_t position, ByteSpan bytes) {
    while (!bytes.empty()) {
        const size_t count = read_within_extent(rtv_file_entry(file), position, bytes);
        if (count == 0) return false;
        position += static_cast<uint32_t>(count);
        bytes = bytes.subspan(count);
    }
    return true;
}

}  // namespace kestrel
