// Where everything of the edit screen lies, for two, four or six audio tracks and for one or two monitors.
// Nothing overlaps, and each track button stands level with its row of the time line.
#pragma once

#include <array>

#include "editor/timeline/geometry.h"

namespace kestrel {

struct EditScreenLayout {
    TimelineGeometry timeline;
    std::array<UiRect, 7> command_icons;  // trim, lift, effect, undo, follow, EDL list, mixer
    UiRect info;                          // the EDL's number and title, insert or overwrite
    UiRect source_panel;
    UiRect record_panel;
    UiRect source_button, source_readout, seek, play_source, jog_source;
    UiRect cue, record, play_edl, jog_edl, record_readout;
    std::array<UiRect, 8> stream_switches;  // overlay, video, audio 1 to 6
    UiRect stream_caption;
    UiRect zoom_out, zoom_in, window_slider;
    UiRect window_area, record_time;
    std::array<UiRect, 8> track_buttons;  // by track
    UiRect duration_name, duration;
    std::array<UiRect, 2> sync_counters;
    UiRect help_note;
    // One monitor: the pictures show through the screen here.
    UiRect pictures;
};

EditScreenLayout ed_edit_screen_layout(int audio_tracks, bool single_screen);

// The layout of the running editor.
const EditScreenLayout& ed_layout();

}  // namespace kestrel
