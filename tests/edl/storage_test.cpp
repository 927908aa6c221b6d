// EDL tables and their file sets: what the fields hold, what an outside reader finds in them, and what a full
// disk or a damaged file leaves behind.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/edit/effect.h"
#include "edl/edl_fixture.h"
#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"
#include "edl/storage/edl_table.h"
#include "edl/storage/save_journal.h"
#include "job/desttape.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/tables/table.h"
#include "support/host.h"

namespace kestrel {
namespace {

// Tests what an EDL save puts on disk and what a load makes of it, whole, damaged or cut short.
// Tables come either from write_table(), which turns Rows into a table without the editor, or from
// a save of the EDL that make_edl() builds in the fixture's state. loaded() reads a number back
// into an editor of its own, and describe() gives a document as text, so two EDLs can be compared
// as strings. The fault tests repeat one save or load, let one more disk operation succeed each
// time, and stop at the first pass that no fault strikes.
struct Row {
    int roll;
    char mode;
    char transition;
    int length;
    TimeCode play_in, play_out, record_in;
    char recorded = ' ';
};

// A table as another program may have written it, with or without FXFILE.
void write_table(std::string_view name, const std::vector<Row>& rows, bool with_fx_file = true) {
    std::vector<FieldSpec> fields = Table::open("REELMAST")->fields();
    if (!with_fx_file) std::erase_if(fields, [](const FieldSpec& field) { return field.name == "FXFILE"; });
    Table table = *Table::create(name, fields);
    int number = 0;
    for (const Row& row : rows) {
        // Starts the record empty: WIPE and FXFILE are not set below and stay blank.
        table.blank();
        table.set_int(table.field("EVENT"), ++number);
        table.set_int(table.field("ROLL"), row.roll);
        table.set_char(table.field("MODE"), row.mode);
        table.set_char(table.field("TRANSITION"), row.transition);
        table.set_int(table.field("LENGTH"), row.length);
        table.set_int(table.field("PLAYIN"), row.play_in);
        table.set_int(table.field("PLAYOUT"), row.play_out);
        table.set_int(table.field("RECORDIN"), row.record_in);
        table.set_int(table.field("RECORDOUT"), row.record_in + row.play_out - row.play_in);
        table.set_char(table.field("RECORDED"), row.recorded);
        ASSERT_TRUE(table.append());
    }
    ASSERT_TRUE(table.close());
}

struct Storage : EdlTest {
    // The editor's state after loading the EDL, with the messages that the load gave.
    EdlDocument loaded(int number) {
        // A separate editor takes the load, so the test's own state stays as it was; returning it
        // as an EdlDocument keeps the document part alone.
        EditState editor;
        connect_hooks(editor);
        EXPECT_TRUE(edl_load_into_editor(editor, number)) << testing::PrintToString(messages);
        return editor;
    }

    // Builds five events. The first take gives roll 3 to audio 1, audio 4 and the picture at 0 to
    // 60; the second gives roll 5 to the picture alone at 60 to 100. The dissolve goes to the
    // event at the cursor, 60, and the freeze at 80 splits that event into 60 to 80 and a frozen
    // 80 to 100.
    void make_edl() {
        enable({kVideoTrack, 1, 4});
        ASSERT_TRUE(record(3, 100, 160, 0));
        enable({kVideoTrack});
        ASSERT_TRUE(record(5, 1000, 1040, 60));
        state.record_cursor = 60;
        ASSERT_TRUE(edl_apply_effect(state, EffectKind::Dissolve, 10, 0));
        state.record_cursor = 80;
        ASSERT_TRUE(edl_apply_effect(state, EffectKind::Freeze, 0, 0));
        ed_mix_insert_point(state.mix[4], {.position = 30, .level = 50, .pan = 20, .fade = true}, false);
        const OverlayEvent still{.still = 12, .in_travel = 5, .hold = 40, .out_travel = 5};
        ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, {&still, 1}));
        edl_undo_backup(state, UndoAction::RecordOverlay);
    }
};

TEST_F(Storage, AnOutsideReaderFindsTheEventsInRecordTimeOrder) {
    make_edl();
    // Marks the last picture event alone, which gives the D at the end of row 5 but no mark in
    // DESTTAPE.NOS.
    state.edl[state.edl.tail[kVideoTrack]].drop_frame = true;
    ASSERT_TRUE(edl_save_from_editor(state, 7));
    // The dump runs on the host and reads the floppy's directory there, so the table is first
    // copied to drive A.
    ASSERT_TRUE(dos_copy_file("REEL007.DBF", "A:\\REEL007.DBF"));
    const CommandResult dump = run_host_command({"dbf_dump", workstation.studio() / "floppy-a/reel007.dbf"});
    // EVENT ROLL MODE FXFILE TRANSITION WIPE LENGTH PLAYIN PLAYOUT RECORDIN RECORDOUT RECORDED
    EXPECT_EQ(dump.output,
              "1:3:A:0:C:0:0:100:160:0:60:\n"
              "2:3:4:0:C:0:0:100:160:0:60:\n"
              "3:3:V:0:C:0:0:100:160:0:60:\n"
              "4:5:V:0:D:0:10:1000:1020:60:80:\n"
              "5:5:V:0:c:0:0:1020:1040:80:100:D\n")
        << dump.output;
    EXPECT_FALSE(dos_file_exists("REEL007.NDX"));
    // Each line is position, level, pan and fade. The inserted point stands between points at 0
    // and 1079999, which the test did not insert.
    EXPECT_EQ(dos_read_text("AUD4007.MIX"), "0 70 50 0\n30 50 20 1\n1079999 70 50 0\n");
    EXPECT_EQ(dos_read_text("REEL007.OVL"), "0: 12 (0, 0) 5 (0, 0) 40 5 (0, 0) 0 0 0\n");
    EXPECT_EQ(dos_read_text("DESTTAPE.NOS"), "007  \n");
}

TEST_F(Storage, SaveThenLoadGivesBackTheDocument) {
    make_edl();
    ASSERT_TRUE(edl_save_from_editor(state, 12));
    EXPECT_FALSE(state.changes_made);
    const EdlDocument back = loaded(12);
    EXPECT_EQ(stored_events(back.edl), stored_events(state.edl));
    EXPECT_EQ(describe(back), describe(state));
    expect_sound(back);
}

TEST_F(Storage, OtherProgramsTablesAreReadByTheirLetters) {
    // Four rows become five events, as mode B is split into picture and audio 1. A lower-case
    // transition marks a freeze, so d is a frozen dissolve, and D in the last column marks
    // drop-frame.
    write_table("REEL020",
                {{3, 'B', 'C', 0, 200, 260, 0},
                 {4, 'V', 'd', 8, 500, 530, 60, 'D'},
                 {4, '4', 'C', 0, 0, 30, 0},
                 {999, 'V', 'W', 6, 150, 170, 90}},
                false);
    const EdlDocument document = loaded(20);
    const std::vector<EdlEvent> events = edl_events_by_time(document.edl);
    ASSERT_EQ(events.size(), 5u) << describe(document);
    // At equal times audio comes first: the audio half of the Both event, then track 4, then the picture.
    EXPECT_TRUE(events[0].mode == EventMode::Audio && events[0].channel == 1 && events[0].roll == 3);
    EXPECT_TRUE(events[1].mode == EventMode::Audio && events[1].channel == 4);
    EXPECT_TRUE(events[2].mode == EventMode::Video && events[2].play_in == 200);
    EXPECT_TRUE(events[3].freeze && events[3].drop_frame);
    EXPECT_EQ(events[3].transition, Transition::Dissolve);
    EXPECT_EQ(events[4].transition, Transition::Wipe);
    // The table has no FXFILE field, which then reads as 0.
    for (const EdlEvent& event : events) EXPECT_EQ(event.fx_file, 0);
    expect_sound(document);
}

TEST_F(Storage, TheLimitOfAThousandEventsHoldsAtLoadAndSave) {
    std::vector<Row> rows;
    for (int i = 0; i < kMaxEdlEvents; ++i) rows.push_back({1 + i % 2, 'V', 'C', 0, 0, 10, 10 * i});
    write_table("REEL030", rows);
    EXPECT_EQ(loaded(30).edl.next_free(), kMaxEdlEvents + 1);

    // REEL031 has one row too many. REEL032 has the permitted number of rows, but the limit counts
    // events after the split.
    rows.push_back(rows.back());
    write_table("REEL031", rows);
    rows.pop_back();
    rows.back().mode = 'B';  // splits into two events: one too many
    write_table("REEL032", rows);
    // Gives the editor an EDL to lose, so that a refused load that altered it would show.
    make_edl();
    const std::string before = describe(state);
    for (int number : {31, 32}) {
        messages.clear();
        EXPECT_FALSE(edl_load_into_editor(state, number));
        EXPECT_EQ(messages, std::vector<std::string>{"Cannot Load EDL / EDL too large"});
        EXPECT_EQ(describe(state), before);
    }
}

TEST_F(Storage, ACapturedReelKeepsItsKindOfTimeCode) {
    write_table("REEL040", {{7, 'V', 'C', 0, 1800, 1900, 0, 'D'}});
    ASSERT_TRUE(edl_desttape_set(40, kDropFrameTape));
    ASSERT_TRUE(edl_load_into_editor(state, 40));
    // Saved under the number it was loaded from, the reel keeps its D in DESTTAPE.NOS.
    ASSERT_TRUE(edl_save_from_editor(state, 40));
    EXPECT_EQ(dos_read_text("DESTTAPE.NOS"), "040 D\n");
    EXPECT_TRUE(edl_events_by_time(loaded(40).edl).front().drop_frame);

    // Under another number it is an edited list.
    ASSERT_TRUE(edl_save_from_editor(state, 41));
    EXPECT_EQ(dos_read_text("DESTTAPE.NOS"), "040 D\n041  \n");
}

TEST_F(Storage, AnEmptyEdlIsDeletedWithItsFiles) {
    make_edl();
    ASSERT_TRUE(edl_save_from_editor(state, 9));
    edl_start_new(state);
    ASSERT_TRUE(edl_save_from_editor(state, 9));
    // The pattern takes in the table, the mix file and the overlay list, whose names all carry the
    // number; the line in DESTTAPE.NOS must go too.
    EXPECT_TRUE(dos_find("*009*").empty());
    EXPECT_EQ(dos_read_text("DESTTAPE.NOS"), "");
}

TEST_F(Storage, ADamagedTableIsReportedAndChangesNothing) {
    make_edl();
    ASSERT_TRUE(edl_save_from_editor(state, 5));
    const std::string before = describe(state);
    ASSERT_TRUE(dos_write_text("REEL005.DBF", "not a table"));
    messages.clear();
    EXPECT_FALSE(edl_load_into_editor(state, 5));
    EXPECT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_EQ(describe(state), before);
}

// A damaged mix file resets its track's mix, a damaged overlay list leaves the overlay track empty, and the
// rest of the EDL loads.
TEST_F(Storage, ADamagedMixOrOverlayListCostsOnlyItsTrack) {
    make_edl();
    ASSERT_TRUE(edl_save_from_editor(state, 5));
    const EdlDocument saved = state;
    // In order: a level of 300, a first point at 10 and not at 0, a point without its fade, an
    // overlay line cut short, and an overlay at 50 listed before one at 0.
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } damages[] = {
        {"AUD4005.MIX", "0 70 50 0\n20 300 50 0\n1079999 70 50 0\n",
         "Warning: Mix Reset / AUD4005.MIX is damaged"},
        {"AUD4005.MIX", "10 70 50 0\n1079999 70 50 0\n", "Warning: Mix Reset / AUD4005.MIX is damaged"},
        {"AUD4005.MIX", "0 70 50 0\n20 70 50\n", "Warning: Mix Reset / AUD4005.MIX is damaged"},
        {"REEL005.OVL", "0: 12 (0, 0) 5 (0, 0) 40\n", "Warning: Overlays Cleared / REEL005.OVL is damaged"},
        {"REEL005.OVL", "50: 1 (0, 0) 0 (0, 0) 20 0 (0, 0) 0 0 0\n0: 1 (0, 0) 0 (0, 0) 20 0 (0, 0) 0 0 0\n",
         "Warning: Overlays Cleared / REEL005.OVL: illegal overlay start!!!!"},
    };
    for (const auto& damage : damages) {
        // Writes a whole file set again, so that one file alone is damaged in each pass.
        ASSERT_TRUE(edl_save_from_editor(static_cast<EditState&>(state), 5));
        ASSERT_TRUE(dos_write_text(damage.file, damage.text));
        messages.clear();
        EXPECT_TRUE(edl_load_into_editor(state, 5)) << damage.file << " " << damage.text;
        EXPECT_EQ(messages, std::vector<std::string>{damage.message});
        EdlDocument expected = saved;
        // The first letter tells the kind of file: A for the mix of track 4, R for the overlays.
        if (damage.file[0] == 'A') expected.mix[4] = {};
        if (damage.file[0] == 'R') expected.overlays = {};
        EXPECT_EQ(stored_events(state.edl), stored_events(expected.edl));
        EXPECT_EQ(state.mix, expected.mix) << damage.text;
        EXPECT_EQ(state.overlays, expected.overlays) << damage.text;
        // Puts back the mix or overlays that this load cleared, before the next pass saves them.
        static_cast<EdlDocument&>(state) = saved;
    }
}

// Every write of a save, in turn, finds the disk full: the save is refused and the EDL saved before it loads
// as it was. The first write that passes them all is the complete save.
TEST_F(Storage, AFullDiskNeverCostsTheSavedEdl) {
    make_edl();
    ASSERT_TRUE(edl_save_from_editor(state, 3));
    const std::string saved = describe(loaded(3));
    enable({kVideoTrack, 2});
    ASSERT_TRUE(record(8, 10, 50, 20));
    const std::string edited = describe(state);

    bool struck = true;
    // healthy is the number of writes that succeed before the disk is full: 0 strikes the first
    // write, 1 the second, until a save needs no more than healthy writes and no fault strikes.
    for (uint32_t healthy = 0; struck; ++healthy) {
        // Set in each pass, so the check below shows that a refused save did not clear it.
        state.changes_made = true;
        messages.clear();
        dos_inject_fault(DiskFault::DiskFull, healthy);
        const bool done = edl_save_from_editor(state, 3);
        struck = dos_fault_struck();
        // The fault is lifted before the checks, which use the disk themselves.
        dos_inject_fault(DiskFault::None);
        EXPECT_EQ(describe(state), edited);
        if (struck) {
            EXPECT_TRUE(dos_find("*.??$").empty()) << healthy;  // nothing is left half made
            EXPECT_FALSE(done) << healthy;
            EXPECT_TRUE(state.changes_made) << healthy;
            EXPECT_FALSE(messages.empty()) << healthy;
            EXPECT_EQ(describe(loaded(3)), saved) << healthy;
        } else {
            EXPECT_TRUE(done);
            EXPECT_EQ(describe(loaded(3)), describe(state));
        }
    }
}

// A read that fails, at each read of a load in turn, is reported and leaves the EDL in memory alone.
TEST_F(Storage, AFailedReadNeverCostsTheEdlInMemory) {
    make_edl();
    ASSERT_TRUE(edl_save_from_editor(state, 3));
    const std::string on_disk = describe(state);
    edl_start_new(state);
    enable({kVideoTrack});
    ASSERT_TRUE(record(6, 0, 25, 0));
    const std::string in_memory = describe(state);

    bool struck = true;
    for (uint32_t healthy = 0; struck; ++healthy) {
        messages.clear();
        dos_inject_fault(DiskFault::FailedRead, healthy);
        const bool done = edl_load_into_editor(state, 3);
        struck = dos_fault_struck();
        dos_inject_fault(DiskFault::None);
        // A load may succeed although a read failed, but then it must give the whole EDL on disk.
        // A refusal is accepted only when a read did fail.
        if (done) {
            EXPECT_EQ(describe(state), on_disk) << healthy;
            // The load replaced the EDL in memory, so the same take is recorded again for the next
            // pass.
            edl_start_new(state);
            ASSERT_TRUE(record(6, 0, 25, 0));
        } else {
            EXPECT_TRUE(struck);
            EXPECT_FALSE(messages.empty()) << healthy;
            EXPECT_EQ(describe(state), in_memory) << healthy;
        }
    }
}

// A power cut at any write of a save leaves the EDL saved before, or the new one, whole.
TEST_F(Storage, APowerCutLeavesTheOldEdlOrTheNew) {
    make_edl();
    ASSERT_TRUE(edl_save_from_editor(state, 3));
    const std::string saved = describe(loaded(3));
    // The edit changes the table, the mix file and the overlay list, so a set made of old and new
    // files would match neither description.
    enable({kVideoTrack, 2, 4});
    ASSERT_TRUE(record(8, 10, 50, 20));
    ed_mix_insert_point(state.mix[4], {.position = 9, .level = 20}, false);
    const OverlayEvent still{.still = 40, .hold = 10};
    ASSERT_TRUE(ed_overlay_insert(state.overlays, 5, {&still, 1}));
    const EditState edited = state;

    bool struck = true;
    for (uint32_t healthy = 0; struck; ++healthy) {
        state = edited;
        dos_inject_fault(DiskFault::PowerCut, healthy);
        edl_save_from_editor(state, 3);
        struck = dos_fault_struck();
        workstation.restart();
        listen();
        // The test calls no recovery step itself: after the restart, this load must find a whole
        // EDL.
        const std::string found = describe(loaded(3));
        EXPECT_TRUE(found == saved || found == describe(state)) << healthy << "\n" << found;
    }
}

TEST_F(Storage, AJournalMovesOnlyTheFilesBesideIt) {
    ASSERT_TRUE(dos_make_dir("C:\\OTHER"));
    ASSERT_TRUE(dos_write_text("C:\\KEEP.TXT", "mine\n"));
    ASSERT_TRUE(dos_write_text("C:\\OTHER\\AUD1002.MI$", "0 70 50 0\n"));
    // Both lines with a minus name C:\KEEP.TXT, by its full path and through the parent directory,
    // and it stays. The line with a plus names a file beside the journal, so AUD1002.MI$ becomes
    // AUD1002.MIX.
    ASSERT_TRUE(dos_write_text("C:\\OTHER\\REEL002.SAV", "- C:\\KEEP.TXT\n- ..\\KEEP.TXT\n+ AUD1002.MIX\n"));
    EXPECT_TRUE(edl_journal_finish("C:\\OTHER\\REEL002.SAV"));
    EXPECT_TRUE(dos_file_exists("C:\\KEEP.TXT"));
    EXPECT_EQ(dos_read_text("C:\\OTHER\\AUD1002.MIX"), "0 70 50 0\n");
    EXPECT_FALSE(dos_file_exists("C:\\OTHER\\REEL002.SAV"));
}

// A first save that a crash interrupted is either not there at the next start, or there whole.
TEST_F(Storage, AnInterruptedFirstSaveIsFinishedAtTheNextStart) {
    make_edl();
    const EditState edited = state;
    bool struck = true;
    for (uint32_t healthy = 0; struck; ++healthy) {
        state = edited;
        // Removes what the last pass saved, so that each pass is again a first save of number 11.
        edl_fileset_delete(edl_table_name(11));
        dos_inject_fault(DiskFault::PowerCut, healthy);
        edl_save_from_editor(state, 11);
        struck = dos_fault_struck();
        workstation.restart();
        listen();
        // Looked at before the recovery, which may use up the journal. A journal on disk means
        // that the EDL must exist after the recovery; without one, the EDL may be missing.
        const bool journaled = dos_file_exists("REEL011.SAV");
        edl_recover_snapshot_set();
        EXPECT_TRUE(edl_exists(11) || !journaled) << healthy;
        if (edl_exists(11)) {
            EXPECT_EQ(describe(loaded(11)), describe(state)) << healthy;
        } else {
            EXPECT_TRUE(struck);
        }
    }
}

}  // namespace
}  // namespace kestrel
