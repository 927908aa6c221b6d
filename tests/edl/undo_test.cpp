// The undo ring on the disk, its picker, and recovery after a crash.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/edl_fixture.h"
#include "edl/storage/event_record.h"
#include "edl/undo/snapshot.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

struct Undo : EdlTest {
    std::vector<std::string> picker_lines;

    // One more frame of reel n on video.
    void edit(int n) {
        // The frame goes at the end, so after i edits the EDL is i frames long and its length
        // tells which snapshot came back. A failed assertion ends only this helper, not the
        // calling test.
        enable({kVideoTrack});
        ASSERT_TRUE(record(n, 0, 1, edl_end(state.edl)));
    }

    void pick_line(int line) {
        state.hooks.pick = [this, line](std::string_view title, const std::vector<std::string>& lines) {
            EXPECT_EQ(title, "Select Undo Action");
            picker_lines = lines;
            return std::optional<int>(line);
        };
    }

    EditState restarted_editor() {
        // The order matters: the recovery moves the newest complete set into the recover slot
        // after the restart, and edl_recover later reads that slot into the new editor.
        workstation.restart();
        listen();
        edl_recover_snapshot_set();
        EditState editor;
        connect_hooks(editor);
        return editor;
    }
};

TEST_F(Undo, NothingToUndoRightAfterANewEdl) {
    edl_undo_command(state);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot Undo / No Edits to Undo"});
}

TEST_F(Undo, ThePickerOffersRedoAndTheNineteenNewestActions) {
    for (int i = 1; i <= 25; ++i) edit(i % 5 + 1);
    const std::string newest = describe(state);
    pick_line(0);
    edl_undo_command(state);
    ASSERT_EQ(picker_lines.size(), 20u);
    EXPECT_EQ(picker_lines[0], "Redo");
    EXPECT_EQ(picker_lines[1], "5: Record");
    EXPECT_EQ(picker_lines[6], "0: Record");
    EXPECT_EQ(picker_lines[7], "19: Record");
    EXPECT_EQ(picker_lines[19], "7: Record");
    EXPECT_EQ(describe(state), newest);
    pick_line(20);  // no such line: nothing is restored
    edl_undo_command(state);
    EXPECT_EQ(describe(state), newest);

    pick_line(3);  // the state before the third newest edit: 22 frames
    edl_undo_command(state);
    EXPECT_EQ(edl_end(state.edl), 22);
    EXPECT_TRUE(state.changes_made);
}

TEST_F(Undo, RewritingTheNewestSnapshotKeepsRenderedEffects) {
    edit(1);
    edit(2);
    // The effect is set straight in memory without a backup, so only the rewrite can bring it to
    // the disk.
    state.edl[state.edl.tail[kVideoTrack]].fx_file = 31;
    const int counter = state.undo.counter;
    ASSERT_TRUE(edl_undo_rewrite_last(state));
    // An unchanged counter means that the newest slot was written over and no further slot was
    // used.
    EXPECT_EQ(state.undo.counter, counter);
    state.edl[state.edl.tail[kVideoTrack]].fx_file = 0;
    pick_line(0);
    edl_undo_command(state);
    EXPECT_EQ(state.edl[state.edl.tail[kVideoTrack]].fx_file, 31);
}

TEST_F(Undo, UndoingALoadGivesBackTheEarlierEdlAndItsNumber) {
    edit(1);
    ASSERT_TRUE(edl_save_from_editor(state, 4));
    edit(2);
    const std::string edited = describe(state);
    edl_start_new(state);
    ASSERT_TRUE(edl_save_from_editor(state, 6));  // deletes nothing: EDL 6 never existed
    EXPECT_EQ(state.current_edl, 6);
    pick_line(1);
    edl_undo_command(state);
    EXPECT_EQ(describe(state), edited);
    EXPECT_EQ(state.current_edl, 4);
    EXPECT_TRUE(state.changes_made);
}

TEST_F(Undo, ASnapshotDropsEventsWithoutFramesAndRenumbers) {
    EdlDocument document;
    document.edl.audio_track_count = 2;
    // The second cut has length 0 and shares record time 5 with the third, so the third must come
    // back as number 2.
    const EdlEvent events[] = {edl_cut_event(0, 1, 10, 0, 5), edl_cut_event(0, 2, 10, 5, 0),
                               edl_cut_event(0, 3, 10, 5, 5), edl_cut_event(5, 4, 0, 0, 10)};
    edl_assign(document.edl, events);
    ASSERT_TRUE(edl_undo_write_slot(3, document, 1));
    EXPECT_EQ(dos_file_info("UNDO\\UNDO03.EDL")->size, 4 * sizeof(EdlEventRecord));  // track 5 is left out

    EdlDocument back;
    ASSERT_TRUE(edl_undo_read_slot(3, back));
    const std::vector<EdlEvent> read = edl_events_by_time(back.edl);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].roll, 3);
    EXPECT_EQ(read[1].number, 2);
    EXPECT_EQ(read[1].record_in, 5);
}

TEST_F(Undo, AMissingOrDamagedSnapshotChangesNothing) {
    edit(1);
    edit(2);
    const std::string before = describe(state);
    // Each round spoils one file of slot 1, the state before the second edit, and then puts it
    // back. The last round deletes the whole slot and restores nothing, so it has to stay last.
    for (const char* damage : {"UNDO\\UNDO1001.MIX", "UNDO\\UNDO01.EDL", "UNDO\\UNDO001.OVL", ""}) {
        const std::optional<Bytes> original = dos_read_file(damage);
        ASSERT_TRUE(*damage == 0 || original);
        if (*damage == 0) {
            edl_undo_delete_slot(1);
        } else {
            ASSERT_TRUE(dos_write_text(damage, "garbage\n"));
        }
        pick_line(1);
        messages.clear();
        state.changes_made = false;
        edl_undo_command(state);
        EXPECT_EQ(messages, std::vector<std::string>{"Cannot Undo / The backup is missing or damaged"})
            << damage;
        EXPECT_EQ(describe(state), before);
        EXPECT_FALSE(state.changes_made);
        if (original) {
            ASSERT_TRUE(dos_write_file(damage, *original));
        }
    }
}

TEST_F(Undo, AFailedReadOfASnapshotChangesNothing) {
    edit(1);
    edit(2);
    const std::string before = describe(state);
    bool struck = true;
    // The first healthy reads succeed and the next one fails. A failed undo changes nothing, so
    // every round starts from the same state.
    for (uint32_t healthy = 0; struck; ++healthy) {
        pick_line(1);
        messages.clear();
        state.changes_made = false;
        dos_inject_fault(DiskFault::FailedRead, healthy);
        edl_undo_command(state);
        struck = dos_fault_struck();
        dos_inject_fault(DiskFault::None);
        // The undo got through with healthy reads or fewer, so the checks for a failure no longer
        // apply.
        if (!struck) break;
        EXPECT_EQ(messages, std::vector<std::string>{"Cannot Undo / The backup is missing or damaged"})
            << healthy;
        EXPECT_EQ(describe(state), before) << healthy;
        EXPECT_FALSE(state.changes_made) << healthy;
    }
    EXPECT_EQ(edl_end(state.edl), 1);
}

// With the disk full at each write of a backup in turn, the backup is reported as failed, the EDL in memory
// stays, and so does every earlier snapshot, also the one in the slot that the backup would have taken.
TEST_F(Undo, AFullDiskCostsNoSnapshot) {
    for (int i = 1; i <= 20; ++i) edit(i % 3 + 1);  // the next backup takes the slot of the first edit
    EdlDocument first;
    ASSERT_TRUE(edl_undo_read_slot(1, first));
    enable({kVideoTrack});
    bool struck = true;
    for (uint32_t healthy = 0; struck; ++healthy) {
        // Putting the ring back after a failed round makes every backup aim at slot 1, which is 21
        // % 20.
        const UndoRing ring = state.undo;
        const std::string before = describe(state);
        messages.clear();
        dos_inject_fault(DiskFault::DiskFull, healthy);
        const bool written = edl_undo_backup(state, UndoAction::Record);
        struck = dos_fault_struck();
        dos_inject_fault(DiskFault::None);
        EXPECT_EQ(describe(state), before);
        if (!struck) {
            EXPECT_TRUE(written);
            break;
        }
        EXPECT_FALSE(written) << healthy;
        EXPECT_EQ(messages, (std::vector<std::string>{"Backup EDL failed / Disk is probably full",
                                                      "Please save your EDL / then free space on the disk"}));
        EdlDocument slot;
        ASSERT_TRUE(edl_undo_read_slot(1, slot)) << healthy;
        EXPECT_EQ(describe(slot), describe(first));
        state.undo = ring;
    }
}

TEST_F(Undo, RecoveryTakesTheNewestCompleteSnapshot) {
    // The ring has wrapped: edits 20 to 23 lie in slots 0 to 3, and edits 4 to 19 in the slots of
    // their own number. The newest is in slot 3, so the highest slot number does not point to it.
    for (int i = 1; i <= 23; ++i) edit(i % 4 + 1);
    const std::string newest = describe(state);
    // The same DOS time on all of them, as within two seconds: the order is still known.
    for (const FoundFile& file : dos_find("UNDO\\*.*")) dos_set_file_stamp("UNDO\\" + file.name, 0x5A210000);

    EditState editor = restarted_editor();
    ASSERT_TRUE(edl_recover(editor));
    EXPECT_EQ(describe(editor), newest);
    EXPECT_TRUE(editor.changes_made);
    EXPECT_EQ(editor.current_edl, 0);
}

TEST_F(Undo, APowerCutDuringABackupLeavesTheLastStateOrTheNew) {
    for (int i = 1; i <= 22; ++i) edit(i % 4 + 1);  // the next backup replaces an older one
    const std::string last = describe(state);
    ASSERT_TRUE(edl_insert_black(state.edl, 0, 10, kVideoTrack));
    edl_rebuild_record_times(state.edl);
    edl_compact(state.edl);
    const EditState edited = state;
    const std::string next = describe(state);
    // The counter stands one past the newest backup: after 22 edits it is 23, the newest set is in
    // slot 2 and the next goes to slot 3.
    const int last_slot = (state.undo.counter - 1) % kUndoSlotCount;

    bool struck = true;
    for (uint32_t healthy = 0; struck; ++healthy) {
        state = edited;
        dos_inject_fault(DiskFault::PowerCut, healthy);
        edl_undo_backup(state, UndoAction::Record);
        struck = dos_fault_struck();
        restarted_editor();
        EdlDocument recovered;
        ASSERT_TRUE(edl_undo_read_slot(kRecoverSlot, recovered)) << healthy;
        const std::string found = describe(recovered);
        EXPECT_TRUE(found == last || found == next) << healthy << "\n" << found;
        if (!struck) {
            EXPECT_EQ(found, next);
        }
        // Recovery took the newest set away; the next round needs the last one again.
        if (found == last) edl_undo_rename_slot(kRecoverSlot, last_slot);
    }
}

TEST_F(Undo, RecoverWithoutARecoverSetIsReported) {
    EditState editor = restarted_editor();
    // The restart runs the recovery, which can fill this slot, so it is emptied only afterwards.
    edl_undo_delete_slot(kRecoverSlot);
    const std::string before = describe(editor);
    EXPECT_FALSE(edl_recover(editor));
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot Recover EDL / The backup is missing or damaged"});
    EXPECT_EQ(describe(editor), before);
}

}  // namespace
}  // namespace kestrel
