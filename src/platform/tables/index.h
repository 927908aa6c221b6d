// An open index: every record's key, in order. Its file is written whole when the table is saved.
#pragma once

#include <optional>
#include <string>

#include "platform/tables/format/dbf.h"
#include "platform/tables/format/ndx.h"

namespace kestrel {

class Index {
public:
    // Both report their failures.
    static std::optional<Index> build(std::string path, std::string_view key_field,
                                      const TableContents& table);
    static std::optional<Index> open(std::string path, const TableContents& table);

    void rebuild(const TableContents& table);
    void add(RecordNumber number, std::string_view record);
    void change(RecordNumber number, std::string_view before, std::string_view after);
    bool save();

    // A rank is a place in key order, from 0.
    const std::vector<IndexEntry>& entries() const { return contents_.entries; }
    size_t rank_of(RecordNumber number, std::string_view record) const;
    size_t first_rank_from(double key) const;

private:
    IndexEntry entry_for(RecordNumber number, std::string_view record) const;
    size_t rank_of(const IndexEntry& entry) const;

    std::string path_;
    Field key_;
    IndexContents contents_;
    bool unsaved_ = true;
};

}  // namespace kestrel
