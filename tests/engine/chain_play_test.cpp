// A chain of a hundred events from two reels, one of them fragmented, played in every way that a user can
// play it, on every kind of disk and read-ahead, in both television systems. Each picture carries its reel
// and frame, and every tenth frame of the sound clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "engine/play/speed.h"
#include "engine/play_watch.h"
#include "media/media_names.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Builds one chain of events in the engine's table, plays it under each setup and compares what
// was seen and heard, field by field, with what the chain says. build_chain fills expected_ with
// one reel and frame mark for each record frame, so a record frame number is also the index of its
// picture. A test scripts its keys or pointer moves, makes a PlayWatch, starts play_from and then
// examines the watch. The request and the event table are the engine's own, and the helpers change
// them in place.
constexpr int kReelFrames = 150;
constexpr int kEvents = 100;
// Sound clicks on source frames whose number divides by 10, whatever their place in the chain.
constexpr int kClickInterval = 10;

// all_setups fills this by position, so a new field belongs at the end, with a default.
struct Setup {
    DiskController disk = DiskController::Scsi;
    bool in_ems = true;
    bool is_pal = false;
    BufferMode buffers = BufferMode::FullSize;
    std::optional<DiskController> second_disk;  // of D:, where the second reel lies
    bool small_buffers = false;                 // as the logger has them
};

std::string setup_name(const testing::TestParamInfo<Setup>& info) {
    const Setup& setup = info.param;
    // Indexed by the value of DiskController, so the order must follow the enum. An AT disk with
    // conventional memory, PAL, half size and small buffers becomes AtConventionalPalHalfSmall.
    // GoogleTest needs each name to be unique and made of letters, digits or underscores.
    const char* disks[] = {"Scsi", "At", "Abios"};
    return std::string(disks[static_cast<int>(setup.disk)]) +
           (setup.second_disk ? disks[static_cast<int>(*setup.second_disk)] : "") +
           (setup.in_ems ? "Ems" : "Conventional") + (setup.is_pal ? "Pal" : "Ntsc") +
           (setup.buffers == BufferMode::HalfSize ? "Half" : "") + (setup.small_buffers ? "Small" : "");
}

StudioSettings settings_for(const Setup& setup) {
    StudioSettings settings{.is_pal = setup.is_pal, .stream_buffers_in_ems = setup.in_ems};
    // Drives count from A: as 0, so 2 is C: and 3 is D:. Without a second controller both use the
    // same one.
    settings.drives[2].controller = setup.disk;
    settings.drives[3].controller = setup.second_disk.value_or(setup.disk);
    return settings;
}

class ChainPlay : public testing::TestWithParam<Setup> {
protected:
    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = kReelFrames, .click_interval = kClickInterval});
        make_test_reel({.number = 2,
                        .frames = kReelFrames,
                        .drive = 'D',
                        .click_interval = kClickInterval,
                        .fragmented = true});
        ASSERT_TRUE(rtv_startup({.input = input_.lend(), .small_buffers = GetParam().small_buffers}));
        build_chain();
    }
    void TearDown() override { rtv_shutdown(); }

    // Events 1 to 100 on the video, 101 to 200 and 201 to 300 on the two sound channels.
    void build_chain() {
        // The fixed seed, with % in place of a library distribution, gives the same chain on every
        // platform and in every setup. The stepping test goes up to frame 212, so another seed
        // must still give a longer chain than that.
        std::minstd_rand random(5);
        uint32_t record = 0;
        for (int i = 0; i < kEvents; ++i) {
            // The reels alternate, so two neighbouring record frames never carry the same mark:
            // within an event the source frame moves on, and at an edit the reel changes. The
            // checks below rely on this to tell a new picture from a repeated one.
            const int reel = 1 + i % 2;
            // Lengths run from 2 to 10 frames, and source_in is limited so that the last frame is
            // at most 149.
            const auto length = static_cast<uint32_t>(2 + random() % 9);
            const auto source_in = static_cast<uint32_t>(random() % (kReelFrames - length + 1));
            for (uint32_t f = 0; f < length; ++f)
                expected_.push_back({reel, static_cast<int>(source_in + f)});
            const int files[] = {reel, reel + kLeftAudioFileBase, reel + kRightAudioFileBase};
            for (int stream = 0; stream < 3; ++stream) {
                // Each stream takes a block of 100 numbers: event i = 4 is number 5 on the video,
                // 105 on the first sound channel and 205 on the second.
                const int number = 1 + stream * kEvents + i;
                PlayEvent& event = rtv_event_entry(number);
                event = {.record_in = record,
                         .record_out = record + length,
                         .source_in = source_in,
                         .file = static_cast<uint16_t>(files[stream]),
                         .previous = static_cast<uint16_t>(i == 0 ? kNoPlayEvent : number - 1),
                         .next = static_cast<uint16_t>(i == kEvents - 1 ? kNoPlayEvent : number + 1),
                         .left_level = static_cast<uint16_t>(stream == 2 ? 0 : 100),
                         .right_level = static_cast<uint16_t>(stream == 1 ? 0 : 100),
                         .kind = PlayKind::Normal};
                // This follows the assignment because that replaces the whole event.
                event.find_positions(length);
            }
            record += length;
        }
        PlayRequest& request = rtv_request();
        request = {};
        for (int stream = 0; stream < 3; ++stream)
            request.heads[stream] = static_cast<uint16_t>(1 + stream * kEvents);
        request.buffer_mode = GetParam().buffers;
        request.x = request.buffer_mode == BufferMode::HalfSize ? 64 : 0;
        request.y = request.buffer_mode == BufferMode::HalfSize ? 32 : 0;
        request.out_limit = last_frame();
    }

    // The last frame itself is included, and an empty chain would wrap round, so this is valid
    // only once expected_ is filled.
    uint32_t last_frame() const { return static_cast<uint32_t>(expected_.size() - 1); }

    // Takes the place and size of the picture from the request, so build_chain must have set it.
    // The tests make the watch before play starts and read it afterwards.
    PlayWatch watch() const {
        const PlayRequest& request = rtv_request();
        return PlayWatch(request.x, request.y, request.buffer_mode == BufferMode::HalfSize);
    }

    uint32_t play_from(uint32_t start, int speed) {
        PlayRequest& request = rtv_request();
        request.start = start;
        request.speed = speed;
        request.ends_at_in_limit = request.ends_at_out_limit = true;
        return rtv_play();
    }

    std::vector<std::optional<FrameMark>> expected_run(uint32_t first, uint32_t last) const {
        std::vector<std::optional<FrameMark>> run;
        const int step = first <= last ? 1 : -1;
        // The signed 64-bit counter lets the same loop run down to frame 0. Both ends are
        // included, and equal ends give one picture.
        for (int64_t f = first;; f += step) {
            run.push_back(expected_[f]);
            if (f == last) break;
        }
        return run;
    }

    // Every new picture is of the frame that the engine says it shows.
    void expect_pictures_match_frames(const PlayWatch& watched) const {
        std::optional<FrameMark> last;
        for (const WatchedField& field : watched.fields()) {
            // A picture lasts several fields, and only the first of them is checked. The exchange
            // stores the new mark while it compares the old one, and fields without a picture
            // leave last alone.
            if (!field.mark || std::exchange(last, field.mark) == field.mark) continue;
            ASSERT_EQ(field.mark, expected_.at(field.current_frame)) << "at frame " << field.current_frame;
        }
    }

    // Each frame shown whose source frame clicks is heard to click as it shows, and no other.
    void expect_clicks_on_their_frames(const PlayWatch& watched, size_t from_field = 0) const {
        std::vector<int> heard;
        for (const size_t field : watched.click_fields(from_field)) {
            const auto& mark = watched.fields()[field].mark;
            ASSERT_TRUE(mark.has_value()) << "a click at field " << field << " with no picture";
            heard.push_back(mark->frame);
        }
        std::vector<int> due;
        std::optional<FrameMark> last;
        for (size_t i = from_field; i < watched.fields().size(); ++i) {
            const auto& mark = watched.fields()[i].mark;
            if (mark && mark != last && mark->frame % kClickInterval == 0) due.push_back(mark->frame);
            // Unlike the check above, this also stores a field without a picture, so a frame that
            // comes back after a gap is due to click again.
            last = mark;
        }
        // Without this, a run that shows no clicking frame and sounds none would pass.
        ASSERT_FALSE(due.empty());
        EXPECT_EQ(heard, due);
    }

    static std::vector<std::optional<FrameMark>> from_first_picture(
        std::vector<std::optional<FrameMark>> marks) {
        while (!marks.empty() && !marks.front()) marks.erase(marks.begin());
        // Only the gap before the first picture is dropped. A later one stays in the list and
        // fails the comparison.
        return marks;
    }

    TestWorkstation workstation_{settings_for(GetParam())};
    ScriptedInput input_;
    std::vector<FrameMark> expected_;
};

TEST_P(ChainPlay, ForwardsShowsEveryFrameWithItsClicks) {
    const PlayWatch watched = watch();
    EXPECT_EQ(play_from(0, kNormalSpeed), last_frame());
    EXPECT_EQ(from_first_picture(watched.pictures()), expected_run(0, last_frame()));
    expect_pictures_match_frames(watched);
    expect_clicks_on_their_frames(watched);
}

TEST_P(ChainPlay, BackwardsShowsEveryFrameInTurn) {
    const PlayWatch watched = watch();
    EXPECT_EQ(play_from(last_frame(), -kNormalSpeed), 0u);
    EXPECT_EQ(from_first_picture(watched.pictures()), expected_run(last_frame(), 0));
    expect_pictures_match_frames(watched);
}

TEST_P(ChainPlay, BackwardsClicksOnTheFramesThatClick) {
    const PlayWatch watched = watch();
    play_from(last_frame(), -kNormalSpeed);
    expect_clicks_on_their_frames(watched);
}

// Steps across several edits both ways; each step sounds its frame.
TEST_P(ChainPlay, SteppingShowsOneFrameAKey) {
    // Twelve steps forwards and twenty back end at 200 + 12 - 20 = 192, which is start - 8.
    const uint32_t start = 200;
    for (int i = 0; i < 12; ++i) input_.press_char('f', 6);
    for (int i = 0; i < 20; ++i) input_.press(InputEvent::of(Key::Left), 6);
    input_.press(InputEvent::of(Key::Esc), 6);
    const PlayWatch watched = watch();
    EXPECT_EQ(play_from(start, 0), start - 8);
    auto expected = expected_run(start, start + 12);
    // The way back begins at start + 11, because the turning frame 212 is already the last of the
    // first run and shows only once.
    const auto back = expected_run(start + 11, start - 8);
    expected.insert(expected.end(), back.begin(), back.end());
    EXPECT_EQ(from_first_picture(watched.pictures()), expected);
    expect_pictures_match_frames(watched);
    expect_clicks_on_their_frames(watched);
}

// The pointer shuttles forwards fast, stops, and shuttles back: only whole frames of the chain show, each
// where the engine says it is, further apart the faster the shuttle.
TEST_P(ChainPlay, ShuttlingShowsTheFramesOnTheWay) {
    input_.point_at(kGaugeCentre + 25 * kGaugeStep + 4, 2);  // 200 frames a second
    input_.point_at(kGaugeCentre, 60);
    input_.point_at(kGaugeCentre - 25 * kGaugeStep - 4, 10);  // 200 back
    input_.point_at(kGaugeCentre, 40);
    input_.press(InputEvent::of(Key::Esc), 10);
    const PlayWatch watched = watch();
    const uint32_t end = play_from(100, 0);
    expect_pictures_match_frames(watched);

    std::vector<uint32_t> frames;
    for (const WatchedField& field : watched.fields()) {
        // Keeps one entry for each stretch on the same frame, so the standstills of the shuttle
        // add no jumps of 0.
        if (field.mark && (frames.empty() || frames.back() != field.current_frame))
            frames.push_back(field.current_frame);
    }
    const auto turn = std::max_element(frames.begin(), frames.end());
    // The 60 fields of forward shuttle make 30 pictures. At 200 frames a second each moves on by 6
    // or 7 frames, so asking for 5 a picture, 150 in all, leaves room for the start.
    ASSERT_GT(*turn, 100u + 60 / 2 * 5);
    EXPECT_TRUE(std::is_sorted(frames.begin(), turn));
    EXPECT_TRUE(std::is_sorted(turn, frames.end(), std::greater<>()));
    for (auto at = frames.begin() + 1; at != frames.end(); ++at) {
        // Widened to signed, since the frame numbers are unsigned and a step backwards would wrap.
        const int64_t jump = std::abs(int64_t{*at} - int64_t{*(at - 1)});
        EXPECT_TRUE(jump >= 6 && jump <= 7) << "from " << *(at - 1) << " to " << *at;
    }
    EXPECT_EQ(end, frames.back());
}

// Keys that jump: to the end, to the start, and to the edits on either side.
TEST_P(ChainPlay, JumpKeysLandOnTheirFrames) {
    const PlayEvent& at_start = rtv_event_entry(40);
    // Events are at least 2 frames long, so one frame past the start is still inside event 40.
    const uint32_t start = at_start.record_in + 1;
    const uint32_t edit_before = rtv_event_entry(39).record_in;
    input_.press(InputEvent::of(Key::End), 4);
    input_.press(InputEvent::of(Key::Home), 4);
    input_.press_char('e', 4);  // to the edit after frame 0
    input_.press_char('e', 4);  // and the next
    input_.press_char('v', 4);
    input_.press_char('v', 4);
    input_.press_char('V', 4);  // back to the edit before
    input_.press(InputEvent::of(Key::Esc), 4);
    const PlayWatch watched = watch();
    EXPECT_EQ(play_from(start, 0), rtv_event_entry(4).record_in);
    std::vector<std::optional<FrameMark>> expected = {expected_[start], expected_[last_frame()],
                                                      expected_[0]};
    // Event 1 starts at frame 0, so the first edit after it is event 2. Four jumps forwards reach
    // event 5, and V returns to 4, where play ends.
    for (const int event : {2, 3, 4, 5, 4}) expected.push_back(expected_[rtv_event_entry(event).record_in]);
    // Starting from the first field with the start picture leaves out whatever was on the screen
    // before it.
    EXPECT_EQ(watched.pictures(watched.first_field_of(expected_[start])), expected);
    expect_pictures_match_frames(watched);

    input_.press_char('E', 4);  // from inside an event to its start
    input_.press_char('E', 4);  // and from there to the one before
    input_.press(InputEvent::of(Key::Esc), 4);
    const PlayWatch again = watch();
    EXPECT_EQ(play_from(start, 0), edit_before);
    EXPECT_EQ(again.pictures(again.first_field_of(expected_[start])),
              (std::vector<std::optional<FrameMark>>{expected_[start], expected_[at_start.record_in],
                                                     expected_[edit_before]}));
}

// All six sound channels read at once, from one disk, each from frames of its own: channel s is s frames
// ahead of the picture, so each clicks on frames of its own.
TEST_P(ChainPlay, SixSoundChannelsEachSoundTheirOwnFrames) {
    if (!GetParam().in_ems) GTEST_SKIP() << "conventional memory has room for two sound channels";
    for (int stream = kFirstAudioStream; stream <= kLastAudioStream; ++stream) {
        const int channel = stream - kFirstAudioStream;
        for (int i = 0; i < kEvents; ++i) {
            const PlayEvent& picture = rtv_event_entry(1 + i);
            const int reel = picture.file;
            // The sound streams fill one block of 100 numbers each, and the first two blocks
            // replace the sound that build_chain made.
            const auto number = static_cast<uint16_t>(1 + stream * kEvents + i);
            PlayEvent& event = rtv_event_entry(number);
            const uint32_t length = picture.record_out - picture.record_in;
            event = picture;
            // The limit keeps the event inside the reel. With length 10 and a picture from frame
            // 138, stream 2 starts at 140, and the streams after it stay at 140 too.
            event.source_in = std::min<uint32_t>(picture.source_in + stream, kReelFrames - length);
            event.file =
                static_cast<uint16_t>(reel + (channel % 2 == 0 ? kLeftAudioFileBase : kRightAudioFileBase));
            event.previous = static_cast<uint16_t>(i == 0 ? kNoPlayEvent : number - 1);
            event.next = static_cast<uint16_t>(i == kEvents - 1 ? kNoPlayEvent : number + 1);
            event.left_level = 100;
            event.right_level = 0;
            // The copied positions belong to the video file, so they are found anew once file and
            // source_in are final.
            event.find_positions(length);
        }
        rtv_request().heads[stream] = static_cast<uint16_t>(1 + stream * kEvents);
    }
    const PlayWatch watched = watch();
    play_from(0, kNormalSpeed);

    std::vector<uint32_t> heard;
    for (const size_t field : watched.click_fields()) heard.push_back(watched.fields()[field].current_frame);
    // Channels that click on the same record frame are heard as one click, so the set keeps each
    // frame once, in the order of play.
    std::set<uint32_t> due;
    for (int number = 1 + kFirstAudioStream * kEvents; number <= (kLastAudioStream + 1) * kEvents; ++number) {
        const PlayEvent& sound = rtv_event_entry(number);
        for (uint32_t frame = sound.record_in; frame < sound.record_out; ++frame) {
            // The remainder is taken of the source frame: with record_in 40 and source_in 27,
            // record frame 43 plays source frame 30 and clicks.
            if ((sound.source_in + frame - sound.record_in) % kClickInterval == 0) due.insert(frame);
        }
    }
    // One channel alone clicks on about a tenth of the frames, so more than half shows that the
    // channels really differ.
    ASSERT_GT(due.size(), expected_.size() / 2);
    EXPECT_EQ(heard, std::vector<uint32_t>(due.begin(), due.end()));
}

}  // namespace

// The catalogue refuses files on an AT disk while the stream buffers are in expanded memory.
std::vector<Setup> all_setups() {
    std::vector<Setup> setups;
    for (const bool is_pal : {false, true}) {
        for (const auto disk : {DiskController::Scsi, DiskController::At, DiskController::Abios}) {
            for (const bool in_ems : {true, false}) {
                // This leaves five pairs of disk and memory for each television system, ten setups
                // in all, before the five special ones below.
                if (!(in_ems && disk == DiskController::At)) setups.push_back({disk, in_ems, is_pal});
            }
        }
    }
    setups.push_back({DiskController::Scsi, true, false, BufferMode::HalfSize});
    // Every change of disk changes the driver.
    setups.push_back({DiskController::Scsi, false, false, BufferMode::FullSize, DiskController::At});
    setups.push_back({DiskController::Abios, true, true, BufferMode::FullSize, DiskController::Scsi});
    // The empty braces leave the second disk unset, so D: uses the same controller as C:.
    setups.push_back({DiskController::Scsi, false, false, BufferMode::FullSize, {}, true});
    setups.push_back({DiskController::At, false, true, BufferMode::HalfSize, {}, true});
    return setups;
}

INSTANTIATE_TEST_SUITE_P(Disks, ChainPlay, testing::ValuesIn(all_setups()), setup_name);

}  // namespace kestrel
