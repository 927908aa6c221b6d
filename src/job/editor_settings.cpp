#include "job/editor_settings.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "base/text.h"

namespace kestrel {
namespace {

// A switch or a master level.
using SettingsLine = std::variant<bool*, int*>;

std::vector<SettingsLine> lines_of(EditorSettings& settings) {
    return {&settings.edl_list_view,
            &settings.precue_after_trim,
            &settings.two_pictures,
            &settings.hide_time_code,
            &settings.keep_sync_on_rec,
            &settings.spfx_enabled,
            &settings.lock_head_tail,
            &settings.saved_enable_video,
            &settings.saved_enable_audio[0],
            &settings.saved_enable_audio[1],
            &settings.saved_enable_audio[2],
            &settings.saved_enable_audio[3],
            &settings.saved_enable_audio[4],
            &settings.saved_enable_audio[5],
            &settings.master_level_left,
            &settings.master_level_right,
            &settings.mixing_enabled,
            &settings.saved_enable_overlay,
            &settings.yc_output,
            &settings.update_rec_vcr,
            &settings.lock_source_catalog,
            &settings.eventwise_sync_counter,
            &settings.original_source_tc,
            &settings.stream_muting,
            &settings.saved_follow_source};
}

void assign(bool* setting, int value) {
    *setting = value != 0;
}

void assign(int* level, int value) {
    *level = std::clamp(value, 0, kHighestMasterLevel);
}

}  // namespace

EditorSettings ed_settings_parse(std::string_view text) {
    EditorSettings settings;
    const std::vector<SettingsLine> lines = lines_of(settings);
    const std::vector<std::string_view> values = split_lines(text);
    for (std::size_t index = 0; index < std::min(lines.size(), values.size()); ++index) {
        std::visit([&](auto* setting) { assign(setting, leading_int(values[index])); }, lines[index]);
    }
    settings.yc_output = false;
    return settings;
}

std::string ed_settings_text(const EditorSettings& settings) {
    EditorSettings copy = settings;
    std::string text;
    for (const SettingsLine& line : lines_of(copy)) {
        text += format_text("%d\n", std::visit([](auto* setting) -> int { return *setting; }, line));
    }
    return text;
}

}  // namespace kestrel
