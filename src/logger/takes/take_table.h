// The take list against the scene table: filling the rows, storing them, paging and scrolling through
// the index, and the edits of the Edit menu. The screen is left to the caller, which repaints what the
// results name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logger/takes/take_list.h"

namespace kestrel {

// The scene table that the logger keeps open, with its LOGKEY index.
std::optional<Table>& log_scene_table();
// Opens SCENES with its index, or leaves the list empty when it cannot be opened.
bool log_open_scenes();

// Refills the list from that record (<= 0: the first in the index). Gives the number of rows filled.
int log_fill_rows(TakeListState& list, Table& scenes, RecordNumber first);

// Stores the row: appended when it has no record yet, else over its record. Every change reaches the disk
// at once, so that a crash loses at most the edit in hand. False when the table refused it.
bool log_write_row(TakeListState& list, Table& scenes, int row);

// The record that a paging key starts the list at.
enum class PageKey { Home, PageUp, PageDown, End };
RecordNumber log_page_target(const TakeListState& list, Table& scenes, PageKey key);

// The record that scrolling by n records starts the list at, and whether that ran off an end.
struct ScrollTarget {
    RecordNumber record = 0;
    bool ran_off = false;
};
ScrollTarget log_scroll_target(const TakeListState& list, Table& scenes, int32_t n);

// The record at a percentage of the scroll bar.
RecordNumber log_thumb_target(const TakeListState& list, Table& scenes, int percent);

// Flips the deleted mark of a filled row and stores it.
bool log_flip_deleted(TakeListState& list, Table& scenes, int row);

// The edits of the Edit menu on the selected row s. Each needs a selection (the caller refuses
// otherwise), writes what it changes at once, and leaves the selection on s.
bool log_insert_take(TakeListState& list, Table& scenes);
bool log_join_up(TakeListState& list, Table& scenes);    // needs s > 1
bool log_join_down(TakeListState& list, Table& scenes);  // needs s below the last filled row
bool log_split_take(TakeListState& list, Table& scenes);
bool log_point_to_image(TakeListState& list, Table& scenes, bool out_point);

// Marks every take of the reel deleted, and refills from the take of the first row.
bool log_remove_reel(TakeListState& list, Table& scenes, int reel);
// Packs the table (deleted takes go) and refills as log_remove_reel does.
bool log_save_and_clean(TakeListState& list);

// Cuts a file of `length` frames into takes of `per_take` frames under one slate, appended to the table.
// Gives the record of the first new take, 0 on failure.
RecordNumber log_lazy_takes(TakeListState& list, Table& scenes, int reel, TimeCode length, TimeCode per_take,
                            std::string_view slate);

// Searches forward in index order from the record after `from`; the record found, or 0.
RecordNumber log_find_scene(Table& scenes, RecordNumber from, int scene);
RecordNumber log_find_description(Table& scenes, RecordNumber from, std::string_view text);

}  // namespace kestrel
