// Files damaged at random: every reader refuses them with a message, or gives back something sound, and the
// document in memory changes only when a load succeeds.
#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "edl/edit/move.h"
#include "edl/edl_fixture.h"
#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"
#include "edl/storage/edl_table.h"
#include "edl/undo/snapshot.h"
#include "job/desttape.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// Saves a small but varied document through the editor's own writers, then damages a fresh copy of
// the bytes in each round and hands it to the matching reader. What a reader accepts has its
// structure checked. A refused table must leave a message and the same document, and a refused
// block must leave the block held before. The loops stop at the first failure, so that one fault
// is not reported hundreds of times.
constexpr int kRounds = 500;

struct Damage : EdlTest {
    // The seed is fixed and each test has its own fixture, so a run repeats the same damage. A
    // draw added or left out shifts those after it.
    std::mt19937 random{11};

    int between(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(random); }

    // A few bytes changed, or the end cut off.
    std::vector<uint8_t> damaged(std::vector<uint8_t> bytes) {
        // With no bytes the ranges below would run from 0 to -1, which uniform_int_distribution
        // does not accept.
        if (bytes.empty()) return bytes;
        // One case in five is a cut. The new size is 0 to size - 1, so at least one byte goes and
        // the result may be empty.
        if (between(0, 4) == 0) {
            bytes.resize(between(0, static_cast<int>(bytes.size()) - 1));
            return bytes;
        }
        // One to four writes, which may hit the same byte twice or write the value it already had.
        // The result can equal the original, so a test cannot demand a refusal.
        for (int i = between(1, 4); i > 0; --i) {
            uint8_t& byte = bytes[between(0, static_cast<int>(bytes.size()) - 1)];
            // One write in four takes any byte value. The others take one of the literal's nine
            // characters, indexes 0 to 8, which leaves out its closing null.
            byte = between(0, 3) == 0 ? static_cast<uint8_t>(between(0, 255))
                                      : static_cast<uint8_t>("0-9 :(,)\n"[between(0, 8)]);
        }
        return bytes;
    }

    std::string damaged(const std::string& text) {
        const std::vector<uint8_t> bytes = damaged(std::vector<uint8_t>(text.begin(), text.end()));
        return std::string(bytes.begin(), bytes.end());
    }

    void make_document() {
        // Three tracks get 90 frames, then 30 more inserted at 40, which splits the first event.
        // The last insert is on video alone, which ends with 145 frames against 120 on tracks 1
        // and 3.
        enable({kVideoTrack, 1, 3});
        ASSERT_TRUE(record(2, 100, 190, 0));
        ASSERT_TRUE(record(4, 500, 530, 40));
        enable({kVideoTrack});
        ASSERT_TRUE(record(5, 0, 25, 10));
        for (TimeCode position : {20, 60, 90}) {
            ed_mix_insert_point(state.mix[3], {.position = position, .level = 40, .pan = 30, .fade = true},
                                true);
        }
        const OverlayEvent stills[] = {
            {.still = 3, .in_travel = 5, .hold = 30, .out_travel = 5},
            {.still = 4, .hold = 20, .transition = kOverlayDissolve, .in_length = 8}};
        ASSERT_TRUE(ed_overlay_insert(state.overlays, 10, stills));
        // Writes the snapshot that the first test below damages.
        edl_undo_backup(state, UndoAction::RecordOverlay);
    }
};

// The links and record times of what a reader accepted, whatever its other values.
void expect_sound_chains(const EdlChains& edl) {
    for (int track = 0; track < kChainCount; ++track) {
        TimeCode time = edl.start;
        int count = 0;
        for (EventIndex index = edl.head[track]; index != kNoEvent; index = edl.next(index, track)) {
            // The index is checked before it is used to reach an event, and the count ends the
            // walk if damaged links form a ring.
            ASSERT_TRUE(index > 0 && index < edl.next_free() && ++count <= kMaxEdlEvents);
            EXPECT_EQ(edl[index].record_in, time);
            EXPECT_GT(edl[index].duration(), 0);
            time = edl[index].record_out;
        }
    }
}

TEST_F(Damage, DamagedSnapshotsAreRefusedOrSound) {
    make_document();
    // The counter has already moved past the last backup, so the newest snapshot is one back.
    const int slot = (state.undo.counter - 1) % kUndoSlotCount;
    const std::string path = format_text("UNDO\\UNDO%02d.EDL", slot);
    const std::vector<uint8_t> original = *dos_read_file(path);
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(dos_write_file(path, damaged(original)));
        EdlDocument document;
        if (edl_undo_read_slot(slot, document)) expect_sound_chains(document.edl);
        if (HasFailure()) break;
    }
}

TEST_F(Damage, DamagedMixAndOverlayFilesAreRefusedOrSound) {
    make_document();
    const std::string mix = ed_mix_text(state.mix[3].points);
    const std::string overlays = ed_overlay_text(state.overlays.events);
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        if (const std::optional<MixList> list = ed_mix_parse(damaged(mix)))
            expect_sound_mix({.lists = {*list}});
        const OverlayFile file = ed_overlay_parse(damaged(overlays));
        if (file.fault == OverlayFault::None) expect_sound_overlays(file.list);
    }
}

TEST_F(Damage, DamagedTablesAreRefusedOrLoadSound) {
    make_document();
    ASSERT_TRUE(edl_save_from_editor(state, 6));
    const std::vector<uint8_t> original = *dos_read_file("REEL006.DBF");
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        ASSERT_TRUE(dos_write_file("REEL006.DBF", damaged(original)));
        // Taken anew in each round, because an accepted load has replaced the document.
        const std::string before = describe(state);
        messages.clear();
        if (edl_load_into_editor(state, 6)) {
            expect_sound(state);
        } else {
            EXPECT_FALSE(messages.empty()) << round;
            EXPECT_EQ(describe(state), before) << round;
        }
    }
}

TEST_F(Damage, DamagedBlocksAndTapeListsAreRefusedOrSound) {
    make_document();
    state.lift_mark = 5;
    state.record_cursor = 70;
    enable({kVideoTrack, 1});
    ASSERT_TRUE(edl_lift_to_clipboard(state, BlockChoice::Copy));
    ASSERT_TRUE(edl_move_block_save(state));
    ASSERT_TRUE(edl_desttape_set(4, kDropFrameTape) && edl_desttape_set(9, kEditedTape));
    const std::vector<uint8_t> block = *dos_read_file("MOVE.EDL");
    const std::string tapes = *dos_read_text(kDestTapeList);
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        ASSERT_TRUE(dos_write_file("MOVE.EDL", damaged(block)));
        // An accepted reload replaces the block, so a refusal is measured against the one held
        // just before it.
        const MoveBlock held = state.move_block;
        if (edl_move_block_reload(state)) {
            for (const std::vector<EdlEvent>& events : state.move_block.tracks)
                for (const EdlEvent& event : events) EXPECT_GT(event.duration(), 0);
        } else {
            EXPECT_EQ(state.move_block.tracks, held.tracks);
        }
        ASSERT_TRUE(dos_write_text(kDestTapeList, damaged(tapes)));
        messages.clear();
        if (!edl_desttape_read()) {
            EXPECT_FALSE(messages.empty());
        }
    }
}

}  // namespace
}  // namespace kestrel
