// The ways of playing besides plain forward and backward play: slow speeds, limits that hold, single frames,
// deck control, the stand-ins for events without pictures, burned-in time code and the mix.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>

#include "engine/file_play.h"
#include "engine/frame/burn_in.h"
#include "engine/play/speed.h"
#include "engine/play_watch.h"
#include "media/direct_disk.h"
#include "media/media_names.h"
#include "media/registration.h"
#include "platform/graphics/screen.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kFrames = 60;

class PlayModes : public testing::Test {
protected:
    explicit PlayModes(const StudioSettings& settings = {})
        : workstation_(settings, SupportFiles::Installed) {}

    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = kFrames});
        ASSERT_TRUE(rtv_startup({.hooks = hooks_, .input = input_.lend()}));
        length_ = rtv_build_file_events(1);
        PlayRequest& request = rtv_request();
        request.out_limit = length_ - 1;
        request.ends_at_in_limit = request.ends_at_out_limit = true;
    }
    void TearDown() override { rtv_shutdown(); }

    uint32_t play_from(uint32_t start, int speed) {
        rtv_request().start = start;
        rtv_request().speed = speed;
        return rtv_play();
    }

    // How many fields each frame stood on the monitor, in the order shown from the start of play on.
    static std::vector<std::pair<int, int>> fields_per_frame(const PlayWatch& watched) {
        std::vector<std::pair<int, int>> runs;
        const auto start = static_cast<int>(rtv_request().start);
        for (const WatchedField& field : watched.fields()) {
            if (runs.empty() && field.mark != FrameMark{1, start}) continue;
            if (!field.mark) continue;
            if (runs.empty() || runs.back().first != field.mark->frame)
                runs.push_back({field.mark->frame, 0});
            ++runs.back().second;
        }
        return runs;
    }

    TestWorkstation workstation_;
    EngineHooks hooks_;
    ScriptedInput input_;
    uint32_t length_ = 0;
};

// Below normal speed a frame stands for 60 / speed fields; above it frames are left out evenly.
TEST_F(PlayModes, SlowAndFastSpeedsHoldOrSkipFrames) {
    for (const auto& [speed, fields] : {std::pair{15, 4}, {10, 6}, {kNormalSpeed, 2}}) {
        const PlayWatch watched;
        play_from(10, speed);
        auto runs = fields_per_frame(watched);
        ASSERT_GT(runs.size(), 20u) << speed;
        for (size_t i = 1; i + 1 < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, runs[i - 1].first + 1) << speed;
            EXPECT_EQ(runs[i].second, fields) << "speed " << speed << " frame " << runs[i].first;
        }
    }
    const std::map<int, std::vector<int>> shown_at = {{45, {10, 11, 13, 14, 16, 17, 19}},
                                                      {40, {10, 11, 12, 14, 15, 16, 18}}};
    for (const auto& [speed, frames] : shown_at) {
        const PlayWatch watched;
        play_from(10, speed);
        std::vector<int> shown;
        for (const auto& [frame, fields] : fields_per_frame(watched)) shown.push_back(frame);
        shown.resize(frames.size());
        EXPECT_EQ(shown, frames) << speed;
    }
}

// Cluster numbers above 32767 were once taken as negative.
TEST_F(PlayModes, AFileBeyondCluster32767Plays) {
    move_to_clusters("C:\\JOB\\REEL001.AVS", 50000);
    ASSERT_EQ(ed_fxprep_avs_file("C:\\JOB\\REEL001.AVS"), RegisterResult::Registered);
    rtv_build_file_events(1);
    const PlayWatch watched;
    play_from(0, kNormalSpeed);
    std::vector<std::optional<FrameMark>> expected;
    for (int f = 0; f < kFrames; ++f) expected.push_back(FrameMark{1, f});
    EXPECT_EQ(watched.pictures(watched.first_field_of({1, 0})), expected);
}

class PalOnSixtyFields : public PlayModes {
protected:
    PalOnSixtyFields() : PlayModes({.is_pal = true}) {}
};

// 25 frames a second on a display of 60 fields: every five frames take twelve fields, and the fields that
// passed are reported at the material's own 50 a second. The wait before frames 1 and 3 of every five is
// the longer one, so frames 0 and 2 stand for three fields.
TEST_F(PalOnSixtyFields, FramesTakeTwoAndThreeFieldsInTurn) {
    system_block().display_50_fields = 0;
    rtv_request().out_limit = 20;
    const PlayWatch watched;
    play_from(0, kNormalSpeed);
    std::vector<int> fields;
    for (const auto& [frame, count] : fields_per_frame(watched)) {
        if (frame >= 1 && frame <= 15) fields.push_back(count);
    }
    EXPECT_EQ(fields, (std::vector<int>{2, 3, 2, 2, 3, 2, 3, 2, 2, 3, 2, 3, 2, 2, 3}));
    const uint32_t fields_played = 20 / 5 * 12;
    EXPECT_NEAR(rtv_request().elapsed, fields_played * 5.0 / 6, 3);
    system_block().display_50_fields = 1;
}

// Without its end flag, play that reaches a limit stands there, still, until the user ends it.
TEST_F(PlayModes, ALimitWithoutItsEndFlagHoldsPlay) {
    rtv_request().ends_at_out_limit = false;
    rtv_request().out_limit = 40;
    input_.press(InputEvent::of(Key::Esc), 120);
    const int64_t before = machine_fields();
    EXPECT_EQ(play_from(30, kNormalSpeed), 40u);
    EXPECT_GT(machine_fields() - before, 100);
    EXPECT_EQ(rtv_live_speed(), 0);
    EXPECT_EQ(input_.pointer().x, kGaugeCentre);
}

TEST_F(PlayModes, ASingleFrameShowsWithoutTakingInput) {
    rtv_request().mode = PlayMode::SingleFrame;
    input_.press_char('q');
    EXPECT_EQ(play_from(33, kNormalSpeed), 33u);
    machine_wait_fields(1);
    EXPECT_EQ(monitor_frame_mark(), (FrameMark{1, 33}));
    EXPECT_FALSE(input_.done());
}

class RepositionPlay : public PlayModes {
protected:
    RepositionPlay() {
        hooks_.reposition = [this](uint32_t frame) {
            frames_.push_back(frame);
            // As the editor's hook may: read the disk directly, then put the streams back.
            Bytes sector(512);
            disk_ok_ = disk_read_now(2, 0, 512, sector);
            for (int stream = 0; stream < kPlayStreams; ++stream) rtv_stream_seek(frame, stream);
        };
    }
    std::vector<uint32_t> frames_;
    bool disk_ok_ = false;
};

// R stops play where it is and hands the frame to the program, which may use the disks; play then goes on
// from there.
TEST_F(RepositionPlay, TheHookGetsTheFrameAndPlayGoesOnFromIt) {
    input_.press_char('r', 20);
    input_.press_char('f', 6);
    input_.press_char('f', 6);
    input_.press(InputEvent::of(Key::Esc), 6);
    const PlayWatch watched;
    const uint32_t end = play_from(5, kNormalSpeed);
    ASSERT_EQ(frames_.size(), 1u);
    EXPECT_TRUE(disk_ok_);
    EXPECT_EQ(end, frames_[0] + 2);
    EXPECT_EQ(rtv_live_speed(), kStepForward);
    const auto pictures = watched.pictures();
    ASSERT_GE(pictures.size(), 3u);
    EXPECT_EQ(pictures.back(), (FrameMark{1, static_cast<int>(end)}));
    EXPECT_EQ(pictures[pictures.size() - 2], (FrameMark{1, static_cast<int>(end - 1)}));
}

class DeckControlPlay : public PlayModes {
protected:
    DeckControlPlay() : PlayModes({.reader = ReaderKind::SerialDeck}) {
        hooks_.deck = [this](DeckPhase phase) { phases_.push_back(phase); };
    }
    std::vector<DeckPhase> phases_;
};

// Under deck control the keys can only end play, and the deck hears of each stage.
TEST_F(DeckControlPlay, KeysOnlyEndPlayAndTheDeckHearsOfEachStage) {
    rtv_request().mode = PlayMode::DeckControl;
    input_.press_char('0', 4);  // would shuttle
    input_.press(InputEvent::of(Key::Home), 4);
    input_.press_char(' ', 10);
    const uint32_t end = play_from(5, kNormalSpeed);
    EXPECT_EQ(end, 5u + 9);
    EXPECT_EQ(phases_,
              (std::vector{DeckPhase::BeforePlay, DeckPhase::FirstFrameShown, DeckPhase::AfterPlay}));
}

// Each kind of event that has no picture of its own stands in with its picture or caption.
TEST_F(PlayModes, EventsWithoutPicturesShowTheirStandIns) {
    const PlayKind kinds[] = {PlayKind::Normal, PlayKind::Black,          PlayKind::Missing,
                              PlayKind::Freeze, PlayKind::AudioOnly,      PlayKind::PastEndOfFile,
                              PlayKind::Grey,   static_cast<PlayKind>(11)};
    constexpr uint32_t kEach = 5;
    PlayRequest& request = rtv_request();
    request.heads = {1};
    constexpr auto kKinds = static_cast<uint16_t>(std::size(kinds));
    for (uint16_t i = 0; i < kKinds; ++i) {
        PlayEvent& event = rtv_event_entry(1 + i);
        event = {.record_in = i * kEach,
                 .record_out = (i + 1) * kEach,
                 .source_in = 20u + i * kEach,
                 .file = 1,
                 .previous = static_cast<uint16_t>(i),
                 .next = static_cast<uint16_t>(i + 1 < kKinds ? i + 2 : 0),
                 .kind = kinds[i]};
        event.find_positions(kEach);
    }
    request.out_limit = kKinds * kEach - 1;
    const PlayWatch watched;
    play_from(0, kNormalSpeed);

    std::map<uint32_t, const WatchedField*> last_field_of;
    for (const WatchedField& field : watched.fields()) last_field_of[field.current_frame] = &field;
    const auto seen = [&](uint32_t frame) { return *last_field_of.at(frame); };
    for (uint32_t f = 0; f < kEach; ++f) {
        EXPECT_EQ(seen(f).mark, (FrameMark{1, static_cast<int>(20 + f)}));  // normal
        EXPECT_FALSE(seen(kEach + f).mark || seen(kEach + f).has_caption);  // black
        EXPECT_TRUE(seen(2 * kEach + f).has_caption);                       // "Reel 001 Not Found"
        EXPECT_EQ(seen(3 * kEach + f).mark, (FrameMark{1, static_cast<int>(20 + 3 * kEach)}));  // freeze
        EXPECT_TRUE(seen(4 * kEach + f).has_caption);  // "Audio-Only File 001"
        EXPECT_TRUE(seen(5 * kEach + f).has_caption);  // "Boundary Error File 001"
        EXPECT_TRUE(seen(7 * kEach + f).has_caption);  // "Invalid Effect Code: 11"
    }
}

// A channel's mix points set its levels from their frames on: here the first channel is silent until
// frame 30. Without the mix, every channel plays at its event's levels.
TEST_F(PlayModes, MixPointsSetAChannelsLevels) {
    MixSettings& mix = rtv_settings().mix;
    mix.points[0] = {{.frame_and_ramp = 0, .left = 0, .right = 0}, {.frame_and_ramp = 30}};
    for (const bool on : {true, false}) {
        mix.on = on;
        const PlayWatch watched;
        play_from(0, kNormalSpeed);
        std::vector<uint32_t> clicks;
        for (const size_t field : watched.click_fields())
            clicks.push_back(watched.fields()[field].current_frame);
        const std::vector<uint32_t> expected =
            on ? std::vector<uint32_t>{30, 40, 50} : std::vector<uint32_t>{0, 10, 20, 30, 40, 50};
        EXPECT_EQ(clicks, expected);
    }
}

// The marker on the VGA screen stands where the frame lies between the strip's start and end, and the strip
// is clear again after play.
TEST_F(PlayModes, ThePositionStripFollowsTheFrame) {
    PositionStripSettings& strip = rtv_settings().position_strip;
    strip = {.on = true, .start = 0, .end = 59, .width = 160};
    for (int row = 0; row < PositionStripSettings::kRows; ++row) strip.rows[row] = 80 * (400 + row);
    const int first_row = strip.rows[0];
    const auto marker_byte = [first_row] {
        for (int index = 0; index < 21; ++index) {
            if (gfx_read_screen_byte(first_row + index) != 0xFF) return index;
        }
        return -1;
    };
    // The tick outlives the test.
    const auto marker_at = std::make_shared<std::map<uint32_t, int>>();
    machine_on_field([marker_at, marker_byte] { (*marker_at)[rtv_current_frame()] = marker_byte(); });
    play_from(0, kNormalSpeed);
    for (const uint32_t frame : {0u, 20u, 40u, 59u}) {
        EXPECT_EQ(marker_at->at(frame), static_cast<int>((frame * 160 / 59 + 4) / 8)) << frame;
    }
    EXPECT_EQ(marker_byte(), -1);
    strip.on = false;
}

// The speed bar in the picture carries its marker where the speed stands on the gauge, and what lay under
// it is back after play.
TEST_F(PlayModes, TheShuttleStripShowsTheSpeedAndGoesAfterPlay) {
    ShuttleStripSettings& strip = rtv_settings().shuttle_strip;
    strip.on = true;
    strip.x = 64;
    strip.y = 200;
    const auto luma_at = [](int x, int y) {
        const MonitorPlane luma = machine_monitor_picture().y;
        return luma.pixels[y * luma.width + x];
    };
    const int normal_marker = strip.x + 2 * (gauge_of_speed(kNormalSpeed) / kGaugeStep);
    const auto marker_seen = std::make_shared<int>(0);
    machine_on_field([marker_seen, luma_at, normal_marker] {
        if (rtv_current_frame() > 20 && rtv_current_frame() < 30 && luma_at(normal_marker, 202) >= 230) {
            ++*marker_seen;
        }
    });
    rtv_request().out_limit = 40;
    play_from(10, kNormalSpeed);
    EXPECT_GT(*marker_seen, 10);
    machine_wait_fields(1);
    const Picture last = marked_picture({1, 40});
    for (const int x : {strip.x + 1, normal_marker, strip.x + 120}) {
        EXPECT_NEAR(luma_at(x, 202), last.y[202 * kPictureWidth + x], 30) << x;
    }
    strip.on = false;
}

TEST_F(PlayModes, BurnedInTimeCodeReadsAsTheSystemCountsIt) {
    BurnInSettings& burn_in = rtv_settings().burn_in;
    burn_in = {.on = true, .start_text = "Start of File"};
    rtv_request().in_limit = 2;
    rtv_request().out_limit = 200000;
    rtv_event_entry(rtv_sole_event(kVideoStream)).record_out = 200000;
    const struct {
        uint32_t frame;
        bool is_delta;
        bool is_earlier_key;
        int factor;
        std::string text;
    } cases[] = {
        {1800, false, false, 1, " 01:00:00"},  {108000, false, false, 1, " 1:00:00:00"},
        {1801, true, false, 1, " 01:00:01 d"}, {59, false, true, 1, " 00:01:29 r"},
        {2, false, false, 1, "Start of File"}, {30, false, false, -1, "-00:01:00"},
    };
    for (const auto& c : cases) {
        burn_in.factor = c.factor;
        EXPECT_EQ(
            rtv_burn_in_text({.frame = c.frame, .is_delta = c.is_delta, .is_earlier_key = c.is_earlier_key}),
            c.text);
    }

    // And on the picture, where the caller put it, on a box of its own.
    burn_in = {.on = true, .x = 84, .y = 200, .box = true};
    rtv_request().mode = PlayMode::SingleFrame;
    play_from(33, 0);
    machine_wait_fields(1);
    const MonitorPlane luma = machine_monitor_picture().y;
    int text = 0, box = 0;
    for (int y = 200; y < 212; ++y) {
        for (int x = 84; x < 84 + 110; ++x) {
            const uint8_t value = luma.pixels[y * luma.width + x];
            text += value >= 200 ? 1 : 0;
            box += value <= kBlackLuma + 4 ? 1 : 0;
        }
    }
    EXPECT_GT(text, 40);
    EXPECT_EQ(text + box, 110 * 12) << "nothing of the picture shows through the box";
    burn_in.on = false;
}

}  // namespace
}  // namespace kestrel
