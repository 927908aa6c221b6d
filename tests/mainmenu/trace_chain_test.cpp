// Tracing through chains of EDLs as the other passes leave them: cleaned, with freezes, on drop-frame tape,
// and back again to the AVS files.
#include <gtest/gtest.h>

#include "edl_job_test.h"
#include "mainmenu/passes/clean.h"
#include "mainmenu/passes/trace_back.h"
#include "mainmenu/transfer/edl_copy.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"

namespace kestrel {
namespace {

constexpr int kRate = 30;
constexpr TimeCode kHour = 108000;
constexpr TimeCode kBeforeMinuteOne = 1770;  // 00:00:59;00

EdlEvent freeze(int track, int roll, TimeCode frame, TimeCode record_in, int frames) {
    EdlEvent event = shot(track, roll, frame, record_in, frames);
    event.freeze = true;
    return event;
}

// A captured reel's own EDL: picture and two tracks of sound, each its own event, from one stretch of tape.
std::vector<EdlEvent> captured(int tape, TimeCode label, int frames, bool drop) {
    std::vector<EdlEvent> events;
    for (int track : {kVideoTrack, 1, 2}) {
        EdlEvent event = shot(track, tape, label, 0, frames);
        if (drop) event.play_out = tc_add_frames(label, frames, kRate);
        event.drop_frame = drop;
        events.push_back(event);
    }
    return events;
}

struct TraceChains : EdlJobTest {
    static std::vector<EdlEvent> events_of(const std::string& table) { return table_events(table); }
};

// EDL 3 uses EDL 5, which uses the captured reel 6. Cleaning EDL 5 pairs its picture and sound into Both
// events; the trace still reaches the tape through them, on every track.
TEST_F(TraceChains, ThreeLevelsThroughACleanedMiddleEdlReachTheTape) {
    save(6, captured(12, kHour, 1000, false), kNonDropTape);
    save(5, {shot(kVideoTrack, 6, 0, 0, 500), shot(1, 6, 0, 0, 500), shot(2, 6, 0, 0, 500)});
    ASSERT_TRUE(onl_clean_edl(5, false));
    ASSERT_EQ(events_of(edl_table_name(5)).front().mode, EventMode::Both);
    save(3, {shot(kVideoTrack, 5, 100, 0, 300), shot(1, 5, 100, 0, 300), shot(2, 5, 100, 0, 300)});

    ASSERT_TRUE(onl_trace_edl(3, false));
    const std::vector<EdlEvent> traced = events_of(edl_traced_table_name(3));
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
    ASSERT_EQ(traced.size(), 2u);
    for (const EdlEvent& event : traced) {
        EXPECT_EQ(event.roll, 12);
        EXPECT_EQ(event.play_in, kHour + 100);
        EXPECT_EQ(event.play_out, kHour + 400);
        EXPECT_EQ(event.record_in, 0);
        EXPECT_EQ(event.record_out, 300);
    }
    EXPECT_EQ(traced[0].mode, EventMode::Both);
    EXPECT_EQ(traced[1].channel, 2);
}

// A reel whose own EDL holds a freeze shows one frame there: the trace names that frame, held.
TEST_F(TraceChains, AFreezeInsideAReelsEdlIsTracedAsAFreezeOfItsFrame) {
    TraceSources sources{.reels = {5}, .drop_flags = {'S'}};
    sources.reel_edl = [](int) {
        return std::vector<EdlEvent>{freeze(kVideoTrack, 12, kHour + 50, 0, 100),
                                     shot(kVideoTrack, 12, kHour + 200, 100, 200)};
    };
    const std::vector<EdlEvent> traced =
        *onl_trace_events({shot(kVideoTrack, 5, 50, 0, 100)}, sources, false, kRate);
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_TRUE(traced[0].freeze);
    EXPECT_EQ(traced[0].play_in, kHour + 50);
    EXPECT_EQ(traced[0].play_out, kHour + 100);
    EXPECT_EQ(traced[0].record_out, 50);
    EXPECT_FALSE(traced[1].freeze);
    EXPECT_EQ(traced[1].play_in, kHour + 200);
    EXPECT_EQ(traced[1].record_in, 50);
}

// A freeze of a frame of drop-frame tape holds as many real frames as it lasts, whatever labels they skip.
TEST_F(TraceChains, ADropFrameFreezeEndsThatManyRealFramesOn) {
    TraceSources sources{.reels = {5}, .drop_flags = {'D'}};
    sources.reel_edl = [](int) { return captured(12, kBeforeMinuteOne, 300, true); };
    const std::vector<EdlEvent> traced =
        *onl_trace_events({freeze(kVideoTrack, 5, 10, 0, 100)}, sources, false, kRate);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(traced[0].freeze);
    EXPECT_EQ(traced[0].play_in, kBeforeMinuteOne + 10);
    EXPECT_EQ(traced[0].play_out, tc_add_frames(kBeforeMinuteOne + 10, 100, kRate));
}

TEST_F(TraceChains, WithoutATapeListTheTraceStopsWithAMessageAndLeavesNoTracedEdl) {
    save(3, {shot(kVideoTrack, 5, 0, 0, 100)});
    const EdlEvent stale = shot(kVideoTrack, 5, 0, 0, 100);
    ASSERT_TRUE(edl_db_write_all(edl_traced_table_name(3), {&stale, 1}));
    ASSERT_TRUE(dos_remove(kDestTapeList));
    EXPECT_FALSE(onl_trace_edl(3, false));
    EXPECT_EQ(messages, std::vector<std::string>{"File error: /   10"});
    EXPECT_FALSE(dos_file_exists(edl_traced_table_name(3) + ".DBF"));
}

// A reel captured without sound has none to trace: the sound stays on the reel, without a message.
TEST_F(TraceChains, AReelEdlWithoutTheTrackIsNotTooShort) {
    TraceSources sources{.reels = {5}, .drop_flags = {'S'}};
    sources.reel_edl = [](int) { return std::vector<EdlEvent>{shot(kVideoTrack, 12, kHour, 0, 500)}; };
    const std::vector<EdlEvent> traced = *onl_trace_events({shot(1, 5, 0, 0, 100)}, sources, false, kRate);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].roll, 5);
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
}

// Reel 5 was captured from drop-frame tape 12 from 00:00:59;00; EDL 3 uses 200 frames of it, across the
// minute. Traced to the tape, cleaned and pointed back at the AVS file, it is what it was.
TEST_F(TraceChains, ADropFrameTraceAndReverseTraceComeBackToTheSameFrames) {
    save(5, captured(12, kBeforeMinuteOne, 300, true), kDropFrameTape);
    const EdlEvent original = shot(kVideoTrack, 5, 20, 0, 200);
    save(3, {original});

    ASSERT_TRUE(onl_copy_edl({.source = {3, 'C'}, .target = {4, 'C'}, .trace = CopyTrace::ToTapes}));
    ASSERT_EQ(menu_desttape_flag(4), kDropFrameTape);
    ASSERT_TRUE(onl_clean_edl(4, true));
    const std::vector<EdlEvent> on_tape = events_of(edl_table_name(4));
    ASSERT_EQ(on_tape.size(), 1u);
    EXPECT_EQ(on_tape[0].roll, 12);
    EXPECT_EQ(on_tape[0].play_in, kBeforeMinuteOne + 20);
    EXPECT_EQ(on_tape[0].play_out, tc_add_frames(kBeforeMinuteOne + 20, 200, kRate));
    EXPECT_EQ(on_tape[0].record_out, 200);
    // EVENT ROLL MODE FXFILE TRANSITION WIPE LENGTH PLAYIN PLAYOUT RECORDIN RECORDOUT RECORDED
    ASSERT_TRUE(dos_copy_file("REEL004.DBF", "A:\\REEL004.DBF"));
    const CommandResult dump = run_host_command({"dbf_dump", workstation.studio() / "floppy-a/reel004.dbf"});
    EXPECT_EQ(dump.output, "1:12:V:0:C:0:0:1790:1992:0:200:D\n");

    ASSERT_TRUE(onl_copy_edl({.source = {4, 'C'}, .target = {7, 'C'}, .trace = CopyTrace::ToAvsFiles}));
    const std::vector<EdlEvent> back = events_of(edl_table_name(7));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].roll, 5);
    EXPECT_EQ(back[0].play_in, original.play_in);
    EXPECT_EQ(back[0].play_out, original.play_out);
    EXPECT_EQ(back[0].record_out, original.record_out);
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
}

// Bumpers for selects of a copy traced to drop-frame tape are ranges of that tape's labels still.
TEST_F(TraceChains, TheBumpersOfADropFrameCopyStayDropFrame) {
    EdlEvent on_tape = shot(kVideoTrack, 12, kBeforeMinuteOne, 0, 100);
    on_tape.drop_frame = true;
    save(4, {on_tape}, kDropFrameTape);
    ASSERT_TRUE(onl_bumper_edl(4, 30));
    EXPECT_EQ(menu_desttape_flag(4), kDropFrameTape);
    EXPECT_EQ(events_of(edl_table_name(4)).front().play_in, kBeforeMinuteOne - 30);
}

}  // namespace
}  // namespace kestrel
