// Transitions, fades and freezes on the video event under the record cursor. Rendering is the editor's.
//
//     fade in    |-----a-----|   ->   |black/\---a---|     (/\ is a dissolve)
//     fade out   |-----a-----|   ->   |---a---/\black|
//     freeze     |-----a-----|   ->   |--a--|=frozen=|     from the cursor on
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

// Cut also undoes a fade or a freeze.
enum class EffectKind : char {
    Dissolve = 'D',
    Wipe = 'W',
    FadeIn = 'I',
    FadeOut = 'O',
    Cut = 'C',
    Freeze = 'F',
};

// A wipe code is a pattern, plus this when it runs backwards.
constexpr int kWipePatternCount = 50;

// Backs up. False, with nothing changed, without an event at the cursor or without room.
bool edl_apply_effect(EditState& state, EffectKind kind, int length, int wipe_code);

}  // namespace kestrel
