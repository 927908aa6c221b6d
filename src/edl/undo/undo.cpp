/*
 * Drives undo from a ring of snapshot slots. The counter keeps rising, and its remainder gives the
 * slot that the next backup fills. Each backup holds the state after an action, so undoing that
 * action means reading the slot before it. Restoring leaves the counter where it is, which is why
 * the newest slot can still serve as Redo until further edits overwrite it. The load number ties
 * together the slots that grew out of the same loaded EDL.
 */
#include "edl/undo/undo.h"

#include <algorithm>

#include "base/text.h"
#include "edl/edit/move.h"
#include "edl/storage/save_journal.h"
#include "edl/undo/snapshot.h"
#include "job/messages.h"

namespace kestrel {
namespace {

const char* action_text(UndoAction action) {
    switch (action) {
        case UndoAction::None: break;
        case UndoAction::NewEdl: return "New EDL";
        case UndoAction::LoadEdl: return "Load EDL";
        case UndoAction::RecoverEdl: return "Recover EDL";
        case UndoAction::Record: return "Record";
        case UndoAction::Trim: return "Trim";
        case UndoAction::LiftDelete: return "Lift-delete";
        case UndoAction::LiftMoveCopy: return "Lift-move/copy";
        case UndoAction::FlipTracks: return "Flip tracks";
        case UndoAction::Effect: return "SPFX";
        case UndoAction::TrimOverlay: return "Trim overlay";
        case UndoAction::RecordOverlay: return "Record overlay";
        case UndoAction::OverlayEffect: return "Overlay SPFX";
        case UndoAction::InsertMixPoint: return "Insert mix point";
        case UndoAction::AdjustMixPoint: return "Adjust mix point";
        case UndoAction::ClearMixToEnd: return "Clear mix to end";
        case UndoAction::RemoveMixPoint: return "Remove mix point";
    }
    return "";
}

int newest_slot(const UndoRing& ring) {
    // Adding the slot count less one steps back by one without a negative remainder when the
    // counter is 0.
    return (ring.counter + kUndoSlotCount - 1) % kUndoSlotCount;
}

uint32_t next_serial(UndoRing& ring) {
    // The disk is searched once, at the first backup, and the count goes on from the newest serial
    // there. A failed write uses up its number too, which does no harm, as only the order matters.
    if (!ring.serial) {
        const std::vector<FoundSnapshot> found = edl_undo_find_snapshots();
        ring.serial = found.empty() ? 0 : found.front().serial;
    }
    return ++*ring.serial;
}

bool write_snapshot(EditState& state, int slot) {
    if (edl_undo_write_slot(slot, state, next_serial(state.undo))) return true;
    job_message("Backup EDL failed", "Disk is probably full");
    job_message("Please save your EDL", "then free space on the disk");
    return false;
}

}  // namespace

bool edl_undo_backup(EditState& state, UndoAction action) {
    UndoRing& ring = state.undo;
    const bool loaded = action == UndoAction::NewEdl || action == UndoAction::LoadEdl;
    // The counter's value at a load names that load. Later backups carry the same number until the
    // next New, Load or Recover.
    if (loaded || action == UndoAction::RecoverEdl) ring.load = ring.counter;
    if (!loaded && action != UndoAction::None) state.changes_made = true;
    // Done before the write, so that the events in memory and in the snapshot are numbered alike.
    edl_compact(state.edl);

    const int slot = ring.counter % kUndoSlotCount;
    const bool written = write_snapshot(state, slot);
    // A failed backup still takes its place in the ring. Its files may be those of an older
    // snapshot, so the written flag is what keeps a restore from using them.
    ring.slots[slot] = {action, written, state.current_edl, ring.load};
    ++ring.counter;
    // The slot to be filled next is about to lose its state, so the oldest mark moves on past it.
    if (ring.counter % kUndoSlotCount == ring.oldest) ring.oldest = (ring.oldest + 1) % kUndoSlotCount;
    return written;
}

bool edl_undo_rewrite_last(EditState& state) {
    UndoRing& ring = state.undo;
    if (ring.counter == 0 || !write_snapshot(state, newest_slot(ring))) return false;
    UndoSlot& slot = ring.slots[newest_slot(ring)];
    // The action stays, since this is the same edit with newer contents. The counter does not
    // move.
    slot = {slot.action, true, state.current_edl, ring.load};
    return true;
}

bool edl_undo_restore(EditState& state, int slot) {
    slot %= kUndoSlotCount;
    const UndoSlot& entry = state.undo.slots[slot];
    if (!entry.written || !edl_undo_read_slot(slot, state)) {
        job_message("Cannot Undo", "The backup is missing or damaged");
        return false;
    }
    state.current_edl = entry.edl_number;
    // Taken back along with the number, so that a later save renumbers the slots of this load and
    // not those of the one just left.
    state.undo.load = entry.load;
    state.changes_made = true;
    return true;
}

std::optional<int> edl_undo_pick_slot(const EditState& state) {
    const UndoRing& ring = state.undo;
    const auto slot_at = [&](int steps_back) { return (ring.counter - 1 - steps_back) % kUndoSlotCount; };

    // The oldest action is left out: the state before it is gone.
    std::vector<std::string> lines = {"Redo"};
    for (int step = 0; step < std::min(ring.counter, kUndoSlotCount) - 1; ++step) {
        lines.push_back(format_text("%d: %s", slot_at(step), action_text(ring.slots[slot_at(step)].action)));
    }
    const std::optional<int> line = state.hooks.pick("Select Undo Action", lines);
    if (!line || *line < 0 || *line >= std::ssize(lines)) return std::nullopt;
    return slot_at(*line);
}

void edl_undo_command(EditState& state) {
    const bool pending = edl_record_is_open(state) || state.lift_pending || state.move_block_held;
    if (!pending && newest_slot(state.undo) == state.undo.oldest) {
        job_message("Cannot Undo", "No Edits to Undo");
        return;
    }
    if (!state.hooks.confirm("Undo Edit", "Are You Sure?")) return;

    if (edl_record_is_open(state)) {
        state.record_open = {};
    } else if (state.lift_pending) {
        edl_cancel_move(state);
    } else {
        if (state.move_block_held) {
            // The document goes into the ring before the block is dropped, so that Redo in the
            // list that follows leads back to it.
            edl_undo_backup(state, UndoAction::None);
            edl_cancel_move(state);
        }
        if (const std::optional<int> slot = edl_undo_pick_slot(state)) edl_undo_restore(state, *slot);
    }
}

void edl_undo_note_saved(EditState& state, int edl_number) {
    // If an EDL loaded as 5 is saved as 7, the slots of its load become 7, while slots left from
    // an earlier EDL 7 become 0.
    for (UndoSlot& slot : state.undo.slots) {
        if (slot.load == state.undo.load) {
            slot.edl_number = edl_number;
        } else if (slot.edl_number == edl_number) {
            slot.edl_number = 0;  // its number now belongs to other work
        }
    }
}

void edl_recover_snapshot_set() {
    edl_finish_interrupted_saves();
    edl_undo_delete_slot(kRecoverSlot);
    for (const FoundSnapshot& snapshot : edl_undo_find_snapshots()) {
        // Each candidate is read into a document of its own, so a damaged snapshot is passed over
        // and the next newest gets its turn. If none can be read, there is no recover set.
        EdlDocument trial;
        if (edl_undo_read_slot(snapshot.slot, trial))
            return edl_undo_rename_slot(snapshot.slot, kRecoverSlot);
    }
}

bool edl_recover(EditState& state) {
    if (!edl_undo_read_slot(kRecoverSlot, state)) {
        job_message("Cannot Recover EDL", "The backup is missing or damaged");
        return false;
    }
    edl_clear_marks(state.edl);
    // Cleared before the backup, which records the current number in its slot.
    state.current_edl = 0;
    edl_undo_backup(state, UndoAction::RecoverEdl);
    return true;
}

}  // namespace kestrel
