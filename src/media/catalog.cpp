/*
 * Keeps the job's table of media files and their disk extents in a named expanded-memory handle.
 * File entries fill the first pages and extents the rest, with the shared system block laid over
 * the first extents. catalog_create makes the handle and catalog_attach finds an existing one;
 * both set the views in CatalogState that the other functions work through. While nothing is
 * attached, file lookups give an absent entry, but extent lookups are fatal.
 */
#include "media/catalog.h"

#include "base/text.h"
#include "media/registration.h"
#include "media/stream_buffers.h"
#include "platform/dos/console.h"
#include "platform/machine/ems.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// Entries never straddle a page. With EMS pages of 16384 bytes, 390 entries of 42 bytes fit in
// one, so 4290 entries take 11 pages and the extents another 32.
constexpr int kEntriesPerPage = kEmsPageSize / sizeof(CatalogFileEntry);
constexpr int kFirstExtentPage = kCatalogFileEntries / kEntriesPerPage;
constexpr int kExtentPages = kCatalogExtents * sizeof(CatalogExtent) / kEmsPageSize;

// The system block covers the first extents. This one's sector field holds the index of the next free one.
constexpr uint32_t kFreeIndexExtent = 95;

constexpr CatalogFileEntry kAbsentFile = {.status = FileStatus::Absent};

struct CatalogState {
    ByteSpan pages;  // empty while no handle is attached
    std::span<CatalogExtent> extents;
    // Handed out by rtv_file_entry while nothing is attached, so callers still get a reference
    // they can write to.
    CatalogFileEntry stand_in_entry = kAbsentFile;
};

CatalogState& catalog() {
    return machine_local<CatalogState>();
}

ByteSpan shared_system_block() {
    return catalog().pages.subspan(kFirstExtentPage * kEmsPageSize);
}

bool use_handle(EmsHandle handle) {
    // A handle with no page beyond the file entries has no room for extents. catalog_create relies
    // on this as its only test of the allocation.
    if (sys_ems_handle_pages(handle) <= kFirstExtentPage) return false;
    catalog().pages = sys_ems_bytes(handle);
    catalog().extents = sys_ems_records<CatalogExtent>(handle, kFirstExtentPage);
    return true;
}

// Tests run from the highest base down, so the order matters. In the range that starts at
// kLeftAudioFileBase, the number can't tell left from mono, so the entry's audio_kind decides.
MediaKind kind_of_entry(int catalog_number) {
    if (catalog_number >= kStillFileBase) return MediaKind::Still;
    if (catalog_number >= kEffectFileBase) return MediaKind::Effect;
    if (catalog_number >= kRightAudioFileBase) return MediaKind::RightAudio;
    if (catalog_number < kLeftAudioFileBase) return MediaKind::Video;
    return rtv_file_entry(catalog_number).audio_kind == 'L' ? MediaKind::LeftAudio : MediaKind::MonoAudio;
}

bool is_entry_index(int catalog_number) {
    return catalog_number >= 0 && catalog_number < kCatalogFileEntries;
}

}  // namespace

AttachResult catalog_attach() {
    // Detaching first means a failure below leaves no views of an earlier handle.
    catalog_detach();
    if (!sys_ems_present()) return AttachResult::NoEms;
    const EmsHandle handle = sys_ems_find(kCatalogHandleName);
    if (handle == kNoEmsHandle) return AttachResult::NoHandle;
    if (!use_handle(handle)) return AttachResult::MapFailed;
    // The program works on its own copy; changes reach the shared one only through
    // system_block_write_back().
    system_block() = *read_record<SystemBlock>(shared_system_block());
    return AttachResult::Attached;
}

void catalog_detach() {
    catalog() = {};
}

bool catalog_create(const SystemBlock& block) {
    catalog_detach();
    // An earlier handle of the same name is freed, so that a later search by name finds the new
    // one.
    if (const EmsHandle earlier = sys_ems_find(kCatalogHandleName); earlier != kNoEmsHandle)
        sys_ems_free(earlier);
    system_block() = block;
    if (!rtv_provide_stream_buffers(system_block())) return false;

    const EmsHandle handle = sys_ems_alloc(kFirstExtentPage + kExtentPages);
    if (!use_handle(handle)) return false;
    sys_ems_set_name(handle, kCatalogHandleName);
    for (int number = 0; number < kCatalogFileEntries; ++number) rtv_file_entry(number) = kAbsentFile;
    // Extents up to and including the one that holds the index are taken, so the first file's
    // extents go to 96.
    catalog_set_next_free_extent(kFreeIndexExtent + 1);
    system_block_write_back();
    return true;
}

void system_block_write_back() {
    if (!catalog().pages.empty()) write_record(shared_system_block(), 0, system_block());
}

CatalogFileEntry& rtv_file_entry(int catalog_number) {
    if (!is_entry_index(catalog_number)) {
        dos_print(format_text("Wanted file %d\n", catalog_number));
        rtv_fatal_error(FatalCode::BadFileEntry);
    }
    CatalogState& state = catalog();
    if (state.pages.empty()) return state.stand_in_entry = kAbsentFile;
    // Entry 1000 is on page 2 at place 220, with 390 entries to a page.
    uint8_t* page = state.pages.data() + catalog_number / kEntriesPerPage * kEmsPageSize;
    return reinterpret_cast<CatalogFileEntry*>(page)[catalog_number % kEntriesPerPage];
}

CatalogExtent& rtv_index_entry(uint32_t index) {
    if (index >= catalog().extents.size()) rtv_fatal_error(FatalCode::BadExtentEntry);
    return catalog().extents[index];
}

bool rtv_file_present(int catalog_number) {
    // The range is tested first because rtv_file_entry treats a bad number as fatal. Number 0
    // always counts as not present.
    return catalog_number > 0 && is_entry_index(catalog_number) &&
           rtv_file_entry(catalog_number).frame_count != 0;
}

void catalog_forget_file(int catalog_number) {
    CatalogFileEntry& entry = rtv_file_entry(catalog_number);
    entry.frame_count = 0;
    entry.status = FileStatus::Absent;
}

std::string catalog_file_path(int catalog_number) {
    if (!is_entry_index(catalog_number) || rtv_file_entry(catalog_number).status == FileStatus::Absent)
        return {};
    MediaName name{kind_of_entry(catalog_number)};
    // Turns the index in the whole table into the number within its kind.
    name.number = catalog_number - name.catalog_number();
    return name.job_path(rtv_file_entry(catalog_number).drive_letter);
}

uint32_t catalog_next_free_extent() {
    // While detached this gives 65536, one past the last index, which reads as a full table
    // instead of ending in a fatal error.
    return catalog().extents.empty() ? kCatalogExtents : rtv_index_entry(kFreeIndexExtent).first_sector;
}

void catalog_set_next_free_extent(uint32_t index) {
    rtv_index_entry(kFreeIndexExtent).first_sector = index;
}

}  // namespace kestrel
