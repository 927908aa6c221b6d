// Moving about a table, in the order of its index when it has one.
#include "platform/tables/registry.h"
#include "platform/tables/table.h"
#include "platform/tables/table_state.h"

namespace kestrel {
namespace {

// The current record's place in the order, from 0; the record count at the end, -1 before the first move.
int64_t current_rank(const TableState& state) {
    // Without an index the order is that of the record numbers, so record 1 has rank 0. A place
    // off the table has no index entry and takes the same sum: 0 gives -1, and 6 in a table of 5
    // records gives 5.
    if (!state.index || state.current < 1 || state.current > state.contents.count()) return state.current - 1;
    return static_cast<int64_t>(state.index->rank_of(state.current, state.contents.record(state.current)));
}

void load(TableState& state, RecordNumber number) {
    state.current = number;
    state.buffer_overflowed = false;
    if (number <= state.contents.count()) {
        state.buffer = state.contents.record(number);
    } else {
        state.buffer.assign(state.contents.record_size, ' ');
    }
}

// Goes to the nearest place there is and returns whether it was the one wanted. In a table of 5,
// rank 7 is cut to 5, which loads record 6 as blanks, and rank -1 is cut to 0, which loads the
// first record; both return false.
bool move_to_rank(TableState& state, int64_t wanted) {
    if (!state.check_open()) return false;
    const RecordNumber count = state.contents.count();
    const auto rank = static_cast<RecordNumber>(std::clamp<int64_t>(wanted, 0, count));
    load(state, state.index && rank < count ? state.index->entries()[rank].record : rank + 1);
    return wanted >= 0 && wanted < count;
}

}  // namespace

bool Table::top() {
    return move_to_rank(*state_, 0);
}

bool Table::bottom() {
    return move_to_rank(*state_, record_count() - 1);
}

bool Table::skip(int32_t count) {
    return move_to_rank(*state_, current_rank(*state_) + count);
}

bool Table::go(RecordNumber record) {
    if (!state_->check_record(record)) return false;
    load(*state_, record);
    return true;
}

SeekResult Table::seek(double key) {
    if (!state_->check_open() || !(has_index() || db_fail(DbError::NoIndex))) return SeekResult::Error;
    const size_t rank = state_->index->first_rank_from(key);
    // A rank equal to the record count names no entry, so this has to be ruled out before the
    // entry is read below. The table is then left at its end.
    if (!move_to_rank(*state_, static_cast<int64_t>(rank))) return SeekResult::PastEnd;
    return state_->index->entries()[rank].key == key ? SeekResult::Found : SeekResult::NextGreater;
}

bool Table::at_end() const {
    return record_count() == 0 || state_->current > record_count();
}

RecordNumber Table::record_number() const {
    return state_->current;
}

int32_t Table::position() const {
    return static_cast<int32_t>(current_rank(*state_)) + 1;
}

RecordNumber Table::record_count() const {
    return state_->contents.count();
}

}  // namespace kestrel
