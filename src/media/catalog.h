// The catalogue of the job's media files, kept with the system block in the expanded-memory
// handle "KsFiles!". References into it stay valid until that handle is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "media/fatal.h"
#include "media/media_names.h"
#include "media/system_block.h"

namespace kestrel {

inline constexpr std::string_view kCatalogHandleName = "KsFiles!";
inline constexpr int kCatalogFileEntries = 4290;
inline constexpr uint32_t kCatalogExtents = 65536;

enum class FileStatus : char { Present = ' ', Absent = 'X', Registering = 'e', Deleted = 'd' };

// Values of CatalogFileEntry::format.
inline constexpr uint8_t kFormatRtv15 = 0;  // also every audio file
inline constexpr uint8_t kFormatRtv20 = 1;
inline constexpr uint8_t kFormatUltraQv = 5;
inline constexpr uint8_t kFormatRtv21 = 6;

// A still's entry keeps its label in place of the frame fields: see media/still_file.h.
struct CatalogFileEntry {
    LeU32 frame_count;  // 0: no such file
    FileStatus status;
    uint8_t format;
    uint8_t part_count;  // part sizes in each FrameHeader
    char audio_kind;     // 'L' the left file of a pair, 'M' mono or right, 0 no audio file
    LeU32 first_frame_position;
    LeU32 last_frame_position;
    LeU32 end_position;  // just past the last frame
    LeU32 directory_position;
    LeU32 first_extent;
    uint16_t drive;  // 0 is A:
    uint16_t sector_size;
    char drive_letter;
    uint8_t left_level;  // percent
    uint8_t right_level;
    uint8_t reserved;
    LeU32 microcode_address;
    uint16_t microcode_size;
};
static_assert(sizeof(CatalogFileEntry) == 42);
static_assert(offsetof(CatalogFileEntry, first_extent) == 24);
static_assert(offsetof(CatalogFileEntry, drive_letter) == 32);

// A run of sectors. A file's extents follow one another and end with a count of 0.
struct CatalogExtent {
    uint32_t sector_count;
    uint32_t first_sector;  // counted from the start of the physical disk
};

enum class AttachResult { Attached = 0, NoEms = -1, NoHandle = -2, MapFailed = -3 };

// Finds the handle and copies the system block. After a failure every file reads as absent.
AttachResult catalog_attach();

// Forgets the handle; call it before freeing the handle.
void catalog_detach();

// An index outside the table is fatal.
CatalogFileEntry& rtv_file_entry(int catalog_number);
CatalogExtent& rtv_index_entry(uint32_t index);

// Whether an AVS file with frames stands under that number; false for any number out of range.
bool rtv_file_present(int catalog_number);

// Marks a file as gone: no frames, status Absent.
void catalog_forget_file(int catalog_number);

// The full path of a catalogued file, or an empty text.
std::string catalog_file_path(int catalog_number);

// Where the extents of the next registered file will go.
uint32_t catalog_next_free_extent();
void catalog_set_next_free_extent(uint32_t index);

}  // namespace kestrel
