/*
 * Keeps the source list as fixed-size records behind one span, which points at expanded memory
 * pages or at an ordinary vector. Entries are converted to records on the way in and back on the
 * way out. The count says how many records are valid: only writing a whole list can raise it, and
 * attaching pages sets it to zero, so attach before the first write.
 */
#include "editor/source/source_store.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "base/bytes.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct SourceRecord {
    LeI16 reel;
    LeI32 in;
    LeI32 out;
    LeI32 position;
    std::array<char, kSourceTextLength + 1> text;  // ends with a zero
};
// 2 + 3 * 4 + 40 bytes, without padding; 1200 records take 64800 bytes and so fit in four pages of
// 16 KB.
static_assert(sizeof(SourceRecord) == 54);
static_assert(offsetof(SourceRecord, position) == 10 && offsetof(SourceRecord, text) == 14);

struct SourceStore {
    std::span<SourceRecord> records;
    std::vector<SourceRecord> without_ems;
    int count = 0;
};

SourceStore& store() {
    SourceStore& kept = machine_local<SourceStore>();
    // The span is empty only on first use, when ordinary memory is set up for all 1200 records.
    if (kept.records.empty()) {
        kept.without_ems.resize(kSourcesPerPage * kMostSourcePages);
        kept.records = kept.without_ems;
    }
    return kept;
}

SourceRecord record_of(const SourceEntry& entry) {
    SourceRecord record{static_cast<int16_t>(entry.reel), entry.in, entry.out, entry.position, {}};
    // At most 39 characters are copied into the zeroed field, so the closing zero that entry_of
    // looks for is there.
    std::copy_n(entry.text.begin(), std::min(entry.text.size(), kSourceTextLength), record.text.begin());
    return record;
}

SourceEntry entry_of(const SourceRecord& record) {
    const auto end = std::find(record.text.begin(), record.text.end(), '\0');
    return {record.reel, record.in, record.out, record.position, std::string(record.text.begin(), end)};
}

}  // namespace

void ed_source_store_attach(EmsHandle handle, int first_page) {
    SourceStore& kept = store();
    const std::span<SourceRecord> pages = sys_ems_records<SourceRecord>(handle, first_page);
    const size_t room = kSourceStorePages * kEmsPageSize / sizeof(SourceRecord);
    // With too few pages the store keeps its present records and count.
    if (pages.size() < room) return;
    kept.records = pages.first(room);
    kept.without_ems.clear();
    kept.count = 0;
}

int ed_source_store_count() {
    return store().count;
}

SourceEntry ed_source_store_at(int index) {
    // Reel 0 marks an index outside the list; a default entry would carry the reel number of
    // black.
    if (index < 0 || index >= store().count) return {.reel = 0};
    return entry_of(store().records[static_cast<size_t>(index)]);
}

void ed_source_store_put(int index, const SourceEntry& entry) {
    if (index < 0 || index >= store().count) return;
    store().records[static_cast<size_t>(index)] = record_of(entry);
}

std::vector<SourceEntry> ed_source_store_read() {
    std::vector<SourceEntry> entries;
    for (int index = 0; index < store().count; ++index) entries.push_back(ed_source_store_at(index));
    return entries;
}

void ed_source_store_write(std::span<const SourceEntry> entries) {
    SourceStore& kept = store();
    // Entries beyond the room are dropped from the end.
    kept.count = static_cast<int>(std::min(entries.size(), kept.records.size()));
    for (int index = 0; index < kept.count; ++index)
        kept.records[static_cast<size_t>(index)] = record_of(entries[static_cast<size_t>(index)]);
}

}  // namespace kestrel
