// The Configuration dialog's check items over the editor's options, and what leaving it must redo.
#pragma once

#include <string_view>
#include <vector>

#include "editor/settings/settings.h"

namespace kestrel {

struct ConfigurationItem {
    std::string_view label;
    char hot_key;
    bool EditorSettings::*field;
    bool shows_inverse;  // the item is on while the option is off

    bool is_on(const EditorSettings& settings) const { return (settings.*field) != shows_inverse; }
};

// Ten items on one monitor, where the stream toggles do not exist; eleven on two.
std::vector<ConfigurationItem> ed_configuration_items(bool single_screen);

// Flips the option of the item with that hot key; false when there is none.
bool ed_configuration_flip(EditorSettings& settings, char hot_key, bool single_screen);

// What changed between the settings before and after the dialog, in the order it is applied.
struct ConfigurationChanges {
    bool effects_marks = false;   // clear the video chain's effect marks
    bool mixing = false;          // redraw the time line, clear the edit marks
    bool build_effects = false;   // effects were turned on: build the missing files
    bool source_picture = false;  // the source is shown again
    bool stream_toggles = false;
    bool yc_output = false;
    bool layout = false;
};
ConfigurationChanges ed_configuration_changes(const EditorSettings& before, const EditorSettings& after);

}  // namespace kestrel
