/*
 * Turns a chain of questions into one FxChoice. The edit state is checked first, then the track
 * buttons are settled, because they decide which menu items are offered. An empty answer ends the
 * chain with nothing chosen, but a button change made by then stays. The Overlay item edits its
 * event in place and also returns nothing, so an empty result does not prove that the state is
 * unchanged.
 */
#include "editor/effects/effect_choice.h"

#include "edl/undo/undo.h"

namespace kestrel {
namespace {

// The message in ed_fx_choose spells this number out, so the two must change together.
constexpr int kShortestFade = 2;

std::optional<std::pair<std::string_view, std::string_view>> refusal(const EditState& state) {
    const bool lifting = state.lift_pending || state.move_block_held;
    if (lifting) return std::pair{"Cannot Enter SPFX", "Lift in Progress"};
    if (edl_record_is_open(state)) return std::pair{"Cannot Enter SPFX", "Record Event is Active"};
    return std::nullopt;
}

// Exactly one of the video and overlay buttons ends up on.
bool settle_mode(EditState& state, const FxDialogs& dialogs) {
    bool& video = state.record_enable[kVideoTrack];
    bool& overlay = state.record_enable[kOverlayTrack];
    // Buttons that already differ are an answer; the question comes up only when both are on or
    // both are off.
    if (video != overlay) return true;
    const std::optional<FxMode> mode = dialogs.mode();
    if (!mode) return false;
    overlay = *mode == FxMode::Overlay;
    video = !overlay;
    return true;
}

// The cell is a position in the picker, so the table turns it into a pattern: cell 3 is Box. A
// reversed wipe is numbered kWipePatternCount higher. A cell outside 0 to 9 counts as a cancel.
std::optional<int> wipe_number(const FxDialogs& dialogs) {
    const std::optional<int> cell = dialogs.wipe_cell();
    if (!cell || *cell < 0 || *cell >= static_cast<int>(kWipePickerCells.size())) return std::nullopt;
    const std::optional<bool> reversed = dialogs.reversed();
    if (!reversed) return std::nullopt;
    return static_cast<int>(kWipePickerCells[*cell]) + (*reversed ? kWipePatternCount : 0);
}

void edit_overlay(EditState& state, const FxDialogs& dialogs) {
    const std::optional<int> index = ed_overlay_event_at(state.overlays, state.record_cursor);
    if (!index || state.overlays.events[*index].record_in > state.record_cursor) return;
    // The dialog works on a copy, so a cancelled placement leaves the stored event as it was.
    OverlayEvent copy = state.overlays.events[*index];
    if (!dialogs.overlay_placement(copy)) return;
    state.overlays.events[*index] = copy;
    ed_overlay_normalise(state.overlays);
    state.changes_made = true;
    edl_undo_backup(state, UndoAction::OverlayEffect);
}

EffectKind kind_of(FxMenuItem item) {
    switch (item) {
        case FxMenuItem::Dissolve: return EffectKind::Dissolve;
        case FxMenuItem::Wipe: return EffectKind::Wipe;
        case FxMenuItem::FadeIn: return EffectKind::FadeIn;
        case FxMenuItem::FadeOut: return EffectKind::FadeOut;
        case FxMenuItem::Freeze: return EffectKind::Freeze;
        // Only Cut should arrive here: ed_fx_choose handles Overlay before it asks for a kind.
        default: return EffectKind::Cut;
    }
}

}  // namespace

std::optional<FxChoice> ed_fx_choose(EditState& state, const FxDialogs& dialogs) {
    if (const auto refused = refusal(state)) {
        dialogs.message(refused->first, refused->second);
        return std::nullopt;
    }
    if (!settle_mode(state, dialogs)) return std::nullopt;
    const bool overlay_on = state.record_enable[kOverlayTrack];
    const std::optional<FxMenuItem> item = dialogs.effect(!overlay_on, overlay_on);
    if (!item) return std::nullopt;
    if (*item == FxMenuItem::Overlay) {
        edit_overlay(state, dialogs);
        return std::nullopt;
    }
    FxChoice choice{.kind = kind_of(*item)};
    if (choice.kind == EffectKind::Wipe) {
        const std::optional<int> wipe = wipe_number(dialogs);
        if (!wipe) return std::nullopt;
        choice.wipe = *wipe;
    }
    // These two leave before the length question, so their length stays 0.
    if (choice.kind == EffectKind::Cut || choice.kind == EffectKind::Freeze) return choice;
    const std::optional<int> length = dialogs.length();
    if (!length) return std::nullopt;
    const bool fade = choice.kind == EffectKind::FadeIn || choice.kind == EffectKind::FadeOut;
    if (fade && *length < kShortestFade) {
        dialogs.message("FX cancelled: illegal length", "Fades must be at least 2 frames");
        return std::nullopt;
    }
    // A dissolve or wipe of no frames would never render.
    if (*length < 1) return std::nullopt;
    choice.length = *length;
    return choice;
}

}  // namespace kestrel
