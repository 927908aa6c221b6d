// The scene log: table SCENES, one record for each logged take, in the order of reel and in-point.
// Move through it with Table's own top(), skip() and go(); these functions know the fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/timecode.h"
#include "platform/tables/table.h"

namespace kestrel {

constexpr std::string_view kSceneTable = "SCENES";
constexpr std::string_view kSceneIndex = "LOGKEY";

// Texts are held without their trailing blanks, and are cut to their fields when written.
struct SceneRecord {
    int roll = 0;
    std::string prefix;  // SP
    int scene = 0;
    std::string take;
    int line = 0;
    std::string description;   // SHOTDESC
    std::string camera_angle;  // CAMANGLE
    TimeCode play_in = 0;
    TimeCode play_out = 0;
    int priority = 0;
    bool deleted = false;

    bool operator==(const SceneRecord&) const = default;
};

// The LOGKEY of a place in a reel.
double log_key(int roll, TimeCode frame);

// Prefix, scene and camera angle as the one text that the logger shows: "A12B", or " 12" without a prefix.
std::string log_scene_label(const SceneRecord& record);
void log_parse_scene_label(std::string_view label, SceneRecord& record);

enum class SceneIndex { None, Open, Rebuild };

// A table whose index cannot be opened is still returned: see has_index(). Failures go to the database hook.
std::optional<Table> log_open_scene_table(SceneIndex index = SceneIndex::Open);

// The current record.
SceneRecord log_read_scene(const Table& scenes);
// Overwrites `record`, or appends when that is below 1. Gives the record's number, 0 on failure.
// Like every change of a Table it reaches the disk with flush(), pack() or close().
RecordNumber log_write_scene(Table& scenes, const SceneRecord& scene, RecordNumber record = 0);

SeekResult log_seek_take(Table& scenes, int roll, TimeCode frame);
// Goes to the take that starts at that place, else the one before it, else the first. 0 for an empty log.
RecordNumber log_find_take(Table& scenes, int roll, TimeCode frame);
// The take of that reel that starts last at or before the frame, wherever it ends.
std::optional<SceneRecord> log_take_starting_by(Table& scenes, int roll, TimeCode frame);

// Marks the reel's takes deleted; Table::pack() drops them.
bool log_remove_reel_takes(Table& scenes, int roll);

}  // namespace kestrel
