// Choosing an effect: the order of the questions, the refusals and the wipe picker's grid, apart from the
// screens that ask them, so that the choice is tested alone.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "editor/effects/wipe_patterns.h"
#include "edl/edit/edit_state.h"
#include "edl/edit/effect.h"

namespace kestrel {

// The wipe picker's cells, in reading order.
inline constexpr std::array<WipePattern, 10> kWipePickerCells = {
    WipePattern::Diagonal,      WipePattern::Top,    WipePattern::Iris,           WipePattern::Box,
    WipePattern::CornerTopLeft, WipePattern::Left,   WipePattern::CornerTopRight, WipePattern::HorizontalBand,
    WipePattern::VerticalBand,  WipePattern::Diamond};

// The items of the effect menu, in their order.
enum class FxMenuItem { Dissolve, Wipe, FadeIn, FadeOut, Cut, Freeze, Overlay };

enum class FxMode { Overlay, Video };

// The questions; each gives nothing when the user cancels it.
struct FxDialogs {
    std::function<void(std::string_view title, std::string_view text)> message;
    std::function<std::optional<FxMode>()> mode;
    // Told which of Freeze and Overlay can be chosen.
    std::function<std::optional<FxMenuItem>(bool freeze_enabled, bool overlay_enabled)> effect;
    std::function<std::optional<int>()> wipe_cell;
    std::function<std::optional<bool>()> reversed;
    std::function<std::optional<int>()> length;
    // Edits a copy of the overlay event; false when cancelled.
    std::function<bool(OverlayEvent& event)> overlay_placement;
};

struct FxChoice {
    EffectKind kind = EffectKind::Cut;
    int length = 0;  // 0 for a cut or a freeze
    int wipe = 0;    // the event's wipe number
};

// The effect for the video event under the record cursor, or nothing when it was refused or cancelled. The
// track buttons may change on the way; an overlay's placement is written back and backed up here.
std::optional<FxChoice> ed_fx_choose(EditState& state, const FxDialogs& dialogs);

// The same on the edit screen's dialogs, for the editor's state.
std::optional<FxChoice> ed_fx_select();

}  // namespace kestrel
