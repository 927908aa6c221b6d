// The .DBF file of dBASE III: a header, the field descriptors, and records of text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/tables/table.h"

namespace kestrel {

// The first byte of a record.
constexpr char kLiveRecord = ' ';
constexpr char kDeletedRecord = '*';

struct TableContents {
    std::vector<FieldSpec> fields;
    std::string records;  // one after the other
    size_t record_size = 1;

    RecordNumber count() const { return static_cast<RecordNumber>(records.size() / record_size); }
    std::string_view record(RecordNumber number) const {
        return std::string_view(records).substr((number - 1) * record_size, record_size);
    }
    Field field(std::string_view name) const;
};

// Nothing when a name or a width is impossible.
std::optional<TableContents> dbf_empty_table(std::span<const FieldSpec> fields);

// Nothing unless the bytes hold the whole of a table.
std::optional<TableContents> dbf_parse(ByteView file);
Bytes dbf_serialise(const TableContents& table);

// Empty for a field that does not lie in the record.
std::string_view dbf_field_text(std::string_view record, Field field);
double dbf_number(std::string_view text);  // 0 when there is none

}  // namespace kestrel
