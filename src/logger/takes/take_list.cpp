/*
 * Converts scene-log records to list rows and back, and works out the pixel places and text of the
 * rows' cells. The results depend on the arguments and constants alone; no table is read and
 * nothing is drawn. A record comes in through log_row_of_record, log_cell_text and log_cell_rect
 * give what a cell shows and where, and log_row_to_record takes an edited row back. Pointer
 * positions go the other way, through log_row_at and log_column_at.
 */
#include "logger/takes/take_list.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace kestrel {
namespace {

// Entries follow the order of TakeColumn from File on, since log_column_place indexes by the
// enum's value less one.
constexpr std::array<ColumnPlace, kColumnCount> kColumns = {
    {{1, 4}, {6, 11}, {18, 11}, {30, 6}, {37, 4}, {42, 30}}};
// Right edges, in pixels, of the columns as the pointer finds them.
constexpr std::array<int, kColumnCount - 1> kColumnEnds = {56, 152, 248, 304, 344};
constexpr int kCharWidth = 8;
constexpr int kListTop = 72;

std::string cut(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, std::min(text.size(), width)));
}

}  // namespace

TakeRow log_row_of_record(const SceneRecord& scene, RecordNumber record) {
    return {.record = record,
            .reel = scene.roll,
            .in_point = scene.play_in,
            .out_point = scene.play_out,
            .scene_label = cut(log_scene_label(scene), kSceneLabelWidth),
            .take = cut(scene.take, kTakeWidth),
            .description = cut(scene.description, kDescriptionWidth),
            .image = scene.play_in,
            .deleted = scene.deleted};
}

// The record number and the image time code have no field here: the number is passed separately
// when storing, and a moved image is lost once the row is refilled.
SceneRecord log_row_to_record(const TakeRow& row) {
    SceneRecord scene{.roll = row.reel,
                      .take = cut(row.take, kTakeWidth),
                      .description = cut(row.description, kDescriptionWidth),
                      .play_in = row.in_point,
                      .play_out = row.out_point,
                      .deleted = row.deleted};
    log_parse_scene_label(row.scene_label, scene);
    return scene;
}

std::string log_next_take_number(std::string_view take) {
    const int32_t number = leading_int(take);
    return number > 0 ? std::to_string(number + 1) : std::string(take);
}

// The copy keeps reel, label, description and out-point, so the new take starts with no length:
// after take 3 at 100 to 250 comes take 4 at 250 to 250.
TakeRow log_take_after(const TakeRow& above) {
    TakeRow row = above;
    row.record = kNewTake;
    row.in_point = above.out_point;
    row.image = above.out_point;
    row.take = cut(log_next_take_number(above.take), kTakeWidth);
    row.deleted = false;
    return row;
}

// The divisor is the last start position that still fills the list: with 100 records and 10 rows
// it is 91, so position 46 gives 50. A list starting further down, as after PageDown near the end,
// would pass 100 and is capped.
int log_thumb_percent(const TakeListState& list) {
    const int32_t total = list.total;
    if (total <= list.limit() || list.row_count == 0 || list.first_position <= 1) return 1;
    const int64_t percent = int64_t{list.first_position} * 100 / (total - list.limit() + 1);
    return static_cast<int>(std::min<int64_t>(percent, 100));
}

ColumnPlace log_column_place(TakeColumn column) {
    // TakeColumn::None becomes index -1, a huge std::size_t, and at() throws.
    return kColumns.at(static_cast<std::size_t>(static_cast<int>(column) - 1));
}

int log_row_top(int row) {
    return 48 + kRowHeight * row;
}

int log_row_text_y(int row) {
    return 68 + kRowHeight * row;
}

int log_column_text_x(TakeColumn column) {
    return kCharWidth * log_column_place(column).start + 18;
}

UiRect log_cell_rect(int row, TakeColumn column) {
    const ColumnPlace place = log_column_place(column);
    const int left = kCharWidth * place.start + 14;
    return {left, log_row_top(row) + 2, left + kCharWidth * place.width + 6,
            log_row_top(row) + kRowHeight - 2};
}

// Each edge is 8 * (start + width) + 16 from kColumns, as 8 * 17 + 16 = 152 for InPoint, so both
// tables must change together. Anything left of 56 counts as File; log_row_at is what tells
// whether the point is on the list.
TakeColumn log_column_at(int x) {
    for (std::size_t column = 0; column < kColumnEnds.size(); ++column)
        if (x < kColumnEnds[column]) return static_cast<TakeColumn>(column + 1);
    return TakeColumn::Description;
}

int log_row_at(int x, int y, int list_height) {
    if (x <= 8 || x >= kListRight || y <= kListTop || y >= list_height + 40) return 0;
    // 48 lies one row height above row 1, which makes the result 1-based: y = 95 gives 1, y = 96
    // gives 2.
    return (y - 48) / kRowHeight;
}

// Negative counts show as zero, and each divisor is at least 1 so that empty rates cannot divide
// by zero. With 25 frames a second and 90000 an hour, 93784 leaves 3784 within the hour and gives
// 01:02:31:09. The first digit has no % 10 and passes 9 from 100 hours on.
void log_digits_of(TimeCode frames, const TimeCodeRates& rates, int (&digits)[8]) {
    const int32_t n = std::max<TimeCode>(frames, 0);
    const int32_t fps = std::max<int32_t>(rates.per_second, 1);
    const int32_t per_hour = std::max<int32_t>(rates.per_hour.get(), 1);
    const int32_t per_minute = std::max<int32_t>(rates.per_minute.get(), 1);
    const int32_t within_hour = n % per_hour;
    const int32_t seconds = (n % per_minute) / fps;
    const int32_t frame = n % fps;
    digits[0] = n / std::max<int32_t>(rates.per_ten_hours.get(), 1);
    digits[1] = n / per_hour % 10;
    digits[2] = within_hour / std::max<int32_t>(rates.per_ten_minutes.get(), 1);
    digits[3] = within_hour / per_minute % 10;
    digits[4] = seconds / 10;
    digits[5] = seconds % 10;
    digits[6] = frame / 10;
    digits[7] = frame % 10;
}

std::string log_digit_timecode(TimeCode frames, const TimeCodeRates& rates) {
    int d[8];
    log_digits_of(frames, rates, d);
    return format_text("%d%d:%d%d:%d%d:%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

TimeCode log_timecode_from_digits(const int (&d)[8], int frames_per_second) {
    const int hours = d[0] * 10 + d[1];
    const int minutes = d[2] * 10 + d[3];
    const int seconds = d[4] * 10 + d[5];
    const int frames = d[6] * 10 + d[7];
    return frames_per_second * ((hours * 60 + minutes) * 60 + seconds) + frames;
}

std::string log_cell_text(const TakeRow& row, TakeColumn column, const TimeCodeRates& rates) {
    switch (column) {
        case TakeColumn::File: return format_text("%c%03d", row.deleted ? '*' : ' ', row.reel);
        case TakeColumn::InPoint: return log_digit_timecode(row.in_point, rates);
        case TakeColumn::OutPoint: return log_digit_timecode(row.out_point, rates);
        case TakeColumn::Scene: return row.scene_label;
        case TakeColumn::Take: return row.take;
        case TakeColumn::Description: return row.description;
        case TakeColumn::None: break;
    }
    return {};
}

}  // namespace kestrel
