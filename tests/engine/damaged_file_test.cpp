// Files that have been damaged on the disk: whatever is wrong with them, a play shows the right frame or a
// stand-in for it, and comes to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include "engine/file_play.h"
#include "engine/play_watch.h"
#include "media/avs_format.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "media/registration.h"
#include "platform/disks/trouble.h"
#include "platform/dos/file.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr std::string_view kVideoPath = "C:\\JOB\\REEL001.AVS";
constexpr std::string_view kSoundPath = "C:\\JOB\\AUDM001.AVS";
constexpr int kFrames = 20;

// Events of `frames` frames each, taken in turn from the reels, from frame `first` of each on.
struct ChainPiece {
    int reel;
    uint32_t first;
    uint32_t frames;
};

// Plays the pieces as one chain on the video and the first sound channel, and gives what the frames should
// show.
std::vector<FrameMark> play_chain(const std::vector<ChainPiece>& pieces,
                                  const std::function<void()>& before_play = {}) {
    std::vector<FrameMark> expected;
    PlayRequest& request = rtv_request();
    request = {.heads = {1, 101}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ChainPiece& piece = pieces[i];
        const auto record = static_cast<uint32_t>(expected.size());
        for (int stream = 0; stream < 2; ++stream) {
            const auto number = static_cast<uint16_t>(1 + 100 * stream + i);
            PlayEvent& event = rtv_event_entry(number);
            event = {.record_in = record,
                     .record_out = record + piece.frames,
                     .source_in = piece.first,
                     .file = static_cast<uint16_t>(piece.reel + (stream == 0 ? 0 : kLeftAudioFileBase)),
                     .previous = static_cast<uint16_t>(i == 0 ? 0 : number - 1),
                     .next = static_cast<uint16_t>(i + 1 == pieces.size() ? 0 : number + 1),
                     .left_level = 100,
                     .right_level = 100,
                     .kind = PlayKind::Normal};
            event.find_positions(piece.frames);
        }
        for (uint32_t f = 0; f < piece.frames; ++f)
            expected.push_back({piece.reel, static_cast<int>(piece.first + f)});
    }
    request.out_limit = static_cast<uint32_t>(expected.size() - 1);
    request.speed = kNormalSpeed;
    request.ends_at_out_limit = true;
    if (before_play) before_play();
    EXPECT_EQ(rtv_play(), request.out_limit);
    return expected;
}

// Each new picture is the frame that the engine shows, or a stand-in without a picture. Gives the number of
// frames that never showed.
int expect_right_or_stand_in(const PlayWatch& watched, const std::vector<FrameMark>& expected) {
    std::vector<bool> shown(expected.size());
    std::optional<FrameMark> last;
    for (const WatchedField& field : watched.fields()) {
        if (!field.mark || std::exchange(last, field.mark) == field.mark) continue;
        EXPECT_LT(field.current_frame, expected.size());
        if (field.current_frame >= expected.size()) continue;
        EXPECT_EQ(field.mark, expected[field.current_frame]) << "at frame " << field.current_frame;
        shown[field.current_frame] = true;
    }
    return static_cast<int>(std::count(shown.begin(), shown.end(), false));
}

class DamagedFilePlay : public testing::Test {
protected:
    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = kFrames, .sound = TestSound::Mono, .click_interval = 5});
        make_test_reel({.number = 2, .frames = kFrames, .sound = TestSound::Mono, .click_interval = 5});
        ASSERT_TRUE(rtv_startup({.input = input_.lend()}));
    }
    void TearDown() override { rtv_shutdown(); }

    // Plays the whole file one way, and gives the frame at which play ended.
    uint32_t play(bool backwards, const PlayWatch& watched) {
        const uint32_t length = rtv_build_file_events(1);
        PlayRequest& request = rtv_request();
        request.out_limit = length - 1;
        request.start = backwards ? length - 1 : 0;
        request.speed = backwards ? -kNormalSpeed : kNormalSpeed;
        request.ends_at_in_limit = request.ends_at_out_limit = true;
        const uint32_t end = rtv_play();
        std::vector<FrameMark> expected;
        for (uint32_t f = 0; f < length; ++f) expected.push_back({1, static_cast<int>(f)});
        expect_right_or_stand_in(watched, expected);
        return end;
    }

    TestWorkstation workstation_{SupportFiles::Installed};
    ScriptedInput input_;
};

// A frame whose header fails its check turns its event into a caption; the events round it play as before.
TEST_F(DamagedFilePlay, AFrameWithABadHeaderTurnsItsEventIntoACaption) {
    const Bytes good = dos_read_file(kVideoPath).value();
    const uint32_t directory = read_record<LeU32>(good, 84).value();
    const uint32_t frame_5 = read_record<LeU32>(good, directory + 4 * 5).value() & 0x7FFFFFFF;
    Bytes damaged = good;
    damaged[frame_5 + 12] ^= 0x10;  // the picture's size
    ASSERT_TRUE(dos_write_file(kVideoPath, damaged));
    ASSERT_EQ(ed_fxprep_avs_file(kVideoPath), RegisterResult::Registered);

    const PlayWatch watched;
    const std::vector<FrameMark> expected = play_chain({{2, 0, 10}, {1, 0, 10}, {2, 10, 10}});
    EXPECT_GT(expect_right_or_stand_in(watched, expected), 0);
    EXPECT_EQ(rtv_event_entry(2).kind, PlayKind::ChecksumError);
    EXPECT_EQ(rtv_event_entry(1).kind, PlayKind::Normal);
    EXPECT_EQ(rtv_event_entry(3).kind, PlayKind::Normal);
    const auto pictures = watched.pictures();
    for (int f = 0; f < 10; ++f) {
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), FrameMark{2, f}), pictures.end()) << f;
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), FrameMark{2, 10 + f}), pictures.end())
            << 10 + f;
    }
    EXPECT_EQ(std::find(pictures.begin(), pictures.end(), FrameMark{1, 5}), pictures.end());
    for (const WatchedField& field : watched.fields()) {
        if (field.current_frame >= 10 && field.current_frame < 20) {
            EXPECT_TRUE(field.mark || field.has_caption) << "at frame " << field.current_frame;
        }
    }
}

// A sound block whose header fails its check silences its event, and the picture says so.
TEST_F(DamagedFilePlay, ASoundBlockWithABadHeaderSilencesItsEventWithACaption) {
    const Bytes good = dos_read_file(kSoundPath).value();
    const uint32_t directory = read_record<LeU32>(good, 84).value();
    const uint32_t block_5 = read_record<LeU32>(good, directory + 4 * 5).value() & 0x7FFFFFFF;
    Bytes damaged = good;
    damaged[block_5 + 1] ^= 0x01;  // its frame number
    ASSERT_TRUE(dos_write_file(kSoundPath, damaged));
    ASSERT_EQ(ed_fxprep_avs_file(kSoundPath), RegisterResult::Registered);

    // Light text across rows 172 to 184, where the picture itself is dark.
    const auto captioned = std::make_shared<std::set<uint32_t>>();
    const auto watching = std::make_shared<bool>(true);
    machine_on_field([captioned, watching] {
        const std::optional<FrameMark> mark = monitor_frame_mark();
        if (!*watching || !mark) return;
        const Picture expected = marked_picture(*mark);
        const MonitorPlane luma = machine_monitor_picture().y;
        int text = 0;
        for (int y = 172; y <= 184; ++y) {
            for (int x = 20; x < 200; ++x) {
                text +=
                    luma.pixels[y * luma.width + x] >= 200 && expected.y[y * kPictureWidth + x] < 120 ? 1 : 0;
            }
        }
        if (text > 20) captioned->insert(rtv_current_frame());
    });
    const PlayWatch watched;
    const std::vector<FrameMark> expected = play_chain({{2, 0, 10}, {1, 0, 10}, {2, 10, 10}});
    *watching = false;
    EXPECT_EQ(expect_right_or_stand_in(watched, expected), 0);
    EXPECT_EQ(rtv_event_entry(102).kind, PlayKind::ChecksumError);
    std::vector<uint32_t> clicks;
    for (const size_t field : watched.click_fields()) clicks.push_back(watched.fields()[field].current_frame);
    EXPECT_EQ(clicks, (std::vector<uint32_t>{0, 5, 20, 25})) << "reel 1 is silent";
    // A frame shows what went wrong with the sound sent before it was composed, so the caption lags by one.
    EXPECT_GE(captioned->size(), 8u);
    for (const uint32_t frame : *captioned) EXPECT_TRUE(frame >= 10 && frame <= 20) << frame;
}

// Frames whose headers pass their check but claim sizes that no buffer could hold, or that run past the
// file: the event shows its caption, and nothing is read or written beyond a buffer.
TEST_F(DamagedFilePlay, FramesThatClaimAnySizeAreNeverReadBeyondTheirBuffers) {
    for (const auto& [path, kind] : {std::pair{kVideoPath, AvsKind::Video}, {kSoundPath, AvsKind::Audio}}) {
        const Bytes good = dos_read_file(path).value();
        const uint32_t directory = read_record<LeU32>(good, 84).value();
        const uint32_t frame_5 = read_record<LeU32>(good, directory + 4 * 5).value() & 0x7FFFFFFF;
        for (const uint32_t size : {0u, 1u, 16'385u, 65'537u, 1u << 20, 0x7FFFFFF0u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(std::string(path) + " claims " + std::to_string(size));
            Bytes damaged = good;
            const uint32_t previous = read_record<LeU32>(good, frame_5 + 4).value();
            avs_store_frame_header(ByteSpan(damaged).subspan(frame_5), kind, 5, previous, size);
            ASSERT_TRUE(dos_write_file(path, damaged));
            ASSERT_EQ(ed_fxprep_avs_file(path), RegisterResult::Registered);
            for (const bool backwards : {false, true}) {
                const PlayWatch watched;
                EXPECT_EQ(play(backwards, watched), backwards ? 0u : uint32_t{kFrames - 1});
            }
        }
        ASSERT_TRUE(dos_write_file(path, good));
        ASSERT_EQ(ed_fxprep_avs_file(path), RegisterResult::Registered);
    }
}

// Bits flipped at random anywhere in the video or the sound file: the file is refused, or it plays.
TEST_F(DamagedFilePlay, AnyFlippedBitIsRefusedOrPlaysThrough) {
    std::minstd_rand random(11);
    for (const std::string_view path : {kVideoPath, kSoundPath}) {
        const Bytes good = dos_read_file(path).value();
        for (int trial = 0; trial < 40; ++trial) {
            Bytes damaged = good;
            const size_t bit = random() % (damaged.size() * 8);
            damaged[bit / 8] ^= static_cast<uint8_t>(1 << bit % 8);
            SCOPED_TRACE(std::string(path) + " bit " + std::to_string(bit));
            ASSERT_TRUE(dos_write_file(path, damaged));
            if (ed_fxprep_avs_file(path) != RegisterResult::Registered) continue;
            for (const bool backwards : {false, true}) {
                const PlayWatch watched;
                EXPECT_EQ(play(backwards, watched), backwards ? 0u : uint32_t{kFrames - 1});
            }
        }
        ASSERT_TRUE(dos_write_file(path, good));
        ASSERT_EQ(ed_fxprep_avs_file(path), RegisterResult::Registered);
    }
}

// A file that changed on the disk after it was catalogued, as when another program rewrote it.
TEST_F(DamagedFilePlay, AFileCutShortAfterItWasCataloguedPlaysThrough) {
    const Bytes good = dos_read_file(kVideoPath).value();
    std::optional<DosFile> file = DosFile::open(kVideoPath, OpenMode::Update);
    ASSERT_TRUE(file && file->truncate(static_cast<uint32_t>(good.size() / 2)) && file->close());
    for (const bool backwards : {false, true}) {
        const PlayWatch watched;
        EXPECT_EQ(play(backwards, watched), backwards ? 0u : uint32_t{kFrames - 1});
    }
}

struct Trouble {
    DiskTrouble kind;
    DiskController disk;
};

class DiskTroublePlay : public testing::TestWithParam<Trouble> {
protected:
    static StudioSettings settings() {
        StudioSettings settings{.stream_buffers_in_ems = GetParam().disk != DiskController::At};
        settings.drives[2].controller = GetParam().disk;
        return settings;
    }

    TestWorkstation workstation_{settings()};
    ScriptedInput input_;
};

// A transfer that fails, is refused or never ends costs the frames of its event, which show a stand-in; the
// play goes on to its end, and the events after it are right.
TEST_P(DiskTroublePlay, AFailedReadCostsFramesButNotThePlay) {
    make_test_job();
    make_test_reel({.number = 1, .frames = 90, .sound = TestSound::Mono});
    make_test_reel({.number = 2, .frames = 90, .sound = TestSound::Mono});
    ASSERT_TRUE(rtv_startup({.input = input_.lend()}));
    std::vector<std::optional<FrameMark>> pictures;
    int stand_ins = 0;
    {
        const PlayWatch watched;
        const std::vector<FrameMark> expected =
            play_chain({{1, 0, 30}, {2, 0, 30}, {1, 30, 30}, {2, 30, 30}, {1, 60, 30}, {2, 60, 30}},
                       [] { disks_inject_trouble(GetParam().kind, 0, 2); });
        stand_ins = expect_right_or_stand_in(watched, expected);
        pictures = watched.pictures();
    }
    rtv_shutdown();
    EXPECT_GT(stand_ins, 0);
    for (int f = 60; f < 90; ++f) {
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), FrameMark{2, f}), pictures.end()) << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskTroublePlay,
                         testing::Values(Trouble{DiskTrouble::MediumError, DiskController::Scsi},
                                         Trouble{DiskTrouble::Refused, DiskController::Scsi},
                                         Trouble{DiskTrouble::NoAnswer, DiskController::Scsi},
                                         Trouble{DiskTrouble::MediumError, DiskController::At},
                                         Trouble{DiskTrouble::Refused, DiskController::At},
                                         Trouble{DiskTrouble::NoAnswer, DiskController::At},
                                         Trouble{DiskTrouble::MediumError, DiskController::Abios},
                                         Trouble{DiskTrouble::Refused, DiskController::Abios},
                                         Trouble{DiskTrouble::NoAnswer, DiskController::Abios}));

class SlowReadPlay : public testing::TestWithParam<DiskController> {
protected:
    static StudioSettings settings() {
        StudioSettings settings{.stream_buffers_in_ems = GetParam() != DiskController::At};
        settings.drives[2].controller = GetParam();
        return settings;
    }

    TestWorkstation workstation_{settings()};
    ScriptedInput input_;
};

// Reads that are slow for a while hold the picture up, but lose nothing: once they are quick again every
// frame has shown, in turn, and each click sounds with its own frame.
TEST_P(SlowReadPlay, LeavesSoundAndPictureInStep) {
    make_test_job();
    constexpr int kClicks = 10;
    for (const int reel : {1, 2}) {
        make_test_reel({.number = reel, .frames = 200, .sound = TestSound::Mono, .click_interval = kClicks});
    }
    ASSERT_TRUE(rtv_startup({.input = input_.lend()}));
    const PlayWatch watched;
    constexpr Microseconds kSlowFrom = kMicrosecondsPerSecond;
    constexpr Microseconds kSlowFor = kMicrosecondsPerSecond * 6 / 10;
    const std::vector<FrameMark> expected =
        play_chain({{1, 0, 40}, {2, 40, 40}, {1, 80, 40}, {2, 120, 40}, {1, 160, 40}}, [] {
            machine_schedule(kSlowFrom, [] {
                disks_set_latency(kMicrosecondsPerSecond * 3 / 10);
                machine_schedule(kSlowFor, [] { disks_set_latency(0); });
            });
        });
    disks_set_latency(0);
    rtv_shutdown();

    std::vector<std::optional<FrameMark>> pictures = watched.pictures();
    while (!pictures.empty() && !pictures.front()) pictures.erase(pictures.begin());
    EXPECT_EQ(pictures, std::vector<std::optional<FrameMark>>(expected.begin(), expected.end()));
    std::vector<int> heard;
    for (const size_t field : watched.click_fields()) {
        const std::optional<FrameMark>& mark = watched.fields()[field].mark;
        heard.push_back(mark ? mark->frame : -1);
    }
    std::vector<int> due;
    for (const FrameMark& mark : expected) {
        if (mark.frame % kClicks == 0) due.push_back(mark.frame);
    }
    EXPECT_EQ(heard, due);
}

INSTANTIATE_TEST_SUITE_P(Disks, SlowReadPlay,
                         testing::Values(DiskController::Scsi, DiskController::At, DiskController::Abios));

}  // namespace
}  // namespace kestrel
