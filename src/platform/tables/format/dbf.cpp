/*
 * Turns the bytes of a .DBF file into TableContents and back, and reads single values out of a
 * record. Parsing and creating a table both go through dbf_empty_table(), which checks the fields
 * and adds up the record size, so both obey the same limits. The records stay one string of
 * fixed-width text, and a Field gives the place of a value within a record.
 */
#include "platform/tables/format/dbf.h"

#include <charconv>
#include <cmath>

#include "base/text.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

constexpr uint8_t kVersion = 3;
constexpr uint8_t kVersionMask = 0x07;
constexpr uint8_t kEndOfFields = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
// With at most 255 fields of at most 255 bytes, a record has no more than 65026 bytes, so its size
// fits the 16 bits of the header.
constexpr size_t kMostFields = 255;
constexpr size_t kLongestName = 10;
constexpr int kWidestField = 255;
constexpr int kYearBase = 1900;

struct DbfHeader {
    uint8_t version = kVersion;
    uint8_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    LeU32 record_count;
    LeU16 header_size;
    LeU16 record_size;
    std::array<uint8_t, 20> reserved{};
};
static_assert(sizeof(DbfHeader) == 32);

struct DbfField {
    std::array<char, 11> name{};
    FieldType type = FieldType::Character;
    LeU32 unused;
    uint8_t width = 0;
    uint8_t decimals = 0;
    std::array<uint8_t, 14> reserved{};
};
static_assert(offsetof(DbfField, width) == 16 && sizeof(DbfField) == 32);

bool is_possible(const FieldSpec& field) {
    return !field.name.empty() && field.name.size() <= kLongestName && field.width > 0 &&
           field.width <= kWidestField && field.decimals >= 0 && field.decimals < field.width;
}

std::vector<FieldSpec> parse_fields(ByteView header) {
    std::vector<FieldSpec> fields;
    // For two fields the header has 32 + 2 * 32 + 1 = 97 bytes. At 96 only the end mark is left,
    // too short for a descriptor, so the read ends the loop. The test below catches a mark with
    // more bytes behind it.
    for (size_t at = sizeof(DbfHeader); const auto field = read_record<DbfField>(header, at);
         at += sizeof(DbfField)) {
        if (header[at] == kEndOfFields) break;
        fields.push_back({std::string(field_text(field->name)), field->type, field->width, field->decimals});
    }
    return fields;
}

}  // namespace

Field TableContents::field(std::string_view name) const {
    // Byte 0 of a record is its deletion mark, so widths of 10 and 5 give the offsets 1 and 11.
    // When two fields share a name, the first one is found.
    int offset = 1;
    for (const FieldSpec& spec : fields) {
        if (equals_ignoring_case(spec.name, name)) return {offset, spec.width, spec.decimals};
        offset += spec.width;
    }
    return {};
}

std::optional<TableContents> dbf_empty_table(std::span<const FieldSpec> fields) {
    if (fields.empty() || fields.size() > kMostFields) return std::nullopt;
    TableContents table;
    for (const FieldSpec& field : fields) {
        if (!is_possible(field)) return std::nullopt;
        table.fields.push_back({to_upper(field.name), field.type, field.width, field.decimals});
        table.record_size += field.width;
    }
    return table;
}

std::optional<TableContents> dbf_parse(ByteView file) {
    const auto header = read_record<DbfHeader>(file);
    if (!header || (header->version & kVersionMask) != kVersion || header->header_size > file.size()) {
        return std::nullopt;
    }
    std::optional<TableContents> table = dbf_empty_table(parse_fields(file.first(header->header_size)));
    if (!table || table->record_size != header->record_size) return std::nullopt;
    const ByteView body = file.subspan(header->header_size);
    // Dividing avoids an overflow for a huge count. With records of 16 bytes, a body of 50 holds
    // 50 / 16 = 3: a count of 4 is refused, and with a count of 3 the last 2 bytes are ignored.
    if (body.size() / table->record_size < header->record_count) return std::nullopt;
    table->records = bytes_text(body.first(header->record_count * table->record_size));
    return table;
}

Bytes dbf_serialise(const TableContents& table) {
    const DateTime today = machine_date_time();
    DbfHeader header;
    header.year = today.year - kYearBase;
    header.month = today.month;
    header.day = today.day;
    header.record_count = table.count();
    header.header_size = sizeof(DbfHeader) + table.fields.size() * sizeof(DbfField) + 1;
    header.record_size = table.record_size;

    Bytes file;
    file.reserve(header.header_size + table.records.size() + 1);
    append_record(file, header);
    for (const FieldSpec& spec : table.fields) {
        DbfField field;
        set_field_text(field.name, spec.name);
        field.type = spec.type;
        field.width = spec.width;
        field.decimals = spec.decimals;
        append_record(file, field);
    }
    file.push_back(kEndOfFields);
    append_bytes(file, text_bytes(table.records));
    file.push_back(kEndOfFile);
    return file;
}

std::string_view dbf_field_text(std::string_view record, Field field) {
    const bool fits = field && field.offset > 0 && size_t(field.offset) + field.width <= record.size();
    return fits ? record.substr(field.offset, field.width) : std::string_view();
}

double dbf_number(std::string_view text) {
    // from_chars takes neither leading blanks nor a plus sign. It stops at the first character
    // that does not fit, and without digits `value` stays 0.
    text = trim_left(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // from_chars also reads "inf" and "nan". A NaN has no place in an order, so index keys could
    // not be sorted with one among them.
    return std::isfinite(value) ? value : 0;
}

}  // namespace kestrel
