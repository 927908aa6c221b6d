/*
 * Turns the editor's options into text and back through a single table that ties each name to its
 * field. Reading starts from the defaults in EditorSettings and overwrites them through the table.
 */
#include "job/editor_settings.h"

#include <vector>

#include "base/text.h"
#include "job/settings_file.h"

namespace kestrel {
namespace {

// Both directions use this list, so a row added here is read and written alike. The rows refer to
// the fields of s, which must therefore outlive them. The audio names count from 1 and the array
// from 0: "saved_enable_audio 6" is element 5.
std::vector<SettingRow> rows_of(EditorSettings& s) {
    const auto level = [](std::string_view name, int& field) {
        return SettingRow{.name = name, .field = field, .lowest = 0, .highest = kHighestMasterLevel};
    };
    return {{"edl_list_view", s.edl_list_view},
            {"precue_after_trim", s.precue_after_trim},
            {"two_pictures", s.two_pictures},
            {"hide_time_code", s.hide_time_code},
            {"keep_sync_on_rec", s.keep_sync_on_rec},
            {"spfx_enabled", s.spfx_enabled},
            {"lock_head_tail", s.lock_head_tail},
            {"saved_enable_video", s.saved_enable_video},
            {"saved_enable_audio 1", s.saved_enable_audio[0]},
            {"saved_enable_audio 2", s.saved_enable_audio[1]},
            {"saved_enable_audio 3", s.saved_enable_audio[2]},
            {"saved_enable_audio 4", s.saved_enable_audio[3]},
            {"saved_enable_audio 5", s.saved_enable_audio[4]},
            {"saved_enable_audio 6", s.saved_enable_audio[5]},
            level("master_level_left", s.master_level_left),
            level("master_level_right", s.master_level_right),
            {"mixing_enabled", s.mixing_enabled},
            {"saved_enable_overlay", s.saved_enable_overlay},
            {"yc_output", s.yc_output},
            {"update_rec_vcr", s.update_rec_vcr},
            {"lock_source_catalog", s.lock_source_catalog},
            {"eventwise_sync_counter", s.eventwise_sync_counter},
            {"original_source_tc", s.original_source_tc},
            {"stream_muting", s.stream_muting},
            {"saved_follow_source", s.saved_follow_source}};
}

}  // namespace

EditorSettings ed_settings_parse(std::string_view text) {
    EditorSettings settings;
    settings_read(rows_of(settings), split_lines(text), NumberReading::Leading);
    // This has to follow the read, or a stored 1 would switch the option on.
    settings.yc_output = false;
    return settings;
}

std::string ed_settings_text(const EditorSettings& settings) {
    // The table needs fields it can write to, so it is built over a copy and the caller's settings
    // stay const.
    EditorSettings copy = settings;
    return settings_text(rows_of(copy), "\n", "\n");
}

}  // namespace kestrel
