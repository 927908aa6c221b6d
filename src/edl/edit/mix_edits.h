// Edits of the mix of every audio track whose button is on.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

// Keeps the mix in step with material that was inserted or removed at the position.
void ed_mix_shift_points(EditState& state, TimeCode position, int32_t delta);

// The mixer's commands; each backs up. The first removes the point at or before the cursor.
void ed_mix_remove_point(EditState& state);
void ed_mix_clear_to_end(EditState& state);

// AUDtLIFT.MIX: the envelopes of a range on their way to another place. Loading lays them over the range.
bool ed_mix_lift_save(const EditState& state, TimeCode position, int32_t length);
bool ed_mix_lift_load(EditState& state, TimeCode position, int32_t length);

}  // namespace kestrel
