// The editor's options and their file, ksc.cfg in the job directory: one number a line. The sound tool reads
// the master levels from it too.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kestrel {

constexpr std::string_view kEditorSettingsFile = "ksc.cfg";
constexpr int kUnityMasterLevel = 100;
constexpr int kHighestMasterLevel = 250;

struct EditorSettings {
    bool edl_list_view = false;  // true for the Logging view
    bool precue_after_trim = false;
    bool two_pictures = true;
    bool hide_time_code = false;
    bool keep_sync_on_rec = false;
    bool spfx_enabled = false;
    bool lock_head_tail = true;
    int master_level_left = kUnityMasterLevel;  // percent
    int master_level_right = kUnityMasterLevel;
    bool mixing_enabled = false;
    bool yc_output = false;  // written, but always off at the start
    bool update_rec_vcr = false;
    bool lock_source_catalog = false;
    bool eventwise_sync_counter = false;
    bool original_source_tc = false;
    bool stream_muting = true;

    // The buttons as they were at Quit.
    bool saved_enable_video = false;
    std::array<bool, 6> saved_enable_audio{};
    bool saved_enable_overlay = false;
    bool saved_follow_source = false;

    bool operator==(const EditorSettings&) const = default;
};

// Lines that the text lacks keep their defaults.
EditorSettings ed_settings_parse(std::string_view text);
std::string ed_settings_text(const EditorSettings& settings);

}  // namespace kestrel
