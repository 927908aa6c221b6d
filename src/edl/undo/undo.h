// Undo and crash recovery. After every edit the whole document is written into a ring of snapshots on the
// disk; at the next start the newest one becomes the recover set.
#pragma once

#include "edl/edit/edit_state.h"

namespace kestrel {

// Ends an edit: renumbers the events in record-time order, sets the changes flag (except after New and
// Load) and writes the next snapshot. A failure is reported; the edit stands.
bool edl_undo_backup(EditState& state, UndoAction action);

// Brings the newest snapshot up to date, as after effects were rendered.
bool edl_undo_rewrite_last(EditState& state);

// Goes back to a snapshot and its EDL number. A failure is reported and changes nothing.
bool edl_undo_restore(EditState& state, int slot);

// Offers "Redo" and the latest actions, and gives the slot that holds the state before the one chosen.
std::optional<int> edl_undo_pick_slot(const EditState& state);

// The Undo key. It cancels an open record event or the marking of a lift instead, and drops a held block.
void edl_undo_command(EditState& state);

// Tells the ring that the EDL in memory, and so its earlier states, now go by this number.
void edl_undo_note_saved(EditState& state, int edl_number);

// At the editor's start, before the first backup. It also finishes the saves that a crash interrupted.
void edl_recover_snapshot_set();

// The Recover command. The recovered EDL has no number. A failure is reported and changes nothing.
bool edl_recover(EditState& state);

}  // namespace kestrel
