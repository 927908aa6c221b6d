/*
 * Keeps a sorted list of keys and record numbers in memory beside a table. The entries are derived
 * from the table's records, so the list can be rebuilt from them. Between rebuilds, add() and
 * change() must hear of each record that is stored, because entries are found by binary search on
 * the key and not by record number.
 */
#include "platform/tables/index.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/tables/registry.h"

namespace kestrel {

std::optional<Index> Index::build(std::string path, std::string_view key_field, const TableContents& table) {
    Index index;
    index.path_ = std::move(path);
    index.key_ = table.field(key_field);
    index.contents_.key_expression = to_upper(key_field);
    if (!index.key_) {
        db_fail(DbError::IllegalField);
        return std::nullopt;
    }
    index.rebuild(table);
    return index;
}

std::optional<Index> Index::open(std::string path, const TableContents& table) {
    const std::optional<Bytes> file = dos_read_file(path);
    const std::optional<IndexContents> stored = file ? ndx_parse(*file) : std::nullopt;
    if (!stored || !table.field(stored->key_expression)) {
        db_fail(file ? DbError::DamagedIndex : DbError::Opening);
        return std::nullopt;
    }
    // A table and its index are two files, so a crash or a copy can leave the index behind. The table rules.
    std::optional<Index> index = build(std::move(path), stored->key_expression, table);
    // build() marks the index as unsaved, but one that matches its file needs no writing. It
    // cannot have failed here, since the key field was looked up above.
    index->unsaved_ = index->entries() != stored->entries;
    return index;
}

IndexEntry Index::entry_for(RecordNumber number, std::string_view record) const {
    return {dbf_number(dbf_field_text(record, key_)), number};
}

void Index::rebuild(const TableContents& table) {
    contents_.entries.clear();
    for (RecordNumber number = 1; number <= table.count(); ++number) {
        contents_.entries.push_back(entry_for(number, table.record(number)));
    }
    // The record number is compared second, so equal keys fall into record order.
    std::sort(contents_.entries.begin(), contents_.entries.end());
    unsaved_ = true;
}

void Index::add(RecordNumber number, std::string_view record) {
    const IndexEntry entry = entry_for(number, record);
    contents_.entries.insert(contents_.entries.begin() + rank_of(entry), entry);
    unsaved_ = true;
}

void Index::change(RecordNumber number, std::string_view before, std::string_view after) {
    if (entry_for(number, before) == entry_for(number, after)) return;
    // The entry is found by its old key, so `before` must be the text that was indexed; with other
    // text the wrong entry would go.
    contents_.entries.erase(contents_.entries.begin() + rank_of(number, before));
    add(number, after);
}

bool Index::save() {
    if (unsaved_ && !dos_write_file(path_, ndx_serialise(contents_))) return db_fail(DbError::Writing);
    unsaved_ = false;
    return true;
}

size_t Index::rank_of(const IndexEntry& entry) const {
    return std::lower_bound(entries().begin(), entries().end(), entry) - entries().begin();
}

size_t Index::rank_of(RecordNumber number, std::string_view record) const {
    return rank_of(entry_for(number, record));
}

size_t Index::first_rank_from(double key) const {
    // Record numbers start at 1, so {5, 0} sorts before every entry with key 5. Among the keys 3,
    // 5, 5, 9, key 5 gives rank 1, 6 gives 3, and 10 gives 4, which is the number of entries.
    return rank_of({key, 0});
}

}  // namespace kestrel
