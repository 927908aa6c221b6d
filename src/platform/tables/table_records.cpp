// The record buffer: its fields, and storing it.
#include <charconv>

#include "base/text.h"
#include "platform/tables/registry.h"
#include "platform/tables/table.h"
#include "platform/tables/table_state.h"

namespace kestrel {
namespace {

std::span<char> field_space(TableState& state, Field field) {
    if (dbf_field_text(state.buffer, field).empty()) return {};
    return std::span(state.buffer).subspan(field.offset, field.width);
}

// Right-aligned; stars when it does not fit, as in dBASE.
template <typename... ValueAndFormat>
void put_number(TableState& state, Field field, ValueAndFormat... value_and_format) {
    const std::span<char> space = field_space(state, field);
    if (space.empty()) return;
    char* const first = space.data();
    char* const end = first + space.size();
    const std::to_chars_result result = std::to_chars(first, end, value_and_format...);
    if (result.ec == std::errc()) {
        // The digits are written at the left and then moved: 42 in a field of 5 goes to the last
        // two places, and the first three become blanks. A number that fills the field is already
        // in place, and copy_backward does not allow a destination that ends where its source
        // does.
        std::fill(first, result.ptr == end ? first : std::copy_backward(first, result.ptr, end), ' ');
    } else {
        std::fill(first, end, '*');
        state.buffer_overflowed = true;
    }
}

bool check_buffer(const TableState& state) {
    // The flag outlives the field that set it: a fitting number put there later does not clear it.
    // It lasts until a record is loaded or the buffer is blanked, and until then append and write
    // refuse, so that the stars do not reach the table.
    return !state.buffer_overflowed || db_fail(DbError::IllegalField);
}

}  // namespace

std::string Table::get_text(Field field) const {
    return std::string(dbf_field_text(state_->buffer, field));
}

std::string Table::get_trimmed(Field field) const {
    return std::string(trim_right(dbf_field_text(state_->buffer, field)));
}

char Table::get_char(Field field) const {
    const std::string_view text = dbf_field_text(state_->buffer, field);
    return text.empty() ? ' ' : text.front();
}

int32_t Table::get_int(Field field) const {
    return leading_int(dbf_field_text(state_->buffer, field));
}

bool Table::is_deleted() const {
    return state_->buffer.front() == kDeletedRecord;
}

void Table::blank() {
    state_->buffer.assign(state_->contents.record_size, ' ');
    state_->buffer_overflowed = false;
}

void Table::set_text(Field field, std::string_view text) {
    set_field_text(field_space(*state_, field), text, ' ');
}

void Table::set_char(Field field, char value) {
    set_text(field, {&value, 1});
}

void Table::set_int(Field field, int32_t value) {
    // The fixed form supplies the digits after the point: 5 in a field with 2 decimals becomes
    // 5.00.
    if (field.decimals > 0) return set_double(field, value);
    put_number(*state_, field, value);
}

void Table::set_double(Field field, double value) {
    put_number(*state_, field, value, std::chars_format::fixed, field.decimals);
}

void Table::set_deleted(bool deleted) {
    state_->buffer.front() = deleted ? kDeletedRecord : kLiveRecord;
}

bool Table::append() {
    TableState& state = *state_;
    if (!state.check_open() || !check_buffer(state)) return false;
    state.contents.records += state.buffer;
    // The count already includes the new record, so it is that record's number.
    state.current = record_count();
    if (state.index) state.index->add(state.current, state.buffer);
    state.unsaved = true;
    return true;
}

bool Table::write(RecordNumber record) {
    TableState& state = *state_;
    if (!state.check_record(record) || !check_buffer(state)) return false;
    state.current = record;
    // An unchanged record leaves the index and the unsaved flag alone.
    if (state.contents.record(record) == state.buffer) return true;
    // The index is given the old bytes as well as the new, so this comes before they are
    // overwritten.
    if (state.index) state.index->change(record, state.contents.record(record), state.buffer);
    state.contents.records.replace((record - 1) * state.buffer.size(), state.buffer.size(), state.buffer);
    state.unsaved = true;
    return true;
}

bool Table::write() {
    return write(state_->current);
}

bool Table::mark_deleted() {
    // Reloading drops what was set in the buffer since the last move, so that only the mark is
    // written.
    if (!go(state_->current)) return false;
    set_deleted(true);
    return write();
}

}  // namespace kestrel
