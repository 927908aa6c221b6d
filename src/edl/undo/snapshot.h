// The eight files of one undo snapshot, in the job's UNDO directory.
//
// DOS times are too coarse to tell which snapshot is the newest, so each carries a serial number in bytes of
// its end record that are otherwise unused. The numbers run on from one start of the editor to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "edl/edit/edit_state.h"

namespace kestrel {

constexpr int kRecoverSlot = kUndoSlotCount;

// The slot's earlier snapshot stays when this one finds no room.
bool edl_undo_write_slot(int slot, const EdlDocument& document, uint32_t serial);
// False, with the document unchanged, when one of the files is missing or damaged.
bool edl_undo_read_slot(int slot, EdlDocument& document);

struct FoundSnapshot {
    int slot = 0;
    uint32_t serial = 0;  // 0 when it has none
};
// The ring's snapshots on the disk, newest first.
std::vector<FoundSnapshot> edl_undo_find_snapshots();

void edl_undo_delete_slot(int slot);
void edl_undo_rename_slot(int from, int to);

}  // namespace kestrel
