// The take list: the takes of the scene log that the logger shows, one row each, in LOGKEY order (reel,
// then in-point), starting at some record of the index. This file holds the rows and the list's geometry;
// take_table.h fills and stores them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/timecode.h"
#include "job/scene_table.h"
#include "media/system_block.h"
#include "platform/tables/table.h"
#include "ui/geometry.h"

namespace kestrel {

inline constexpr RecordNumber kNewTake = -1;  // a row not yet stored; 0 is an empty slot

inline constexpr std::size_t kSceneLabelWidth = 6;
inline constexpr std::size_t kTakeWidth = 4;
inline constexpr std::size_t kDescriptionWidth = 30;

struct TakeRow {
    RecordNumber record = 0;
    int reel = 0;
    TimeCode in_point = 0;
    TimeCode out_point = 0;
    std::string scene_label;  // SP, SCENE and CAMANGLE as one text
    std::string take;
    std::string description;
    TimeCode image = 0;  // the frame that the picture wall shows for the take
    bool deleted = false;

    bool filled() const { return record != 0; }
};

// Scene-log fields to a row and back. The row's image starts at its in-point.
TakeRow log_row_of_record(const SceneRecord& scene, RecordNumber record);
SceneRecord log_row_to_record(const TakeRow& row);

struct TakeListState {
    std::vector<TakeRow> rows;   // as many as the layout has rows
    int row_count = 0;           // rows filled
    int selected = 0;            // 1-based; 0 none
    int pointer_row = 0;         // the row under the pointer; 0 none
    int32_t first_position = 1;  // of the first row in index order, from 1
    RecordNumber total = 0;      // records of SCENES
    bool editing = false;

    int limit() const { return static_cast<int>(rows.size()); }
    TakeRow& row(int one_based) { return rows.at(static_cast<std::size_t>(one_based - 1)); }
    const TakeRow& row(int one_based) const { return rows.at(static_cast<std::size_t>(one_based - 1)); }
    bool has_selection() const { return selected >= 1 && selected <= row_count; }
};

TakeListState& log_take_list();

// The take number after `take`, or `take` itself when it is not a number above 0.
std::string log_next_take_number(std::string_view take);

// A new take that follows `above`: it starts where that one ends, with the next take number.
TakeRow log_take_after(const TakeRow& above);

// Percent of the scroll bar's thumb.
int log_thumb_percent(const TakeListState& list);

// The columns of the list.
enum class TakeColumn { None = 0, File = 1, InPoint, OutPoint, Scene, Take, Description };
inline constexpr int kColumnCount = 6;

struct ColumnPlace {
    int start;  // character cells of 8 pixels
    int width;
};
ColumnPlace log_column_place(TakeColumn column);

inline constexpr int kRowHeight = 24;
inline constexpr int kListLeft = 12;
inline constexpr int kListRight = 604;

// Pixel places of row r (1-based).
int log_row_top(int row);
int log_row_text_y(int row);
int log_column_text_x(TakeColumn column);
UiRect log_cell_rect(int row, TakeColumn column);

// Under a point of the VGA screen; None and 0 off the list.
TakeColumn log_column_at(int x);
int log_row_at(int x, int y, int list_height);

// A cell's text as the list shows it.
std::string log_cell_text(const TakeRow& row, TakeColumn column, const TimeCodeRates& rates);

// Eight digits HH:MM:SS:FF from a frame count, by the rates of the system block.
std::string log_digit_timecode(TimeCode frames, const TimeCodeRates& rates);
// The frame count of eight digits, without any drop-frame correction.
TimeCode log_timecode_from_digits(const int (&digits)[8], int frames_per_second);
void log_digits_of(TimeCode frames, const TimeCodeRates& rates, int (&digits)[8]);

}  // namespace kestrel
