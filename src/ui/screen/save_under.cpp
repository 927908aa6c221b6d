/*
 * Copies rectangles of the screen into numbered slots and draws them back later, moved if wanted.
 * A save cuts the rectangle into horizontal bands, each in a block headed by the band's own
 * coordinates, and tries expanded memory, conventional memory, the disk file and a bare erase in
 * that order, as far as the store bits allow. Restoring draws block by block and then frees the
 * slot. The disk file keeps its unused records on a linked free list, and its one transfer buffer
 * is shared, so a band must be written or drawn before the next is loaded.
 */
#include "ui/screen/save_under.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/image.h"
#include "platform/machine/ems.h"
#include "platform/machine/memory.h"
#include "platform/machine/program.h"
#include "platform/machine/state.h"
#include "ui/last_error.h"

namespace kestrel {
namespace {

constexpr int kSlotCount = 24;
constexpr std::size_t kBlockSize = 16384;
// A band's image must leave room in its block for the block's header.
constexpr std::size_t kLargestBandImage = 16352;
constexpr int kFirstFileRecords = 10;
constexpr int kRecordsOnDemand = 4;
constexpr int kMinimumEmsPages = 4;

// The front of every block, in every store: the link to the next block and the band that it holds.
struct BlockHeader {
    LeU16 link;  // EMS: the block's own page, for checking; disk: the next record of the chain
    LeI16 left;
    LeI16 top;
    LeI16 right;
    LeI16 bottom;
    std::array<uint8_t, 6> unused;
};
// The link has to be the first two bytes of a block, because read_link and write_link touch just
// those two bytes at the start of a record.
static_assert(sizeof(BlockHeader) == 16 && offsetof(BlockHeader, left) == 2);
constexpr std::size_t kImageOffset = sizeof(BlockHeader);

enum class Store {
    Free = 0,
    Memory = kStoreMemory,
    Ems = kStoreEms,
    Disk = kStoreDisk,
    Erase = kStoreEraseOnly
};

// One saved area. The store decides which of the other fields count, and a default Slot is a free
// one. The number of bands also ends a disk chain, since the links carry no end mark.
struct Slot {
    Store store = Store::Free;
    int bands = 0;
    std::vector<MachineBuffer> blocks{};  // memory
    EmsHandle handle = kNoEmsHandle;      // EMS
    int first_record = 0;                 // disk
    UiRect rect{};                        // erase only
};

// The free list runs from head to tail through the links of the records. Record n starts at byte n
// * 16384 of the file. While the file is open the list keeps at least one record, so that there is
// a tail to append to.
struct DiskFile {
    std::optional<DosFile> file{};
    int head = 0;
    int tail = 0;
    int free = 0;
    int total = 0;
};

struct SaveUnderState {
    std::array<Slot, kSlotCount> slots{};
    unsigned stores = kStoreAny;
    bool enabled = true;
    // The result of the first look at expanded memory is kept for later saves, a failure included.
    bool ems_checked = false;
    bool ems_usable = false;
    Bytes transfer = Bytes(kBlockSize);
    DiskFile disk{};
    std::optional<std::string> directory{};
    std::string name = "$DAZIDU$.SAV";
};

SaveUnderState& state() {
    return machine_local<SaveUnderState>();
}

bool fail(UiError code) {
    ui_set_error_code(code);
    return false;
}

// The rectangles of the bands: as few as keep each band's image within a block.
std::vector<UiRect> bands_of(const UiRect& rect) {
    const int height = rect.height();
    for (int n = 1;; ++n) {
        // Height divided by n, rounded up: 100 rows in 3 bands give 99 / 3 + 1 = 34, so the bands
        // have 34, 34 and 32 rows. The height must be at least 1. A band of one row ends the
        // search, as it cannot be cut further.
        const int band_height = (height - 1) / n + 1;
        if (gfx_image_size({rect.left, rect.top, rect.right, rect.top + band_height - 1}) <
                kLargestBandImage + 1 ||
            band_height == 1) {
            std::vector<UiRect> bands;
            for (int top = rect.top; top <= rect.bottom; top += band_height) {
                bands.push_back({rect.left, top, rect.right, std::min(rect.bottom, top + band_height - 1)});
            }
            return bands;
        }
    }
}

// Fills a block with a band: its header and the screen's image of it.
void fill_block(ByteSpan block, const UiRect& band, uint16_t link) {
    const BlockHeader header{link,
                             static_cast<int16_t>(band.left),
                             static_cast<int16_t>(band.top),
                             static_cast<int16_t>(band.right),
                             static_cast<int16_t>(band.bottom),
                             {}};
    // The coordinates go with the image, so a block can be drawn without its slot knowing the
    // rectangle.
    write_record(block, 0, header);
    const SavedPort saved;
    // The image is read under a default Port, so the clip of the current window does not take
    // part.
    gfx_port() = Port{};
    gfx_read_image(band, block.subspan(kImageOffset));
}

// Draws a block at the place in its header, moved by (dx, dy): a band saved at (40, 50) and moved
// by (8, -10) lands at (48, 40). The blocks of an area can therefore be drawn in whatever order
// they come.
void draw_block(ByteView block, int dx, int dy) {
    const BlockHeader header = *read_record<BlockHeader>(block);
    const SavedPort saved;
    gfx_port() = Port{};
    gfx_write_image({header.left + dx, header.top + dy}, block.subspan(kImageOffset));
}

// Finds a slot but does not claim it. The slot stays Free until one of the save functions has
// stored its last band and assigns it, so a failed save has no slot to give back.
int free_slot() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (state().slots[i].store == Store::Free) return i;
    }
    ui_set_error_code(UiError::SaveUnderNoSlot);
    return kNoSaveUnder;
}

// Expanded memory ------------------------------------------------------------------------------------------

bool ems_usable() {
    SaveUnderState& saved = state();
    if (saved.ems_checked) return saved.ems_usable;
    // Set before the tests, so that a failure is remembered too. Later calls then return false
    // without setting the error code again.
    saved.ems_checked = true;
    if (!sys_ems_present()) return fail(UiError::SaveUnderNoEmsDriver);
    if (sys_ems_status() != EmsStatus::Ok) return fail(UiError::SaveUnderEmsFailed);
    const int handles = sys_ems_handle_count();
    if (sys_ems_free_pages() < kMinimumEmsPages || handles < 0 || handles >= kEmsMaxHandles)
        return fail(UiError::SaveUnderEmsExhausted);
    saved.ems_usable = true;
    return true;
}

// Uses one page for each band. Page i holds band i and carries i as its link, which
// restore_from_ems compares before drawing.
bool save_to_ems(Slot& slot, const std::vector<UiRect>& bands) {
    if (!ems_usable()) return false;
    const EmsHandle handle = sys_ems_alloc(static_cast<int>(bands.size()));
    if (handle == kNoEmsHandle) return fail(UiError::SaveUnderEmsFailed);
    const std::span<uint8_t> pages = sys_ems_bytes(handle);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        fill_block(pages.subspan(i * kEmsPageSize, kBlockSize), bands[i], static_cast<uint16_t>(i));
    }
    slot = {.store = Store::Ems, .bands = static_cast<int>(bands.size()), .handle = handle};
    return true;
}

bool restore_from_ems(const Slot& slot, int dx, int dy) {
    const std::span<uint8_t> pages = sys_ems_bytes(slot.handle);
    for (int i = 0; i < slot.bands; ++i) {
        const std::size_t start = static_cast<std::size_t>(i) * kEmsPageSize;
        // The length is checked first, because taking a subspan beyond the end is undefined.
        if (pages.size() < start + kBlockSize) return fail(UiError::SaveUnderEmsFailed);
        const ByteView block = pages.subspan(start, kBlockSize);
        // A page with another number does not hold this band. Drawing stops there, and the bands
        // before it are already on the screen.
        if (read_record<BlockHeader>(block)->link != i) return fail(UiError::SaveUnderEmsFailed);
        draw_block(block, dx, dy);
    }
    return true;
}

// Conventional memory --------------------------------------------------------------------------------------

bool save_to_memory(Slot& slot, const std::vector<UiRect>& bands) {
    // The blocks gather in a local vector, so if a later one cannot be allocated, the earlier ones
    // go with the vector and the slot is unchanged.
    std::vector<MachineBuffer> blocks;
    for (const UiRect& band : bands) {
        MachineBuffer block(kBlockSize);
        if (block.empty()) return fail(UiError::SaveUnderNoMemory);
        fill_block(block.bytes(), band, 0);
        blocks.push_back(std::move(block));
    }
    slot = {.store = Store::Memory, .bands = static_cast<int>(bands.size()), .blocks = std::move(blocks)};
    return true;
}

bool restore_from_memory(const Slot& slot, int dx, int dy) {
    for (const MachineBuffer& block : slot.blocks) {
        if (block.empty()) return fail(UiError::SaveUnderEmsFailed);
        draw_block(block.bytes(), dx, dy);
    }
    return true;
}

// The disk file --------------------------------------------------------------------------------------------

std::string file_path() {
    // A directory set by the program goes before TMP, even if it is empty. The path is built anew
    // on each call, so reopen and ui_saveunder_free_all find the open file by it only while the
    // directory, the name and TMP stay the same.
    const SaveUnderState& saved = state();
    std::string directory = saved.directory ? *saved.directory : machine_getenv("TMP").value_or("");
    // C:\TMP becomes C:\TMP\, while an empty directory gets no backslash, which would otherwise
    // mean the root.
    if (!directory.empty() && directory.back() != '\\') directory += '\\';
    return directory + saved.name;
}

bool write_links(DosFile& file, int first, int count) {
    // This needs a buffer of its own: when take_record makes the file grow, the transfer buffer
    // already holds the band that is to be written.
    Bytes record(kBlockSize, 0);
    for (int k = first; k < first + count; ++k) {
        // Each record links to its successor, the last one to a record beyond the range. With
        // first 0 and count 10, record 9 links to 10, which is the number that the first record of
        // a later growth gets.
        write_record(record, 0, LeU16(static_cast<uint16_t>(k + 1)));
        if (!file.write_at(static_cast<uint32_t>(k) * kBlockSize, record)) return false;
    }
    return file.flush();
}

// Closes the file and opens it again; on DOS, closing enters the new length in the directory. If
// the opening fails, disk.file is left empty and later disk calls find no file.
bool reopen(DiskFile& disk) {
    if (disk.file && !disk.file->close()) return false;
    disk.file = DosFile::open(file_path(), OpenMode::Update);
    return disk.file.has_value();
}

bool read_link(DosFile& file, int record, uint16_t& link) {
    LeU16 word;
    if (!file.read_at(static_cast<uint32_t>(record) * kBlockSize, writable_bytes_of(word))) return false;
    link = word;
    return true;
}

bool write_link(DosFile& file, int record, uint16_t link) {
    return file.write_at(static_cast<uint32_t>(record) * kBlockSize, bytes_of(LeU16(link)));
}

// Takes the head of the free list and writes the transfer buffer into it.
std::optional<int> take_record() {
    DiskFile& disk = state().disk;
    if (!disk.file && !ui_saveunder_file_open(kRecordsOnDemand)) return std::nullopt;
    // Growing while one record is still left keeps the list from running empty. The last free
    // record gets a true successor before its link is read, and give_back still finds a tail to
    // append to.
    if (disk.free < 2 && !ui_saveunder_file_grow(kRecordsOnDemand)) return std::nullopt;
    const int record = disk.head;
    uint16_t next = 0;
    if (!read_link(*disk.file, record, next)) return fail(UiError::SaveUnderFileFailed), std::nullopt;
    // The write below covers the whole record, its link included, so the link is first copied into
    // the buffer. The next record to be taken is the one it names, and so the records taken for
    // one area form a chain without further writes.
    write_record(state().transfer, 0, LeU16(next));
    if (!disk.file->write_at(static_cast<uint32_t>(record) * kBlockSize, state().transfer))
        return fail(UiError::SaveUnderFileFailed), std::nullopt;
    // The list moves on only after the write succeeded; until then the record still counts as
    // free.
    disk.head = next;
    --disk.free;
    return record;
}

// Puts a record at the end of the free list and gives the next record of its chain; with `read_all` the
// whole record is read into the transfer buffer.
std::optional<int> give_back(int record, bool read_all) {
    DiskFile& disk = state().disk;
    uint16_t next = 0;
    // The old tail now points to this record. The record's own link is still intact and must be
    // read in this same call, because the next record given back overwrites it.
    bool done = write_link(*disk.file, disk.tail, static_cast<uint16_t>(record));
    if (done && read_all) {
        done = disk.file->read_at(static_cast<uint32_t>(record) * kBlockSize, state().transfer);
        next = read_record<BlockHeader>(state().transfer)->link;
    } else if (done) {
        done = read_link(*disk.file, record, next);
    }
    if (!done) return fail(UiError::SaveUnderFileFailed), std::nullopt;
    // The counts change only when both disk accesses succeeded.
    ++disk.free;
    disk.tail = record;
    return next;
}

bool save_to_disk(Slot& slot, const std::vector<UiRect>& bands) {
    if (!state().disk.file && !ui_saveunder_file_open(kFirstFileRecords)) return false;
    int first = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // The link 0 is a placeholder that take_record replaces.
        fill_block(state().transfer, bands[i], 0);
        const std::optional<int> record = take_record();
        if (!record) return false;
        // The first record is enough to find the rest, since each one links to the record taken
        // after it.
        if (i == 0) first = *record;
    }
    slot = {.store = Store::Disk, .bands = static_cast<int>(bands.size()), .first_record = first};
    return true;
}

// Gives the chain back record by record and draws it on the way if a shift is passed. Without one,
// give_back reads just the links, not the images. It stops at the first disk error.
bool release_from_disk(const Slot& slot, std::optional<UiPoint> draw_moved) {
    if (!state().disk.file) return fail(UiError::SaveUnderNoFile);
    int record = slot.first_record;
    for (int i = 0; i < slot.bands; ++i) {
        const std::optional<int> next = give_back(record, draw_moved.has_value());
        if (!next) return false;
        if (draw_moved) draw_block(state().transfer, draw_moved->x, draw_moved->y);
        record = *next;
    }
    return true;
}

// Draws the chain of records without giving them back.
bool draw_from_disk(const Slot& slot, int dx, int dy) {
    DiskFile& disk = state().disk;
    if (!disk.file) return fail(UiError::SaveUnderNoFile);
    int record = slot.first_record;
    for (int i = 0; i < slot.bands; ++i) {
        if (!disk.file->read_at(static_cast<uint32_t>(record) * kBlockSize, state().transfer))
            return fail(UiError::SaveUnderFileFailed);
        draw_block(state().transfer, dx, dy);
        // The buffer still holds the record just drawn, so its link costs no further disk access.
        record = read_record<BlockHeader>(state().transfer)->link;
    }
    return true;
}

// Slots ----------------------------------------------------------------------------------------------------

Slot* slot_at(int number) {
    // Negative numbers are refused before the remainder is taken, which is how kNoSaveUnder comes
    // to be ignored.
    if (number < 0) return nullptr;
    // Just the low byte of the number counts: 258 means slot 2, while 24 to 255 name no slot.
    number %= 256;
    if (number >= kSlotCount) return nullptr;
    return &state().slots[number];
}

void erase(const UiRect& rect, int dx, int dy) {
    gfx_fill_rect(rect.moved(dx, dy), FillPattern::Back);
}

// Ends a slot's use, with or without drawing it. The slot becomes Free even if the drawing fails,
// and the failure shows only in the error code.
void release(Slot& slot, std::optional<UiPoint> draw_moved) {
    switch (slot.store) {
        case Store::Memory:
            if (draw_moved) restore_from_memory(slot, draw_moved->x, draw_moved->y);
            break;
        case Store::Ems:
            if (draw_moved) restore_from_ems(slot, draw_moved->x, draw_moved->y);
            // The slot holds a bare handle, so the pages must be freed before the slot is cleared;
            // memory blocks go with the assignment at the end.
            sys_ems_free(slot.handle);
            break;
        case Store::Disk: release_from_disk(slot, draw_moved); break;
        case Store::Erase:
            if (draw_moved) erase(slot.rect, draw_moved->x, draw_moved->y);
            break;
        case Store::Free: break;
    }
    slot = {};
}

}  // namespace

int ui_saveunder_save(const UiRect& rect) {
    // An empty rectangle takes no slot; bands_of relies on at least one row.
    if (rect.empty()) return kNoSaveUnder;
    const unsigned stores = state().stores;
    const std::vector<UiRect> bands = bands_of(rect);
    const int number = free_slot();
    if (number == kNoSaveUnder) return kNoSaveUnder;
    Slot& slot = state().slots[number];
    // A store that fails leaves the slot Free for the next one to try. The error code it set is
    // not cleared here when a later store succeeds.
    if ((stores & kStoreEms) && save_to_ems(slot, bands)) return number;
    if ((stores & kStoreMemory) && save_to_memory(slot, bands)) return number;
    if ((stores & kStoreDisk) && save_to_disk(slot, bands)) return number;
    if (stores & kStoreEraseOnly) {
        // Keeps no image, just the rectangle; restoring fills it with the background.
        slot = {.store = Store::Erase, .rect = rect};
        return number;
    }
    return kNoSaveUnder;
}

void ui_saveunder_restore(int slot, int dx, int dy) {
    Slot* saved = slot_at(slot);
    if (!saved) return;
    if (saved->store == Store::Free) {
        ui_set_error_code(UiError::SaveUnderWrongStore);
        return;
    }
    release(*saved, UiPoint{dx, dy});
}

void ui_saveunder_put_back(int slot, int dx, int dy) {
    Slot* saved = slot_at(slot);
    if (!saved) return;
    switch (saved->store) {
        case Store::Memory: restore_from_memory(*saved, dx, dy); break;
        case Store::Ems: restore_from_ems(*saved, dx, dy); break;
        case Store::Disk: draw_from_disk(*saved, dx, dy); break;
        // An erase-only slot goes through release and is Free afterwards, unlike a slot of the
        // other stores.
        case Store::Erase: release(*saved, UiPoint{dx, dy}); break;
        case Store::Free: ui_set_error_code(UiError::SaveUnderWrongStore); break;
    }
}

// Gives up the saved picture without drawing it. A slot that is already Free passes through
// unharmed.
void ui_saveunder_discard(int slot) {
    if (Slot* saved = slot_at(slot)) release(*saved, std::nullopt);
}

void ui_saveunder_free_all() {
    // The slots go first, because releasing a disk slot needs the open file.
    for (Slot& slot : state().slots) release(slot, std::nullopt);
    DiskFile& disk = state().disk;
    if (disk.file) {
        disk.file->close();
        disk = {};
        dos_remove(file_path());
    }
}

void ui_saveunder_set_stores(unsigned stores) {
    // Counts for saves to come; a slot already filled remembers its own store.
    state().stores = stores;
}

unsigned ui_saveunder_stores() {
    return state().stores;
}

void ui_saveunder_enable(bool on) {
    // ui_saveunder_save does not look at this flag; its callers test it, as ui_window_show does.
    state().enabled = on;
}

bool ui_saveunder_enabled() {
    return state().enabled;
}

// Creates the file with its records linked, closes it and opens it again for updating. The free
// list starts anew at record 0, so no slot may still hold disk records at this point.
bool ui_saveunder_file_open(int records) {
    if (records < 1) return fail(UiError::SaveUnderFileFailed);
    SaveUnderState& saved = state();
    DiskFile& disk = saved.disk;
    const unsigned stores = saved.stores;
    // The disk store is switched off while the file is being made, and the old bits come back on
    // success and failure alike.
    saved.stores &= ~kStoreDisk;
    std::optional<DosFile> file = DosFile::open(file_path(), OpenMode::Create);
    bool done = file && write_links(*file, 0, records);
    // The close stands first in the condition so that it also happens after a failed write.
    if (file) done = file->close() && done;
    disk = {};
    if (done) {
        disk.file = DosFile::open(file_path(), OpenMode::Update);
        done = disk.file.has_value();
    }
    saved.stores = stores;
    if (!done) {
        disk = {};
        return fail(UiError::SaveUnderFileFailed);
    }
    // With 10 records, the head is 0, the tail 9, and 10 are free.
    disk.free = disk.total = records;
    disk.head = 0;
    disk.tail = records - 1;
    return true;
}

bool ui_saveunder_file_grow(int records) {
    DiskFile& disk = state().disk;
    if (!disk.file) return fail(UiError::SaveUnderGrowWithoutFile);
    if (records < 1) return fail(UiError::SaveUnderFileFailed);
    // Hooks the first new record onto the old tail. Growing 10 records by 4 links record 9 to 10,
    // adds 10 to 13 and makes 13 the tail. The counts follow only when the links are written and
    // the file is open again.
    bool done = write_link(*disk.file, disk.tail, static_cast<uint16_t>(disk.total));
    done = done && write_links(*disk.file, disk.total, records) && reopen(disk);
    if (!done) return fail(UiError::SaveUnderFileFailed);
    disk.free += records;
    disk.total += records;
    disk.tail = disk.total - 1;
    return true;
}

void ui_saveunder_set_dir(std::string_view directory) {
    state().directory = std::string(directory);
}

void ui_saveunder_set_name(std::string_view name) {
    state().name = std::string(name);
}

}  // namespace kestrel
