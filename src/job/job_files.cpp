/*
 * Fills a directory with the tables, texts and subdirectory that a job needs. Each step leaves
 * what already exists as it is and counts that as success, so a repeated call adds just what is
 * absent. The steps are chained, and the first failure ends the work with false.
 */
#include "job/job_files.h"

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "job/desttape.h"
#include "job/labels.h"
#include "job/scene_table.h"
#include "job/settings_file.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/machine/settings.h"
#include "platform/tables/table.h"

namespace kestrel {
namespace {

constexpr FieldType kNumber = FieldType::Numeric;
constexpr FieldType kText = FieldType::Character;

// Each entry is a field's name, type and width. These widths bound what an EDL table can hold:
// EVENT, for example, has four places.
std::vector<FieldSpec> edl_fields() {
    return {{"EVENT", kNumber, 4},     {"ROLL", kNumber, 4},       {"MODE", kText, 1},
            {"FXFILE", kNumber, 4},    {"TRANSITION", kText, 1},   {"WIPE", kNumber, 3},
            {"LENGTH", kNumber, 6},    {"PLAYIN", kNumber, 11},    {"PLAYOUT", kNumber, 11},
            {"RECORDIN", kNumber, 11}, {"RECORDOUT", kNumber, 11}, {"RECORDED", kText, 1}};
}

// LOGKEY has to hold what log_key computes. Reel 9999 with frame 9999999 gives 99999999999, eleven
// digits, which fit in its thirteen places.
std::vector<FieldSpec> scene_fields() {
    return {{"ROLL", kNumber, 4},    {"SP", kText, 2},        {"SCENE", kText, 6},
            {"TAKE", kText, 4},      {"LINE", kText, 4},      {"SHOTDESC", kText, 30},
            {"CAMANGLE", kText, 2},  {"PLAYIN", kNumber, 11}, {"PLAYOUT", kNumber, 11},
            {"LOGKEY", kNumber, 13}, {"PRIORITY", kNumber, 3}};
}

// The width is the length to which labels are cut in memory, so a cut label fits its field.
std::vector<FieldSpec> label_fields() {
    return {{"NUMBER", kNumber, 4}, {"LABEL", kText, kLabelLength}};
}

// The dialogs only replace lines, so every key that they save must be here.
constexpr char kStartingSettings[] = R"(; Capture and export settings of this job.
CaptureRes= Medium
CaptureStills= %d
CaptureStillQuant= 0
CaptureRelQuant= 0
CaptureUQVLimit= 32600
AudLineLevel= 1
CaptVertStart= 0
CaptBlankTop= 0
CaptBlankBottom= 0
CaptureSyncMode= 1
CaptureSource= 0
ExportRes= High
ExportStills= %d
ExportStillQuant= 0
ExportRelQuant= 0
ExportUQVLimit= 32600
)";

// The machine's one key frame interval fills both %d places, CaptureStills and ExportStills.
std::string starting_settings() {
    const int interval = machine_settings().key_frame_interval;
    return format_text(kStartingSettings, interval, interval);
}

bool provide_text(const std::string& path, std::string_view text) {
    return dos_file_exists(path) || dos_write_text(path, text);
}

bool provide_table(const std::string& name, const std::vector<FieldSpec>& fields) {
    if (dos_file_exists(name + ".DBF")) return true;
    // The result is true only if closing succeeds too, because a new table reaches the disk by
    // then at the latest.
    std::optional<Table> table = Table::create(name, fields);
    return table && table->close();
}

// Opens the table to index the records already in it, so a lost index is made again from an
// existing log. The table must therefore be there before this is called.
bool provide_scene_index(const std::string& table_name, const std::string& index_name) {
    if (dos_file_exists(index_name + ".NDX")) return true;
    std::optional<Table> scenes = Table::open(table_name);
    return scenes && scenes->create_index(index_name, "LOGKEY") && scenes->close();
}

}  // namespace

bool job_create_files(std::string_view directory) {
    const auto path = [&](std::string_view name) {
        // With no directory the bare name is used, which DOS resolves against the current
        // directory.
        return directory.empty() ? std::string(name) : dos_join_path(directory, name);
    };
    // The scene log marks a directory as a job, so it comes last.
    return provide_table(path(kEdlTemplateTable), edl_fields()) &&
           provide_table(path(kLabelsTable), label_fields()) && provide_text(path(kDestTapeList), "") &&
           provide_text(path(kSettingsFile), starting_settings()) &&
           (dos_dir_exists(path(kUndoDirectory)) || dos_make_dir(path(kUndoDirectory))) &&
           provide_table(path(kSceneTable), scene_fields()) &&
           provide_scene_index(path(kSceneTable), path(kSceneIndex));
}

}  // namespace kestrel
