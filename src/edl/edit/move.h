// Move, Copy and Flip: edits of the stretch between lift_mark and the record cursor.
// A failure is reported under "Move Error" and changes nothing.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

enum class BlockChoice { Move = 1, Copy = 2 };

// Without a held block, takes the stretch of the enabled tracks as one; false when nothing was taken.
// With one, places it at the cursor and backs up; a block that cannot be placed stays held.
//
//     |-a-[-b-]-c-|-d-|   ->   |-a-|-c-|-b-|-d-|
bool edl_lift_to_clipboard(EditState& state, BlockChoice choice);

// Exchanges events and mix of the first two enabled audio tracks over the stretch, and backs up.
//
//     1 |--a--[--a--]--a--|   ->   |--a--|--b--|--a--|
//     2 |--b--[--b--]--b--|        |--b--|--a--|--b--|
bool edl_flip_tracks(EditState& state);

// Ends the marking and drops a held block.
void edl_cancel_move(EditState& state);

// MOVE.EDL and MOVESTAT.US, written before another EDL is loaded and read back afterwards. The block in
// memory is not touched by loading, and stays held when either fails.
bool edl_move_block_save(const EditState& state);
bool edl_move_block_reload(EditState& state);

}  // namespace kestrel
