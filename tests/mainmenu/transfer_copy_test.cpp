// Copying EDLs between numbers and disks, traced to tapes and back to AVS files, and as bumper lists.
#include <gtest/gtest.h>

#include "edl_job_test.h"
#include "mainmenu/passes/trace_back.h"
#include "mainmenu/transfer/edl_copy.h"
#include "mainmenu/transfer/edl_files.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// Runs the copy, remove and bumper code on small EDLs and checks what it leaves behind. The
// fixture saves an EDL, the call under test works on it, and a successful copy is read back and
// compared through picture(), so it does not matter into how many events a pass cuts the same
// frames. Tape flags, companion files and the messages gathered by the fixture are checked beside
// the tables. Bumper ranges are worked out in memory, without the fixture. The trace tests go to
// tape numbers and back and expect the first EDL again.
constexpr int kRate = 30;

// The reel and source frame at each record frame of a track.
std::vector<std::pair<int, TimeCode>> picture(const std::vector<EdlEvent>& events, int track) {
    // One entry per frame makes the comparison independent of the cuts: a 100-frame event and the
    // same frames split 60 and 40 give equal vectors. Black counts as source frame 0, so its own
    // source times never matter.
    EdlChains edl;
    edl_assign(edl, events);
    std::vector<std::pair<int, TimeCode>> frames;
    for (EventIndex i : edl_track_events(edl, track))
        for (TimeCode t = edl[i].record_in; t < edl[i].record_out; ++t)
            frames.emplace_back(edl[i].roll, edl[i].is_black() ? 0 : edl[i].source_at(t));
    return frames;
}

struct EdlCopying : EdlJobTest {
    static std::vector<EdlEvent> events_of(int number, char drive = 'C') {
        return table_events(std::string(1, drive) + ":" + edl_table_name(number));
    }
    static void touch(const std::string& file, std::string_view text) {
        ASSERT_TRUE(
            dos_write_file(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    }
};

// The picture cuts from reel 3 to reel 4 at record frame 60 while the sound stays on reel 3 for
// all 100 frames, so a copy that treated the tracks alike would show.
const std::vector<EdlEvent> kShots = {shot(kVideoTrack, 3, 100, 0, 60), shot(kVideoTrack, 4, 900, 60, 40),
                                      shot(1, 3, 100, 0, 100)};

TEST_F(EdlCopying, ACopyTakesTheOverlayListAndLeavesNothingOfTheOldTarget) {
    save(5, kShots, kDropFrameTape);
    save(6, {shot(kVideoTrack, 9, 0, 0, 10)});
    const std::vector<std::string> source = edl_companion_files(5);
    const std::vector<std::string> target = edl_companion_files(6);
    touch(source.back(), "overlay list");
    for (const std::string& file : target) touch(file, "old");
    touch("REEL006.NDX", "old index");

    ASSERT_TRUE(onl_copy_edl({.source = {5}, .target = {6}, .source_flag = kDropFrameTape}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(picture(events_of(6), kVideoTrack), picture(kShots, kVideoTrack));
    EXPECT_EQ(picture(events_of(6), 1), picture(kShots, 1));
    EXPECT_EQ(dos_read_file(target.back()), dos_read_file(source.back()));
    // The last companion is the overlay list, which the copy replaced and the line above compared,
    // so the loop stops one short of it. The other companions belonged to the old EDL 6, and EDL 5
    // has none to put in their place.
    for (std::size_t i = 0; i + 1 < target.size(); ++i) EXPECT_FALSE(dos_file_exists(target[i])) << target[i];
    EXPECT_FALSE(dos_file_exists("REEL006.NDX"));
    EXPECT_EQ(menu_desttape_flag(6), kDropFrameTape);
}

TEST_F(EdlCopying, NothingIsCopiedOntoItselfOrFromNowhere) {
    save(5, kShots);
    const std::optional<std::vector<uint8_t>> before = dos_read_file("REEL005.DBF");
    EXPECT_FALSE(onl_copy_edl({.source = {5}, .target = {5}}));
    EXPECT_EQ(dos_read_file("REEL005.DBF"), before);
    // A source that does not exist gives the same message as a copy onto itself, hence two equal
    // messages. The flag passed in must not leave a tape line for an EDL 9 that was never made.
    EXPECT_FALSE(onl_copy_edl({.source = {8}, .target = {9}, .source_flag = kDropFrameTape}));
    EXPECT_EQ(messages, (std::vector<std::string>(2, "Copy EDL Fails / EDL was not created")));
    EXPECT_FALSE(edl_desttape_find(9));
    EXPECT_FALSE(edl_exists(9));
}

TEST_F(EdlCopying, ACopyToFloppyWritesNoTapeLineAndComesBack) {
    save(5, kShots, kNonDropTape);
    ASSERT_TRUE(onl_copy_edl({.source = {5}, .target = {12, 'A'}, .source_flag = kNonDropTape}));
    EXPECT_FALSE(edl_desttape_find(12));
    // The floppy carries no tape line, so the flag of EDL 13 can come only from source_flag here.
    ASSERT_TRUE(onl_copy_edl({.source = {12, 'A'}, .target = {13}, .source_flag = kNonDropTape}));
    EXPECT_EQ(picture(events_of(13), kVideoTrack), picture(kShots, kVideoTrack));
    EXPECT_EQ(menu_desttape_flag(13), kNonDropTape);
}

TEST_F(EdlCopying, RemovingAnEdlDeletesItsFilesAndItsTapeLineAndSaysWhenItCannot) {
    save(5, kShots, kDropFrameTape);
    save(6, kShots, kNonDropTape);
    ASSERT_TRUE(onl_remove_edl(5));
    for (const std::string& file : edl_companion_files(5)) EXPECT_FALSE(dos_file_exists(file)) << file;
    EXPECT_FALSE(edl_exists(5));
    EXPECT_FALSE(edl_desttape_find(5));
    EXPECT_TRUE(edl_exists(6));
    EXPECT_EQ(menu_desttape_flag(6), kNonDropTape);
    EXPECT_TRUE(messages.empty());

    // A damaged tape list is reported, and so is the removal that it stops.
    touch(std::string(kDestTapeList), "not a tape line\r\n");
    EXPECT_FALSE(onl_remove_edl(6));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "File Error: / Remove EDL Fails");
}

TEST(Bumpers, HandlesWidenEachRangeAndNeighboursOfAReelMerge) {
    EdlChains edl;
    edl_assign(edl, std::vector<EdlEvent>{
                        shot(kVideoTrack, 3, 50, 0, 250), shot(kVideoTrack, kBlackRoll, 150, 250, 30),
                        shot(kVideoTrack, 2, 1000, 280, 100), shot(kVideoTrack, 3, 400, 380, 300),
                        shot(kVideoTrack, 3, 1500, 680, 10)});
    // With handles of 60, reel 3's 50-300 becomes 0-360, its start held at 0 instead of -10, and
    // 400-700 becomes 340-760; they overlap and merge into 0-760. Its 1500-1510 becomes 1440-1570,
    // too far off to join. Black is left out, and the ranges come sorted by reel.
    const std::vector<EdlEvent> bumpers = onl_bumper_events(edl, 60, kBumperJoinFrames);
    struct Range {
        int roll;
        TimeCode in, out, record_in;
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> ranges;
    for (const EdlEvent& e : bumpers) {
        EXPECT_EQ(e.mode, EventMode::Both);
        // Ranges are laid end to end in the record: 220 frames of reel 2, then 760 of reel 3 from
        // 220, so the last starts at 980.
        EXPECT_EQ(e.record_out - e.record_in, e.duration());
        ranges.push_back({e.roll, e.play_in, e.play_out, e.record_in});
    }
    EXPECT_EQ(ranges, (std::vector<Range>{{2, 940, 1160, 0}, {3, 0, 760, 220}, {3, 1440, 1570, 980}}));
}

// A reel captured from tape 12, whose labels run across a minute that drops two of them when the tape is
// drop frame; the EDL uses the reel, and a piece of tape 40 that no reel holds.
void trace_and_back(EdlCopying& test, char tape_flag, bool single_level = false) {
    // The start is frame 1770, 30 frames before the minute. On drop-frame tape labels 1800 and
    // 1801 do not exist, so reel frame 29 is label 1799 and reel frame 30 is label 1802. The shot
    // from reel frame 10 runs across that point and the one from 700 lies wholly after it.
    const TimeCode tape_start = ((0 * 60 + 0) * 60 + 59) * kRate;  // 00:00:59:00
    test.save(5, {shot(kVideoTrack, 12, tape_start, 0, 900), shot(1, 12, tape_start, 0, 900)}, tape_flag);
    const std::vector<EdlEvent> edl = {shot(kVideoTrack, 5, 10, 0, 100), shot(kVideoTrack, 5, 700, 100, 150),
                                       shot(kVideoTrack, 40, 5000, 250, 20), shot(1, 5, 10, 0, 270)};
    test.save(1, edl);
    ASSERT_TRUE(onl_copy_edl(
        {.source = {1}, .target = {2}, .trace = CopyTrace::ToTapes, .single_level = single_level}));
    EXPECT_FALSE(dos_file_exists(edl_traced_table_name(1) + ".DBF"));
    // Reel 40 has no EDL of its own to trace into, so its event must keep its roll; everything
    // from reel 5 must name tape 12.
    for (const EdlEvent& e : test.events_of(2)) EXPECT_TRUE(e.roll == 12 || e.roll == 40) << e.roll;
    ASSERT_TRUE(onl_copy_edl({.source = {2}, .target = {3}, .trace = CopyTrace::ToAvsFiles}));
    for (int track : {kVideoTrack, 1}) EXPECT_EQ(picture(test.events_of(3), track), picture(edl, track));
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty vector.
    EXPECT_TRUE(test.messages.empty()) << test.messages.front();
}

TEST_F(EdlCopying, TraceThenReverseTraceGivesTheFirstEdlBack) {
    trace_and_back(*this, kNonDropTape);
}

TEST_F(EdlCopying, TraceThenReverseTraceGivesTheFirstEdlBackOnDropFrameTape) {
    trace_and_back(*this, kDropFrameTape);
}

// One level down is the tape already, and its drop-frame labels are counted as in a full trace.
TEST_F(EdlCopying, ASingleLevelTraceOnDropFrameTapeGivesTheFirstEdlBackToo) {
    trace_and_back(*this, kDropFrameTape, true);
}

}  // namespace
}  // namespace kestrel
