// The edit screen's commands, one for each control of the table and each letter key.
#pragma once

#include <optional>
#include <string>

#include "editor/seek/original_tc.h"
#include "ui/forms/control.h"

namespace kestrel {

// A letter or digit command; `from_video` when it was typed with the pointer on the video monitor.
void ed_key_command(int key, bool from_video = false);
// The one edit key: two presses record on every track whose button is on.
void ed_record_command(bool from_video = false);

// While a record event is open with Overwrite on, the record cursor follows the source and the other way.
void ed_record_follows_source();
void ed_source_follows_record();

// The Files menu; true when the EDL or the source changed.
bool ed_files_menu();
// The number and title that an EDL is saved under. A number outside 0 to 999 is refused and the dialog
// stays, with what was typed; replacing another EDL is asked about.
struct SaveAnswer {
    int number = 0;
    std::string title;
};
std::optional<SaveAnswer> ed_save_dialog();

// The reel picker; true when another source was chosen.
bool ed_open_avs();
// True when the user confirmed leaving.
bool ed_quit_confirmed();
// After a close of the window: whether the editor leaves, asking about unsaved changes as Quit does.
bool ed_quit_on_close();
void ed_undo_command();
// Lift, Move, Copy and Flip: the L key's two or three presses.
void ed_event_command();
// The place of a tape's time code among the reels, chosen from a list when there are several.
std::optional<TimeCodeMatch> ed_find_original_tc(TimeCode label);

// The menus of those commands: the index chosen.
std::optional<int> ed_event_menu();
std::optional<int> ed_seek_choice();
std::optional<int> ed_cue_choice();
void ed_seek();
void ed_cue();
void ed_trim_command();
void ed_info_box();
void ed_configuration();
void ed_edl_list_window();
void ed_set_edit_duration();

// F1 to F10 anywhere on the edit screen; the help topic is that of the control under the pointer.
// The help topic of a place of the edit screen that is no control: the time line, a sync counter, or else
// the index.
int ed_help_topic_at(UiPoint point);
void ed_function_key(const InputEvent& event, int topic);
HookResult ed_event_hook(ControlRecord* under_pointer);

// After every command: the buttons' lights, the counters and the read-outs.
void ed_refresh_screen();
// The whole edit screen, as at the start.
void ed_draw_edit_screen();

}  // namespace kestrel
