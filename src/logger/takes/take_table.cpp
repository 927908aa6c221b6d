/*
 * Keeps the rows of the take list in step with the scene table. Paging, scrolling and the thumb
 * only work out a starting record, which log_fill_rows then turns into rows. Edits change the rows
 * in memory first and store them through store_row, so after a failed write the list can differ
 * from the table. The calls share the table's current record and leave it moved, so code that
 * depends on it must position the table itself.
 */
#include "logger/takes/take_table.h"

#include <algorithm>

#include "base/text.h"

namespace kestrel {
namespace {

// Moves the rows from `from` down by one place, up to `count` rows; the last one drops out of the list.
void shift_down(TakeListState& list, int from, int count) {
    // Runs from the bottom up so that each row is read before it is overwritten. With from 2 and
    // count 4, row 3 goes to 4 and row 2 to 3; row 2 keeps its old content for the caller to
    // replace. count must not exceed limit().
    for (int row = count; row > from; --row) list.row(row) = list.row(row - 1);
}

RecordNumber first_visible(const TakeListState& list) {
    return list.row_count > 0 ? list.rows.front().record : 0;
}

// Where the list starts again after a change that renumbers or removes records.
RecordNumber take_of_first_row(bool had_rows, Table& scenes, const TakeRow& first) {
    // Reel and in-point identify the take here because packing changes record numbers. A result of
    // 0 makes log_fill_rows start at the top of the index.
    return had_rows ? log_find_take(scenes, first.reel, first.in_point) : 0;
}

}  // namespace

bool log_open_scenes() {
    std::optional<Table>& scenes = log_scene_table();
    // The old table is destroyed before the new one is opened, so the two are not open together.
    scenes.reset();
    scenes = log_open_scene_table(SceneIndex::Open);
    return scenes.has_value();
}

int log_fill_rows(TakeListState& list, Table& scenes, RecordNumber first) {
    list.total = scenes.record_count();
    // Everything is cleared before the table is positioned, so a failure leaves an empty list
    // rather than old rows. The selection is not touched.
    for (TakeRow& row : list.rows) row = {};
    list.row_count = 0;
    list.first_position = 1;
    const bool placed = first <= 0 ? scenes.top() : scenes.go(first);
    if (!placed || scenes.at_end()) return 0;
    if (first > 0) list.first_position = scenes.position();
    while (list.row_count < list.limit()) {
        list.rows[static_cast<std::size_t>(list.row_count++)] =
            log_row_of_record(log_read_scene(scenes), scenes.record_number());
        if (!scenes.skip(1) || scenes.at_end()) break;
    }
    return list.row_count;
}

namespace {

// Stores without flushing, so that an edit of two rows can share one flush. A new row takes over
// its record number at once; without that, the next write would append it again. A refused row
// keeps its edited values and its old number.
bool store_row(TakeListState& list, Table& scenes, int row) {
    TakeRow& take = list.row(row);
    const bool appending = take.record <= 0;
    const RecordNumber stored = log_write_scene(scenes, log_row_to_record(take), appending ? 0 : take.record);
    if (stored == 0) return false;
    if (appending) {
        take.record = stored;
        ++list.total;
    }
    return true;
}

}  // namespace

bool log_write_row(TakeListState& list, Table& scenes, int row) {
    return store_row(list, scenes, row) && scenes.flush();
}

RecordNumber log_page_target(const TakeListState& list, Table& scenes, PageKey key) {
    // One less than a page, so that a row stays in view: with 10 rows PageUp goes back 9 records
    // and the old first row becomes the last. End uses the same step to put the last record in the
    // last row.
    const int32_t back = -(list.limit() - 1);
    switch (key) {
        case PageKey::Home: return scenes.top() ? scenes.record_number() : 0;
        case PageKey::PageUp:
            if (first_visible(list) <= 0 || !scenes.go(first_visible(list)))
                return log_page_target(list, scenes, PageKey::Home);
            scenes.skip(back);
            return scenes.record_number();
        case PageKey::PageDown:
            if (list.row_count == 0) return log_page_target(list, scenes, PageKey::End);
            return list.row(list.row_count).record;
        case PageKey::End:
            if (!scenes.bottom()) return 0;
            scenes.skip(back);
            return scenes.record_number();
    }
    return 0;
}

ScrollTarget log_scroll_target(const TakeListState& list, Table& scenes, int32_t n) {
    const RecordNumber first = first_visible(list);
    if (first <= 0 || !scenes.go(first)) return {.record = 0, .ran_off = true};
    // Checked before moving, in 64 bits so that a large n cannot overflow. From position 3, n = -5
    // gives -2, which lands on the first record and reports ran_off.
    const int64_t target = int64_t{scenes.position()} + n;
    if (target < 1) return {.record = scenes.top() ? scenes.record_number() : 0, .ran_off = true};
    if (target > scenes.record_count())
        return {.record = scenes.bottom() ? scenes.record_number() : 0, .ran_off = true};
    scenes.skip(n);
    return {.record = scenes.record_number(), .ran_off = false};
}

RecordNumber log_thumb_target(const TakeListState& list, Table& scenes, int percent) {
    // The inverse of log_thumb_percent: with 100 records and 10 rows, 50 percent gives 50 * 91 /
    // 100 = 45, reached by skipping 44 from the top. A list shorter than its rows stays at the
    // top.
    const int64_t position = int64_t{percent} * (list.total - list.limit() + 1) / 100;
    if (!scenes.top()) return 0;
    if (position > 1) scenes.skip(static_cast<int32_t>(position - 1));
    return scenes.at_end() ? 0 : scenes.record_number();
}

bool log_flip_deleted(TakeListState& list, Table& scenes, int row) {
    TakeRow& take = list.row(row);
    if (take.record <= 0 || !scenes.go(take.record)) return false;
    // The mark is read from the table, so a row that is out of date still flips what is stored.
    take.deleted = !scenes.is_deleted();
    return log_write_row(list, scenes, row);
}

// Takes from row s on move down, and the last drops out of a full list but stays in the table. At
// s = 1 there is no take above to follow, so the new row remains a copy of the old first one.
// Setting kNewTake is then essential: with the copied number the write would replace the original
// take.
bool log_insert_take(TakeListState& list, Table& scenes) {
    const int s = list.selected;
    const int count = std::min(list.row_count + 1, list.limit());
    if (s < list.limit()) shift_down(list, s, count);
    list.row_count = count;
    TakeRow& take = list.row(s);
    if (s > 1) take = log_take_after(list.row(s - 1));
    take.record = kNewTake;
    take.deleted = false;
    take.image = take.in_point;
    return log_write_row(list, scenes, s);
}

namespace {

bool join(TakeListState& list, Table& scenes, int neighbour, bool upwards) {
    TakeRow& take = list.row(list.selected);
    if (upwards) {
        take.in_point = list.row(neighbour).in_point;
    } else {
        take.out_point = list.row(neighbour).out_point;
    }
    list.row(neighbour).deleted = true;
    // The widened take is stored before its neighbour is marked deleted, so if the second write
    // fails the range is covered twice rather than lost. Joining 200 to 300 up with 100 to 200
    // gives 100 to 300.
    return store_row(list, scenes, list.selected) && store_row(list, scenes, neighbour) && scenes.flush();
}

}  // namespace

bool log_join_up(TakeListState& list, Table& scenes) {
    return list.selected > 1 && join(list, scenes, list.selected - 1, true);
}

bool log_join_down(TakeListState& list, Table& scenes) {
    return list.selected < list.row_count && join(list, scenes, list.selected + 1, false);
}

// The existing record keeps the later part and a new one gets the earlier: 100 to 300 with its
// image at 180 becomes 180 to 300, with 100 to 180 inserted above. The later part is stored before
// the shift, because in the last row it has no place left in the list afterwards.
bool log_split_take(TakeListState& list, Table& scenes) {
    const int s = list.selected;
    const TakeRow kept = list.row(s);
    list.row(s).in_point = kept.image;
    if (!store_row(list, scenes, s)) return false;
    const int count = std::min(list.row_count + 1, list.limit());
    if (s < list.limit()) shift_down(list, s, count);
    list.row_count = count;
    TakeRow& before = list.row(s);
    before = kept;
    before.record = kNewTake;
    before.deleted = false;
    before.out_point = kept.image;
    before.image = kept.in_point;
    return log_write_row(list, scenes, s);
}

bool log_point_to_image(TakeListState& list, Table& scenes, bool out_point) {
    TakeRow& take = list.row(list.selected);
    (out_point ? take.out_point : take.in_point) = take.image;
    return log_write_row(list, scenes, list.selected);
}

bool log_remove_reel(TakeListState& list, Table& scenes, int reel) {
    // Copied because the refill clears the rows. An empty list still has a blank front row, hence
    // had_rows.
    const TakeRow first = list.rows.front();
    const bool had_rows = list.row_count > 0;
    const bool removed = log_remove_reel_takes(scenes, reel) && scenes.flush();
    log_fill_rows(list, scenes, take_of_first_row(had_rows, scenes, first));
    return removed;
}

bool log_save_and_clean(TakeListState& list) {
    std::optional<Table>& scenes = log_scene_table();
    const TakeRow first = list.rows.front();
    const bool had_rows = list.row_count > 0;
    bool packed = scenes && scenes->pack();
    if (scenes) scenes->close();
    // The call stands first so that the table is reopened even when packing failed.
    packed = log_open_scenes() && packed;
    if (scenes) log_fill_rows(list, *scenes, take_of_first_row(had_rows, *scenes, first));
    return packed;
}

RecordNumber log_lazy_takes(TakeListState& list, Table& scenes, int reel, TimeCode length, TimeCode per_take,
                            std::string_view slate) {
    // Rounds up, so the last take may be short: 1000 frames by 300 give 4 takes, the last from 900
    // to 999. A per_take of 0 or less gives one take of the whole file. Takes stored before a
    // failure stay in the table, and the rows are not refilled here.
    const int32_t count = per_take <= 0 ? 1 : std::max<int32_t>(1, (length + per_take - 1) / per_take);
    RecordNumber first = 0;
    for (int32_t take = 1; take <= count; ++take) {
        TakeRow row{.record = kNewTake,
                    .reel = reel,
                    .in_point = per_take <= 0 ? 0 : (take - 1) * per_take,
                    .out_point = take == count ? length - 1 : take * per_take,
                    .scene_label = std::string(slate.substr(0, std::min(slate.size(), kSceneLabelWidth))),
                    .take = std::to_string(take),
                    .description = format_text("Scene %.*s Take %d", static_cast<int>(slate.size()),
                                               slate.data(), static_cast<int>(take))};
        row.image = row.in_point;
        const RecordNumber stored = log_write_scene(scenes, log_row_to_record(row), 0);
        if (stored == 0) return 0;
        ++list.total;
        if (first == 0) first = stored;
    }
    return scenes.flush() ? first : 0;
}

RecordNumber log_find_scene(Table& scenes, RecordNumber from, int scene) {
    if (from <= 0 || !scenes.go(from)) return 0;
    const Field field = scenes.field("SCENE");
    // Steps before testing, so passing the last hit as `from` finds the next one. The search stops
    // at the end without wrapping.
    while (scenes.skip(1) && !scenes.at_end())
        if (scenes.get_int(field) == scene) return scenes.record_number();
    return 0;
}

RecordNumber log_find_description(Table& scenes, RecordNumber from, std::string_view text) {
    if (from <= 0 || !scenes.go(from)) return 0;
    const std::string wanted = to_lower(text);
    const Field field = scenes.field("SHOTDESC");
    // Both sides are lowered, so case is ignored, and the text may stand anywhere in the
    // description.
    while (scenes.skip(1) && !scenes.at_end())
        if (to_lower(scenes.get_text(field)).find(wanted) != std::string::npos) return scenes.record_number();
    return 0;
}

}  // namespace kestrel
