// The capture side of every kind of time-code reader, against the deck's readers, and the break table that
// their readings make.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "capture/timecode_reader.h"
#include "platform/deck/capture_wiring.h"
#include "platform/deck/transport.h"
#include "platform/machine/clock.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Plays tapes with known time code on the simulated deck and compares what the capture side reads
// with the deck's own status, for each kind of reader. A test connects a reader with setup_for,
// inserts clips, plays, starts the reader and then steps by next_frame, so that readings and truth
// belong to the same frame. CodeTracker turns such readings into a table of breaks, from which the
// code of a recorded frame is worked out again. The last tests cover waiting for a cue, stepping
// drop-frame labels and a full table.
constexpr std::uint16_t kCardPort = 0x300;
constexpr std::uint16_t kSerialPort = 0x3F8;

// A reader that cannot tell drop-frame code reports it as non-drop, so the expected flags and
// break types, and even the tapes of one test, depend on tells_drop_frame.
struct KindCase {
    ReaderKind kind;
    bool tells_drop_frame;
};

// Connects the deck's end and returns settings for the capture end with the same port and address;
// the two must agree for any reading to arrive. It needs a workstation that already exists.
TimecodeReaderSettings setup_for(ReaderKind kind, int rate = kNtscRate) {
    const bool on_bus = kind == ReaderKind::Card || kind == ReaderKind::StatusPort;
    const std::uint16_t port = on_bus ? kCardPort : kSerialPort;
    const int address = kind == ReaderKind::SerialStream ? 'C' : 7;
    deck_connect_reader(kind, port, address);
    return {.kind = kind, .port = port, .reply_port = port, .address = address, .rate = rate};
}

// Returns just after the deck's frame number changes, which leaves the caller nearly a whole frame
// to read the status and the reader before the label moves on.
void next_frame() {
    const std::int64_t frame = deck_frame_clock();
    while (deck_frame_clock() == frame) machine_wait();
}

TimeCode code_of(TimeCodeFields fields, int rate = kNtscRate) {
    return tc_join(fields, rate);
}

class ReaderTest : public testing::TestWithParam<KindCase> {
protected:
    TestWorkstation workstation_;
};

TEST_P(ReaderTest, ReadsTheCodeUnderTheHead) {
    const TimecodeReaderSettings setup = setup_for(GetParam().kind);
    // The code starts ten frames before 2:10:00:00, so the reading after 20 frames lies beyond a
    // minute change. Tenth minutes skip no labels in drop-frame code, so the count runs straight
    // on.
    const TapeClip clip{"", 600, {code_of({.hours = 2, .minutes = 9, .seconds = 59, .frames = 20}), true}};
    deck_insert(std::span(&clip, 1));
    deck_play();
    cap_tc_start(setup);
    for (int frames = 0; frames < 20; ++frames) next_frame();
    const TcReading reading = cap_tc_read_now(setup);
    ASSERT_FALSE(reading.failed);
    ASSERT_TRUE(reading.valid) << reading.display;
    EXPECT_EQ(reading.code, deck_status().code->label) << reading.display;
    EXPECT_EQ(reading.drop_frame, GetParam().tells_drop_frame);
}

TEST_P(ReaderTest, PastTheEndThereIsNoCode) {
    const TimecodeReaderSettings setup = setup_for(GetParam().kind);
    const TapeClip clip{"", 3, {code_of({.hours = 1}), false}};
    deck_insert(std::span(&clip, 1));
    deck_play();
    cap_tc_start(setup);
    for (int frames = 0; frames < 5; ++frames) next_frame();
    const TcReading reading = cap_tc_read_now(setup);
    EXPECT_FALSE(reading.valid) << reading.display;
}

// The tape rolls through a drop-frame minute, a splice and its end while every frame is recorded; the
// table then gives each frame its code.
TEST_P(ReaderTest, BreaksGiveEveryRecordedFrameItsCode) {
    const TimecodeReaderSettings setup = setup_for(GetParam().kind);
    const bool drop = GetParam().tells_drop_frame;
    // The first clip reaches 1:01:00 after 60 of its 150 frames. In drop-frame code the labels
    // jump there by two, and the tracker must not take that jump for a break. The real break is
    // the splice to 5:00:10:04.
    const std::array<TapeClip, 2> clips = {
        TapeClip{"", 150, {code_of({.hours = 1, .minutes = 0, .seconds = 58}), drop}},
        TapeClip{"", 100, {code_of({.hours = 5, .seconds = 10, .frames = 4}), drop}}};
    deck_insert(clips);
    deck_play();
    cap_tc_start(setup);
    next_frame();  // a capture's frames start with the deck's
    CodeTracker tracker(setup, 0);
    std::vector<std::optional<TapeCode>> truth;
    // The tape has already moved when recording starts, while recorded frames count from 0. The
    // splice at tape position 150 and the end at 250 are therefore shifted by this position below.
    const std::int32_t first_position = deck_status().position;
    for (std::int32_t frame = 0; frame < 320; ++frame) {
        // The truth is noted before the poll, within the same frame. If next_frame came between
        // the two, each label would be compared with its neighbour.
        truth.push_back(deck_status().code);
        tracker.cap_tc_poll(frame, true);
        next_frame();
    }

    const std::int32_t splice = 150 - first_position;
    const std::int32_t end = 250 - first_position;

    const std::vector<TimecodeBreak>& breaks = tracker.breaks();
    // The table starts with an entry of its own, so the first run of code is entry 1, followed by
    // the splice and the end of the tape.
    ASSERT_EQ(breaks.size(), 4u);
    EXPECT_EQ(breaks[1].position, 0);
    EXPECT_EQ(breaks[2].position, splice);
    EXPECT_EQ(breaks[3].position, end);
    EXPECT_EQ(breaks[3].type, BreakType::NoCode);
    // Entry 3 has no code, and the truth is empty from there on, so only the two runs with code
    // are compared.
    for (std::size_t run = 1; run < 3; ++run) {
        EXPECT_EQ(breaks[run].type, drop ? BreakType::DropFrame : BreakType::NonDrop);
        for (std::int32_t frame = breaks[run].position; frame < breaks[run + 1].position; ++frame) {
            const TimeCode expected = truth[static_cast<std::size_t>(frame)]->label;
            const std::int32_t offset = frame - breaks[run].position;
            // Drop-frame labels cannot simply be added to, because some are skipped. The label is
            // turned into a frame count, moved and turned back: 60 frames after 1:00:58:00 comes
            // 1:01:00:02, where plain addition would give 1:01:00:00.
            const TimeCode code =
                drop ? tc_frames_to_drop_label(tc_drop_label_to_frames(breaks[run].code) + offset)
                     : breaks[run].code + offset;
            ASSERT_EQ(code, expected) << "frame " << frame;
        }
    }
}

// After a splice the code passes again through the code at which the capture began: that is no reason to take
// the frames before it as following on, and the break stays at the splice.
TEST_P(ReaderTest, ACodeThatComesAgainAfterASpliceBreaksAtTheSplice) {
    const TimecodeReaderSettings setup = setup_for(GetParam().kind);
    const TimeCode start = code_of({.hours = 1, .seconds = 10});
    // The second clip begins five frames before the first one's code, at 1:00:09:25, so it soon
    // repeats the codes with which the recording started.
    const std::array<TapeClip, 2> clips = {TapeClip{"", 100, {start, false}},
                                           TapeClip{"", 100, {start - 5, false}}};
    deck_insert(clips);
    deck_play();
    cap_tc_start(setup);
    next_frame();
    CodeTracker tracker(setup, 0);
    std::vector<TimeCode> truth;
    const std::int32_t splice = 100 - deck_status().position;
    for (std::int32_t frame = 0; frame < 180; ++frame) {
        truth.push_back(deck_status().code->label);
        tracker.cap_tc_poll(frame, true);
        next_frame();
    }
    const std::vector<TimecodeBreak>& breaks = tracker.breaks();
    ASSERT_EQ(breaks.size(), 3u);
    EXPECT_EQ(breaks[2].position, splice);
    for (std::size_t run = 1; run < breaks.size(); ++run) {
        // The last run has no break after it and ends with the 180 recorded frames. The code is
        // non-drop here, so plain addition gives the label.
        const std::int32_t end = run + 1 < breaks.size() ? breaks[run + 1].position : 180;
        for (std::int32_t frame = breaks[run].position; frame < end; ++frame) {
            ASSERT_EQ(breaks[run].code + (frame - breaks[run].position),
                      truth[static_cast<std::size_t>(frame)])
                << "frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReaderTest,
    testing::Values(KindCase{ReaderKind::Card, true}, KindCase{ReaderKind::SerialAddressed, true},
                    KindCase{ReaderKind::StatusPort, true}, KindCase{ReaderKind::Visca, false},
                    KindCase{ReaderKind::SerialStream, true}, KindCase{ReaderKind::SerialDeck, true}));

TEST(CueWaitTest, WaitsForTheCodeOrSaysWhyNot) {
    TestWorkstation workstation;
    TimecodeReaderSettings setup = setup_for(ReaderKind::Card);
    const TapeClip clip{"", 600, {code_of({.hours = 1}), false}};
    deck_insert(std::span(&clip, 1));
    cap_tc_start(setup);
    deck_play();
    // Either order of request and reading around the frame's fields stops within a frame of the mark.
    for (const int mode : {0, 1}) {
        setup.cue_mode = mode;
        // The mark is 90 frames ahead and the wait is asked to end 4 frames early, so it should
        // return after about 86 frames. One frame either way is allowed.
        const TimeCode target = deck_status().code->label + 90;
        EXPECT_EQ(cap_tc_wait_for(setup, target, 4), kCueReached);
        const TimeCode now = deck_status().code->label;
        EXPECT_GE(now, target - 4 - 1) << "mode " << mode;
        EXPECT_LE(now, target - 4 + 1) << "mode " << mode;
    }
    // The tape has long left its first code, so waiting for it reports at once that it has passed.
    EXPECT_EQ(cap_tc_wait_for(setup, code_of({.hours = 1}), 0), kCuePassed);
    deck_stop();
    // With the deck stopped the code stands still before the mark, which is told apart from a mark
    // that has passed and from a reading that fails.
    EXPECT_EQ(cap_tc_wait_for(setup, code_of({.hours = 1, .minutes = 1}), 0), kCueNeverCame);
    deck_play();
    // At two fields to a frame this is 650 frames, more than the whole 600-frame tape, so no code
    // is left to read.
    machine_wait_fields(1300);  // past the end of the tape
    EXPECT_EQ(cap_tc_wait_for(setup, code_of({.hours = 2}), 0), kCueReadError);
}

TEST(TimeCodeStepTest, DropFrameMinutesSkipTwoLabels) {
    const auto code = [](int m, int s, int f) { return tc_join({0, m, s, f}, kNtscRate); };
    EXPECT_EQ(tc_add_frames_by_rate(code(0, 59, 29), 1, true, kNtscRate), code(1, 0, 2));
    EXPECT_EQ(tc_add_frames_by_rate(code(9, 59, 29), 1, true, kNtscRate), code(10, 0, 0));
    EXPECT_EQ(tc_add_frames_by_rate(code(0, 59, 29), 1, false, kNtscRate), code(1, 0, 0));
    EXPECT_EQ(tc_add_frames_by_rate(code(1, 0, 2), -1, true, kNtscRate), code(0, 59, 29));
    EXPECT_EQ(tc_add_frames_by_rate(code(1, 0, 5), -3, true, kNtscRate), code(1, 0, 2));
    // Stepping back crosses the skipped labels too: from 1:00:05 the four steps are 04, 03, 02 and
    // then 0:59:29.
    EXPECT_EQ(tc_add_frames_by_rate(code(1, 0, 5), -4, true, kNtscRate), code(0, 59, 29));
    EXPECT_EQ(tc_add_frames_by_rate(code(1, 0, 5), 0, true, kNtscRate), code(1, 0, 5));
}

TEST(CodeTrackerTest, ManyBreaksFillTheTable) {
    TestWorkstation workstation;
    const TimecodeReaderSettings setup = setup_for(ReaderKind::Card);
    CodeTracker tracker(setup, 0);
    // Counting from 1 leaves room for the entry that the tracker makes itself, so the table is
    // exactly full after the loop.
    for (std::size_t i = 1; i < kMaxBreaks; ++i) tracker.add_break({static_cast<std::int32_t>(i), 0});
    EXPECT_TRUE(tracker.full());
    EXPECT_EQ(tracker.display(), "Many Breaks");
    // A full table drops further breaks without growing, and polling then returns false.
    tracker.add_break({5000, 0});
    EXPECT_EQ(tracker.breaks().size(), kMaxBreaks);
    EXPECT_FALSE(tracker.cap_tc_poll(5000, true));
}

}  // namespace
}  // namespace kestrel
