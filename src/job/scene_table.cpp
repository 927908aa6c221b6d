/*
 * Converts scene log records to and from a plain struct, and finds takes by their place on a reel.
 * Reel and in-point are folded into one number, the LOGKEY field, whose index puts the takes in
 * order. Seeks build their key with the same function that writing uses, so the two agree.
 */
#include "job/scene_table.h"

#include <algorithm>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr double kKeysPerReel = 10'000'000.0;
constexpr std::size_t kSceneLabelLength = 6;
constexpr std::size_t kLetterCount = 2;  // of the prefix, and of the camera angle

bool is_letter(char c) {
    return to_upper(c) >= 'A' && to_upper(c) <= 'Z';
}

std::string letters_or_blank(const std::string& letters) {
    return letters.empty() ? " " : letters.substr(0, kLetterCount);
}

}  // namespace

double log_key(int roll, TimeCode frame) {
    // Reel 12 at frame 1500 gives 120001500. Frames must stay from 0 to 9999999, or a key would
    // run into a neighbouring reel. A double holds these whole numbers exactly, while a 32-bit
    // integer would overflow from reel 215 on.
    return roll * kKeysPerReel + frame;
}

std::string log_scene_label(const SceneRecord& record) {
    const std::string label =
        letters_or_blank(record.prefix) + std::to_string(record.scene) + record.camera_angle;
    // The cut takes from the end: prefix "AB", scene 1234 and angle "C" give "AB1234", without the
    // angle.
    return label.substr(0, kSceneLabelLength);
}

// "A12B" is split by position: the letter run ends at 1 and gives the prefix "A", the digits give
// scene 12, and the next letter, at 3, starts the angle "B". At most two letters go to the prefix.
// An angle that would start at the seventh character or later is left empty.
void log_parse_scene_label(std::string_view label, SceneRecord& record) {
    std::size_t position = 0;
    while (position < std::min(label.size(), kLetterCount) && is_letter(label[position])) ++position;
    record.prefix = label.substr(0, position);
    record.scene = leading_int(label.substr(position));

    while (position < label.size() && !is_letter(label[position])) ++position;
    record.camera_angle =
        position < kSceneLabelLength ? trim_right(label.substr(position, kLetterCount)) : "";
}

std::optional<Table> log_open_scene_table(SceneIndex index) {
    std::optional<Table> scenes = Table::open(kSceneTable);
    if (scenes && index == SceneIndex::Open) scenes->open_index(kSceneIndex);
    if (scenes && index == SceneIndex::Rebuild) scenes->create_index(kSceneIndex, "LOGKEY");
    return scenes;
}

SceneRecord log_read_scene(const Table& scenes) {
    const auto number = [&](std::string_view name) { return scenes.get_int(scenes.field(name)); };
    const auto text = [&](std::string_view name) { return scenes.get_trimmed(scenes.field(name)); };
    return {.roll = number("ROLL"),
            .prefix = text("SP"),
            .scene = number("SCENE"),
            .take = text("TAKE"),
            .line = number("LINE"),
            .description = text("SHOTDESC"),
            .camera_angle = text("CAMANGLE"),
            .play_in = number("PLAYIN"),
            .play_out = number("PLAYOUT"),
            .priority = number("PRIORITY"),
            .deleted = scenes.is_deleted()};
}

RecordNumber log_write_scene(Table& scenes, const SceneRecord& scene, RecordNumber record) {
    // Clearing the record first keeps values of the record read before out of fields that are not
    // set below.
    scenes.blank();
    scenes.set_deleted(scene.deleted);
    scenes.set_int(scenes.field("ROLL"), scene.roll);
    scenes.set_int(scenes.field("PLAYIN"), scene.play_in);
    scenes.set_int(scenes.field("PLAYOUT"), scene.play_out);
    // The key is derived again at each write, so a changed reel or in-point also moves the take in
    // the index.
    scenes.set_double(scenes.field("LOGKEY"), log_key(scene.roll, scene.play_in));
    scenes.set_text(scenes.field("SP"), scene.prefix);
    scenes.set_int(scenes.field("SCENE"), scene.scene);
    scenes.set_text(scenes.field("CAMANGLE"), scene.camera_angle);
    scenes.set_text(scenes.field("TAKE"), scene.take);
    scenes.set_int(scenes.field("LINE"), scene.line);
    scenes.set_text(scenes.field("SHOTDESC"), scene.description);
    scenes.set_int(scenes.field("PRIORITY"), scene.priority);
    const bool stored = record < 1 ? scenes.append() : scenes.write(record);
    return stored ? scenes.record_number() : 0;
}

SeekResult log_seek_take(Table& scenes, int roll, TimeCode frame) {
    return scenes.seek(log_key(roll, frame));
}

RecordNumber log_find_take(Table& scenes, int roll, TimeCode frame) {
    if (scenes.record_count() == 0) return 0;
    switch (log_seek_take(scenes, roll, frame)) {
        case SeekResult::Found: break;
        // With takes at frames 100 and 500 of a reel, a search for 300 stops at 500, and one step
        // back reaches 100.
        case SeekResult::NextGreater: scenes.skip(-1); break;
        // Here every key is smaller than the one sought, so the last take is the one before it.
        case SeekResult::PastEnd: scenes.bottom(); break;
        case SeekResult::Error: return 0;
    }
    return scenes.record_number();
}

std::optional<SceneRecord> log_take_starting_by(Table& scenes, int roll, TimeCode frame) {
    if (!scenes.has_index() || log_find_take(scenes, roll, frame) == 0) return std::nullopt;
    SceneRecord take = log_read_scene(scenes);
    // The search goes by key alone, so it can end on the previous reel's last take, or on the
    // first take of the log although that starts later. Neither is an answer for this reel and
    // frame.
    if (take.roll != roll || take.play_in > frame) return std::nullopt;
    return take;
}

bool log_remove_reel_takes(Table& scenes, int roll) {
    const Field reel = scenes.field("ROLL");
    for (bool more = scenes.top(); more; more = scenes.skip()) {
        // The walk ends at the first record that cannot be marked; marks made before it stay.
        if (scenes.get_int(reel) == roll && !scenes.mark_deleted()) return false;
    }
    return true;
}

}  // namespace kestrel
