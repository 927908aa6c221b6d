// A chain of a hundred events from two reels, one of them fragmented, played in every way that a user can
// play it, on every kind of disk and read-ahead, in both television systems. Each picture carries its reel
// and frame, and every tenth frame of the sound clicks.
#include <gtest/gtest.h>

#include <random>

#include "engine/play/speed.h"
#include "engine/play_watch.h"
#include "media/media_names.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kReelFrames = 150;
constexpr int kEvents = 100;
constexpr int kClickInterval = 10;

struct Setup {
    DiskController disk = DiskController::Scsi;
    bool in_ems = true;
    bool is_pal = false;
    BufferMode buffers = BufferMode::FullSize;
};

std::string setup_name(const testing::TestParamInfo<Setup>& info) {
    const Setup& setup = info.param;
    const char* disks[] = {"Scsi", "At", "Abios"};
    return std::string(disks[static_cast<int>(setup.disk)]) + (setup.in_ems ? "Ems" : "Conventional") +
           (setup.is_pal ? "Pal" : "Ntsc") + (setup.buffers == BufferMode::HalfSize ? "Half" : "");
}

StudioSettings settings_for(const Setup& setup) {
    StudioSettings settings{.is_pal = setup.is_pal, .stream_buffers_in_ems = setup.in_ems};
    settings.drives[2].controller = setup.disk;
    settings.drives[3].controller = setup.disk;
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
        ASSERT_TRUE(rtv_startup({.input = input_.lend()}));
        build_chain();
    }
    void TearDown() override { rtv_shutdown(); }

    // Events 1 to 100 on the video, 101 to 200 and 201 to 300 on the two sound channels.
    void build_chain() {
        std::minstd_rand random(5);
        uint32_t record = 0;
        for (int i = 0; i < kEvents; ++i) {
            const int reel = 1 + i % 2;
            const auto length = static_cast<uint32_t>(2 + random() % 9);
            const auto source_in = static_cast<uint32_t>(random() % (kReelFrames - length + 1));
            for (uint32_t f = 0; f < length; ++f)
                expected_.push_back({reel, static_cast<int>(source_in + f)});
            const int files[] = {reel, reel + kLeftAudioFileBase, reel + kRightAudioFileBase};
            for (int stream = 0; stream < 3; ++stream) {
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

    uint32_t last_frame() const { return static_cast<uint32_t>(expected_.size() - 1); }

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
        for (int64_t f = first;; f += step) {
            run.push_back(expected_[f]);
            if (f == last) break;
        }
        return run;
    }

    // Every field shows the frame that the engine says it shows.
    void expect_pictures_match_frames(const PlayWatch& watched) const {
        for (const WatchedField& field : watched.fields()) {
            if (!field.mark) continue;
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
            last = mark;
        }
        EXPECT_EQ(heard, due);
    }

    static std::vector<std::optional<FrameMark>> from_first_picture(
        std::vector<std::optional<FrameMark>> marks) {
        while (!marks.empty() && !marks.front()) marks.erase(marks.begin());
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

}  // namespace

// The catalogue refuses files on an AT disk while the stream buffers are in expanded memory.
std::vector<Setup> all_setups() {
    std::vector<Setup> setups;
    for (const bool is_pal : {false, true}) {
        for (const auto disk : {DiskController::Scsi, DiskController::At, DiskController::Abios}) {
            for (const bool in_ems : {true, false}) {
                if (!(in_ems && disk == DiskController::At)) setups.push_back({disk, in_ems, is_pal});
            }
        }
    }
    setups.push_back({DiskController::Scsi, true, false, BufferMode::HalfSize});
    return setups;
}

INSTANTIATE_TEST_SUITE_P(Disks, ChainPlay, testing::ValuesIn(all_setups()), setup_name);

}  // namespace kestrel
