/*
 * Each dialog item is a row that points at a member of the settings, so display and flipping work
 * on the same option without a case for each. Leaving the dialog compares two copies of the
 * settings, so an option flipped twice counts as unchanged.
 */
#include "editor/settings/configuration.h"

#include "base/text.h"

namespace kestrel {

std::vector<ConfigurationItem> ed_configuration_items(bool single_screen) {
    std::vector<ConfigurationItem> items{
        {" SPFX Enabled ", 'F', &EditorSettings::spfx_enabled, false},
        {" Mixing Enabled ", 'M', &EditorSettings::mixing_enabled, false},
        {" Y/C Video Output ", 'Y', &EditorSettings::yc_output, false},
        {" Video @ Full Screen ", 'V', &EditorSettings::two_pictures, true},
        {"    Display Time Code ", 'D', &EditorSettings::hide_time_code, true},
        {"    Update Rec VCR ", 'U', &EditorSettings::update_rec_vcr, false},
        {" Lock Source Catalog ", 'L', &EditorSettings::lock_source_catalog, false},
        {" Eventwise Sync Counter ", 'E', &EditorSettings::eventwise_sync_counter, false},
        {" Keep Sync on REC ", 'K', &EditorSettings::keep_sync_on_rec, false},
        {" Original Source TC ", 'O', &EditorSettings::original_source_tc, false},
        {" Stream Muting On ", 'S', &EditorSettings::stream_muting, false},
    };
    // This drops the last row, so Stream Muting must stay at the end of the list.
    if (single_screen) items.pop_back();
    return items;
}

bool ed_configuration_flip(EditorSettings& settings, char hot_key, bool single_screen) {
    for (const ConfigurationItem& item : ed_configuration_items(single_screen)) {
        if (item.hot_key == to_upper(hot_key)) {
            // The stored option is flipped, also for inverse items: if two_pictures is true, V
            // makes it false and Video @ Full Screen then shows as on.
            settings.*item.field = !(settings.*item.field);
            return true;
        }
    }
    return false;
}

// Turning effects on sets both effects_marks and build_effects; turning them off sets
// effects_marks alone.
ConfigurationChanges ed_configuration_changes(const EditorSettings& before, const EditorSettings& after) {
    return {
        .effects_marks = before.spfx_enabled != after.spfx_enabled,
        .mixing = before.mixing_enabled != after.mixing_enabled,
        .build_effects = !before.spfx_enabled && after.spfx_enabled,
        .source_picture = before.original_source_tc != after.original_source_tc,
        .stream_toggles = before.stream_muting != after.stream_muting,
        .yc_output = before.yc_output != after.yc_output,
        .layout = before.two_pictures != after.two_pictures,
    };
}

}  // namespace kestrel
