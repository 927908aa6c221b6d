#include "editor/effects/effects.h"

#include <optional>

#include "editor/effects/effect_files.h"
#include "editor/playback/playback.h"
#include "editor/screen/boxes.h"
#include "editor/state.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

struct EffectsState {
    bool disabled = false;  // the user's answer to an interrupted pass
};

EffectsState& effects() {
    static EffectsState state;
    return state;
}

FxBuildHooks screen_hooks(std::optional<BusyBox>& busy) {
    return {.working_box =
                [&busy](bool shown) {
                    if (shown) {
                        busy.emplace("Building Special Effects\nPlease Wait...");
                    } else {
                        busy.reset();
                    }
                },
            .key_waiting = [] { return ui_event_pending() && ui_event_peek().is_keyboard(); },
            .ask_yes_no = [](std::string_view title,
                             std::string_view text) { return ed_ask_yes_no(title, text) == BoxAnswer::Yes; }};
}

}  // namespace

void ed_fx_validate_files() {
    ed_fx_validate_events(ed_state().edl);
}

void ed_fx_build_missing() {
    EditorState& state = ed_state();
    if (!state.settings.spfx_enabled || effects().disabled) return;
    ed_fx_scan_files();
    ed_fx_validate_files();
    std::optional<BusyBox> busy;
    const FxBuildResult result = ed_fx_build_all(state.edl, screen_hooks(busy));
    if (result.disable_effects) effects().disabled = true;
    // The render used the display buffers.
    if (result.built > 0) ed_refresh_record_frame();
}

}  // namespace kestrel
