// Effects, a title and a mix, added by keys and mouse, played and then exported: the movie shows what the
// monitor showed, and the sound follows the mix.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "base/text.h"
#include "driver/screenshot.h"
#include "edl/mix/mix_file.h"
#include "engine/sound/mix_levels.h"
#include "media/media_names.h"
#include "media/still_file.h"
#include "media/system_block.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/machine/settings.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/recorded_movie.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

using Luma = std::vector<uint8_t>;
constexpr size_t kLumaSize = size_t{kPictureWidth} * kPictureHeight;

// The luma of an exported movie's pictures, as ffmpeg decodes them, in the board's studio range.
std::vector<Luma> movie_pictures(const std::filesystem::path& movie) {
    const std::filesystem::path raw = movie.parent_path() / "pictures.yuv";
    const CommandResult decoded = run_host_command({"ffmpeg", "-v", "error", "-i", movie.string(), "-f",
                                                    "rawvideo", "-pix_fmt", "yuv420p", "-y", raw.string()});
    EXPECT_EQ(decoded.exit_code, 0) << decoded.output;
    const std::string bytes = read_host_file(raw);
    std::vector<Luma> pictures;
    for (size_t at = 0; at + kLumaSize <= bytes.size(); at += kLumaSize * 3 / 2)
        pictures.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + kLumaSize));
    return pictures;
}

// The record picture of every frame that the monitor showed: the right half of two pictures.
std::vector<Luma> monitored_record_pictures(const std::filesystem::path& movie) {
    std::vector<Luma> pictures;
    for_each_recorded_frame(movie, [&](ConstPlane luma) {
        const ConstPlane record = luma.part(luma.width / 2, luma.height / 4, kPictureWidth, kPictureHeight);
        Luma& picture = pictures.emplace_back();
        for (int y = 0; y < record.height; ++y)
            picture.insert(picture.end(), record.row(y), record.row(y) + record.width);
        return true;
    });
    return pictures;
}

double mean_difference(const Luma& a, const Luma& b) {
    if (a.size() != b.size() || a.empty()) return 255;
    int64_t total = 0;
    for (size_t k = 0; k < a.size(); ++k) total += std::abs(int{a[k]} - int{b[k]});
    return static_cast<double>(total) / static_cast<double>(a.size());
}

// Both channels of a sound file of 16-bit stereo samples, after its header when it has one.
std::array<std::vector<int16_t>, 2> stereo_samples(const std::string& bytes, size_t first) {
    std::array<std::vector<int16_t>, 2> channels;
    for (size_t at = first; at + 4 <= bytes.size(); at += 4) {
        for (int side = 0; side < 2; ++side) {
            channels[side].push_back(
                static_cast<int16_t>(static_cast<uint8_t>(bytes[at + 2 * side]) |
                                     (static_cast<uint8_t>(bytes[at + 2 * side + 1]) << 8)));
        }
    }
    return channels;
}

double decibels(double ratio) {
    return 20 * std::log10(ratio);
}

// A title below the frame marks: two white bars with a dark band between them, on a ground that the video
// shows through.
constexpr int kTitleLeft = 20;
constexpr int kTitleRight = 140;
constexpr int kBandTop = 140;
constexpr int kBandBottom = 160;
constexpr uint8_t kTitleWhite = 220;
constexpr uint8_t kTitleBand = 60;

Picture title_picture() {
    Picture title;
    title.y.fill(kTransparentLuma);
    for (int y = kBandTop - 20; y < kBandBottom + 20; ++y) {
        for (int x = kTitleLeft; x < kTitleRight; ++x)
            title.y[y * kPictureWidth + x] = y >= kBandTop && y < kBandBottom ? kTitleBand : kTitleWhite;
    }
    return title;
}

// Whether the title's dark band, moved by `x`, covers the picture's pixel.
bool shows_band(const Luma& picture, int x) {
    const int luma = picture[(kBandTop + 10) * kPictureWidth + x];
    return std::abs(luma - kTitleBand) < 8;
}

std::optional<FrameMark> mark_of(const Luma& picture) {
    return read_frame_mark(ConstPlane{picture.data(), kPictureWidth, kPictureWidth, kPictureHeight});
}

struct EffectsJourney : testing::Test {
    Journey journey;

    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = 300});
        make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
        make_test_still(1, title_picture(), "Harbour Title");
    }
    static void keep_picture(std::string_view name) {
        save_screenshot((std::filesystem::path(machine_share_path()) / ".." / name).lexically_normal());
    }
};

// What the monitor showed, frame by frame: the cuts, the transitions as no cut, the held freeze, and the
// title moving in over the video.
void expect_played_edl(const std::vector<Luma>& played) {
    const struct {
        int frame;
        std::optional<FrameMark> mark;
    } marks[] = {{10, FrameMark{1, 10}},   {50, FrameMark{1, 50}},   {60, std::nullopt},
                 {70, FrameMark{2, 110}},  {120, std::nullopt},      {130, FrameMark{1, 160}},
                 {170, FrameMark{1, 195}}, {179, FrameMark{1, 195}}, {210, FrameMark{2, 230}},
                 {235, std::nullopt}};
    for (const auto& [frame, mark] : marks) EXPECT_EQ(mark_of(played[frame]), mark) << frame;
    // The title comes in from the left, and holds at its own place.
    EXPECT_FALSE(shows_band(played[10], kTitleLeft + 10));
    EXPECT_TRUE(shows_band(played[30], 10));
    EXPECT_FALSE(shows_band(played[30], kTitleRight - 10));
    EXPECT_TRUE(shows_band(played[50], kTitleLeft + 10));
    EXPECT_TRUE(shows_band(played[50], kTitleRight - 10));
    EXPECT_FALSE(shows_band(played[50], kTitleRight + 10));
}

// Each click of audio 1 at the gain that the mix and the master levels give its frame, within half a
// decibel: the ramp's gains change linearly from one point to the next, as playback's engine has them.
void expect_mixed_clicks(const std::array<std::vector<int16_t>, 2>& sound, const MixList& mix,
                         std::array<int, 2> masters, std::string_view what) {
    std::vector<MixPoint> points;
    for (const GainPoint& point : ed_mix_gain_points(mix)) {
        points.push_back(
            {.frame_and_ramp = static_cast<uint32_t>(point.position) | (point.ramp ? MixPoint::kRampBit : 0),
             .left = static_cast<int16_t>(point.left),
             .right = static_cast<int16_t>(point.right)});
    }
    for (int side = 0; side < 2; ++side) {
        const std::vector<int> peaks = click_peaks(sound[side]);
        ASSERT_EQ(peaks.size(), 24u) << what << " " << side;
        for (size_t click = 0; click < peaks.size(); ++click) {
            const StereoLevels levels = rtv_mix_level_at(points, static_cast<uint32_t>(click * 10));
            const double gain =
                (side == 0 ? levels.left : levels.right) / double{kUnityGain} * masters[side] / 100;
            EXPECT_NEAR(decibels(peaks[click] / (kClickLevel * gain)), 0, 0.5)
                << what << " " << side << " " << click;
        }
    }
}

TEST_F(EffectsJourney, PlaysAndExportsTransitionsATitleAndARamp) {
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("effects-record.txt"));
    const std::unique_ptr<StillImageFile> exported_still =
        still_load(MediaName{MediaKind::Still, 0}.job_path(system_block().effects_drive));
    ASSERT_TRUE(exported_still);
    EXPECT_EQ(std::string(exported_still->descriptor.label.data(), 12), "Export Still");
    EXPECT_EQ(
        read_frame_mark(ConstPlane{exported_still->y.data(), kPictureWidth, kPictureWidth, kPictureHeight}),
        (FrameMark{2, 260}));
    ASSERT_TRUE(journey.run_file("effects-transitions.txt"));
    keep_picture("effects-transitions.png");
    ASSERT_TRUE(journey.run_file("effects-title.txt"));
    ASSERT_TRUE(journey.run_file("effects-ramp.txt"));
    keep_picture("effects-title-and-ramp.png");
    ASSERT_TRUE(journey.run_file("effects-mode.txt"));
    ASSERT_TRUE(journey.run_file("effects-save.txt"));
    ASSERT_TRUE(journey.run_file("effects-play.txt"));
    ASSERT_TRUE(journey.run_file("effects-export.txt"));

    // The recording begins before the play: the play's first frame is where the two agree best.
    const std::vector<Luma> exported = movie_pictures(journey.studio() / "exports" / "job-edl006.avi");
    const std::vector<Luma> played = monitored_record_pictures(journey.studio() / "effects-played.y4m");
    ASSERT_EQ(exported.size(), 240u);
    ASSERT_GT(played.size(), exported.size());
    const auto total_difference = [&](size_t start) {
        double total = 0;
        for (size_t k = 0; k < exported.size(); ++k) total += mean_difference(exported[k], played[start + k]);
        return total;
    };
    size_t start = 0;
    for (size_t at = 1; at + exported.size() <= played.size(); ++at) {
        if (total_difference(at) < total_difference(start)) start = at;
    }
    const std::vector<Luma> shown(played.begin() + static_cast<std::ptrdiff_t>(start),
                                  played.begin() + static_cast<std::ptrdiff_t>(start + exported.size()));
    expect_played_edl(shown);
    for (size_t k = 0; k < exported.size(); ++k)
        EXPECT_LT(mean_difference(exported[k], shown[k]), 1.5) << "frame " << k;

    const std::optional<MixList> mix = ed_mix_parse(dos_read_text("AUD1006.MIX").value_or(""));
    ASSERT_TRUE(mix);
    ASSERT_EQ(mix->points.size(), 4u);
    EXPECT_TRUE(mix->points[1].fade);
    EXPECT_LT(mix->points[1].level, kUnityLevel);
    EXPECT_GT(mix->points[2].level, kUnityLevel);
    // The editor's settings keep the master levels on their 15th and 16th lines.
    const std::string editor_settings = dos_read_text("ksc.cfg").value_or("");
    const std::vector<std::string_view> lines = split_lines(editor_settings);
    ASSERT_GE(lines.size(), 16u);
    const std::array<int, 2> masters = {leading_int(lines[14]), leading_int(lines[15])};
    EXPECT_LT(masters[0], masters[1]);
    const std::string heard = read_host_file(journey.studio() / "effects-played.wav");
    expect_mixed_clicks(stereo_samples(heard, heard.find("data") + 8), *mix, masters, "played");
    const std::filesystem::path raw = journey.studio() / "sound.raw";
    const CommandResult decoded = run_host_command(
        {"ffmpeg", "-v", "error", "-i", (journey.studio() / "exports" / "job-edl006.avi").string(), "-f",
         "s16le", "-ac", "2", "-y", raw.string()});
    ASSERT_EQ(decoded.exit_code, 0) << decoded.output;
    expect_mixed_clicks(stereo_samples(read_host_file(raw), 0), *mix, masters, "exported");
    EXPECT_TRUE(journey.disks_are_clean());
}

// A full disk stops Export Image with its message, and leaves no still behind.
TEST_F(EffectsJourney, AStillThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run(R"script(
        see "Kestrel Pro (JOB)"
        key F
        key O
        see "Select AVS File"
        click "Okay"
        see "Reel 001 00:00:00:00"
    )script"));
    dos_inject_fault(DiskFault::DiskFull);
    ASSERT_TRUE(journey.run("key F\nsee \"Export Image\"\nkey x\nsee \"Cannot Export Image\"\nkey Enter\n"));
    dos_inject_fault(DiskFault::None);
    ASSERT_TRUE(journey.run("gone \"Cannot Export Image\"\n"));
    EXPECT_FALSE(dos_file_exists(MediaName{MediaKind::Still, 0}.job_path(system_block().effects_drive)));
}

// A trim that moves the cut under a dissolve leaves it without its file; playing the EDL builds it again.
TEST_F(EffectsJourney, PlayingBuildsTheTransitionThatATrimMadeStale) {
    const auto built = [](int number) {
        return dos_file_exists(MediaName{MediaKind::Effect, number}.job_path(system_block().effects_drive));
    };
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("effects-record.txt"));
    ASSERT_TRUE(journey.run(R"script(
        key a
        see "SPFX Enabled"
        key F
        key Esc
        gone "SPFX Enabled"
        key C
        key T
        type 00000200
        key Enter
        key Enter
        see "Rec Time = 00:00:02:00"
        key X
        see "Select SPFX"
        key D
        see "Effect length"
        type 10
        key Enter
        gone "Effect length"
    )script"));
    ASSERT_TRUE(built(1));
    // Five frames later into the incoming event, and as many off the outgoing one.
    ASSERT_TRUE(journey.run(R"script(
        key T
        see "Use Jog icons to Trim:"
        click 301 282
        type 5
        key Enter
        see "0:00:05"
        click 170 397
        gone "Use Jog icons to Trim:"
    )script"));
    EXPECT_FALSE(built(2));
    ASSERT_TRUE(journey.run("key Y\nwait 600\n"));
    EXPECT_TRUE(built(2));
}

}  // namespace
}  // namespace kestrel
