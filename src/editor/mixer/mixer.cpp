/*
 * Offers the mixer menu and carries out the chosen item. The point items work on the tracks whose
 * buttons are on, which is why the command swaps in its own set of buttons while an item runs.
 * Inserting and adjusting go through a dialog on separate settings before the mix list is touched,
 * while the master levels are changed in place.
 */
#include "editor/mixer/mixer.h"

#include "editor/mixer/dialogs.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/state.h"
#include "edl/edit/mix_edits.h"
#include "edl/undo/undo.h"
#include "platform/machine/state.h"
#include "ui/forms/named_controls.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

enum class MixerItem { InsertPoint, AdjustPoint, RemovePoint, ClearToEnd, MasterVolume, Count };

// The dialogs get references to these, so each lock keeps its position from one dialog to the
// next; the track and master locks are separate.
struct MixerLocks {
    bool tracks = false;
    bool masters = false;
};

std::optional<int> choose_item(bool mixing) {
    return ed_column_menu(
        ed_beside(EditorControl::Mixer),
        ui_controls_by_name<MixerItem>({{MixerItem::InsertPoint, ed_menu_item(" Insert point ", 'I', mixing)},
                                        {MixerItem::AdjustPoint, ed_menu_item(" Adjust point ", 'A', mixing)},
                                        {MixerItem::RemovePoint, ed_menu_item(" Remove point ", 'R', mixing)},
                                        {MixerItem::ClearToEnd, ed_menu_item(" Clear to end ", 'C', mixing)},
                                        {MixerItem::MasterVolume, ed_menu_item(" Master volume ", 'M')}}),
        kHelpMixer);
}

void ed_mix_point_dialog(EditorState& state, MixPointAction action) {
    MixPointSettings settings = ed_mix_point_settings(state, action);
    if (!ed_mix_run_point_dialog(settings, machine_local<MixerLocks>().tracks)) return;
    const MixResult result = ed_mix_apply_point(state, action, settings);
    if (result != MixResult::Done) {
        return ed_message_box("Cannot Insert Point",
                              result == MixResult::ListFull ? "Mix List is Full" : "Past End of Mix");
    }
    // Reached only after a successful change, so a refused one makes no backup here.
    edl_undo_backup(
        state, action == MixPointAction::Insert ? UndoAction::InsertMixPoint : UndoAction::AdjustMixPoint);
}

void set_master_volume(EditorState& state) {
    EditorSettings& settings = state.settings;
    bool& locked = machine_local<MixerLocks>().masters;
    // Without Save the new levels stay in the settings but are not written here.
    if (!ed_mix_run_master_dialog(settings.master_level_left, settings.master_level_right, locked)) return;
    edl_clear_marks(state.edl);
    ed_settings_write();
}

// With no audio button on, a point action is meant for every audio track.
PerTrack<bool> tracks_to_mix(const EditState& state) {
    PerTrack<bool> tracks = state.record_enable;
    // The fill covers audio_track_count entries from the first audio track; the other buttons keep
    // their state.
    if (edl_enabled_audio_tracks(state).empty())
        std::fill_n(&tracks[kFirstAudioTrack], state.edl.audio_track_count, true);
    return tracks;
}

}  // namespace

void ed_mixer_command() {
    EditorState& state = ed_state();
    const auto item = choose_item(state.settings.mixing_enabled);
    if (!item) return;
    // Puts the old buttons back on every way out of the switch. The item is chosen first, so
    // leaving the menu changes nothing.
    const ScopedValue buttons(state.record_enable, tracks_to_mix(state));
    switch (ui_control_name<MixerItem>(*item)) {
        case MixerItem::InsertPoint: return ed_mix_point_dialog(state, MixPointAction::Insert);
        case MixerItem::AdjustPoint: return ed_mix_point_dialog(state, MixPointAction::Adjust);
        case MixerItem::RemovePoint: return ed_mix_remove_point(state);
        case MixerItem::ClearToEnd: return ed_mix_clear_to_end(state);
        case MixerItem::MasterVolume: return set_master_volume(state);
        case MixerItem::Count: return;
    }
}

}  // namespace kestrel
