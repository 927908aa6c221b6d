// The sound tool: its script, its mix, and the files that it leaves, judged by ffprobe and ffmpeg.
#include <gtest/gtest.h>

#include "base/text.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/media_names.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "tools/audbake/audio_script.h"
#include "tools/audbake/mixdown.h"

namespace kestrel {
namespace {

// A stereo WAV of 90 frames, used by several tests. The header is followed by the output and a mix
// file for each channel. Channel 1 plays the left side of reel 5 for 60 frames and then file 999
// for 30; channel 2 plays the right side throughout. The 176400 bytes a second are 44100 samples
// of 2 bytes on 2 sides.
constexpr std::string_view kStereoWav =
    "S2 F90 W16,176400 R30 P4\nC:\\JOB\\EDL004.WAV\nAUD1004.MIX\nAUD2004.MIX\n"
    "\nCHANNEL 1: V100\n0: AUDL005, 60 @ 0\n60: AUDM999, 30 @ 0\n"
    "\nCHANNEL 2: V100\n0: AUDR005, 90 @ 0\n";

TEST(SoundScript, ReadsItsHeaderChannelsAndPiecesAndNamesWhatIsWrong) {
    const SoundScriptResult parsed = bake_parse_script(kStereoWav);
    ASSERT_TRUE(parsed.script) << parsed.error;
    const SoundScript& script = *parsed.script;
    EXPECT_EQ(script.output, SoundOutput::Wav);
    EXPECT_EQ(script.bits, 16);
    EXPECT_EQ(script.bytes_per_second, 176400);
    EXPECT_EQ(script.outputs, std::vector<std::string>{"C:\\JOB\\EDL004.WAV"});
    ASSERT_EQ(script.channels.size(), 2u);
    EXPECT_EQ(script.channels[1].mix_file, "AUD2004.MIX");
    ASSERT_EQ(script.channels[0].pieces.size(), 2u);
    EXPECT_EQ(script.channels[0].pieces[1].file, 999);
    EXPECT_EQ(script.channels[1].pieces[0].side, 'R');

    EXPECT_EQ(bake_parse_script("Q2 F90\nX.AVS\n").error, "Malformed sound script header");
    EXPECT_EQ(bake_parse_script("S1 F90\nX.AVS\nM.MIX\n\nCHANNEL 1: V100\n0: REEL005, 90 @ 0\n").error,
              "Malformed sound script line 6");
    // A sound piece has no marks after its source frame, as a picture piece may.
    EXPECT_EQ(bake_parse_script("S1 F90\nX.AVS\nM.MIX\n\nCHANNEL 1: V100\n0: AUDM005, 90 @ 0 Z\n").error,
              "Malformed sound script line 6");
    // The header itself is accepted here; the script fails because nothing follows the output.
    EXPECT_EQ(bake_parse_script("S1 F90\nX.AVS\n").error, "The sound script has no channel");
}

TEST(SoundMix, PansEachTrackAndSilencesWhatHasNoPiece) {
    // The gain table, shared by the pan: half to each side in the middle.
    EXPECT_EQ(bake_point_gains({}), (BusGains{128, 128}));
    // A gain of 256 is the whole sound, so a full pan puts all of it on one side and none on the
    // other.
    EXPECT_EQ(bake_point_gains({.pan = kRightPan}), (BusGains{0, 256}));
    EXPECT_EQ(bake_point_gains({.level = 0}), (BusGains{0, 0}));
    // The steps are not symmetrical about unity: twelve down leaves 101 of 256, while twelve up
    // gives 1023, almost four times the sound.
    EXPECT_EQ(bake_point_gains({.level = kUnityLevel - 12, .pan = 0}).left, 101);
    EXPECT_EQ(bake_point_gains({.level = kUnityLevel + 12, .pan = 0}).left, 1023);

    SoundScript script = *bake_parse_script(kStereoWav).script;
    // Panning channel 1 fully left and channel 2 fully right keeps the two reels apart, so each
    // output side shows the untouched samples of one reel.
    MixList left_only;
    left_only.points[0].pan = 0;
    MixList right_only;
    right_only.points[0].pan = kRightPan;
    const auto reels = [](char side, int, int32_t) -> std::optional<std::vector<int16_t>> {
        return std::vector<int16_t>(4, side == 'R' ? 2000 : 1000);
    };
    const MixedSound sound = bake_mix(script, {left_only, right_only}, reels, 4);
    ASSERT_TRUE(sound.error.empty());
    // 90 frames of 4 samples each.
    ASSERT_EQ(sound.left.size(), 360u);
    EXPECT_EQ(sound.left[0], 1000);
    EXPECT_EQ(sound.right[0], 2000);
    // Sample 240 is the first of frame 60. The lambda would return 1000 for file 999 as well, so a
    // zero shows that the mix does not play that piece from a reel.
    EXPECT_EQ(sound.left[60 * 4], 0);  // black from frame 60

    const auto missing = [](char, int, int32_t) -> std::optional<std::vector<int16_t>> {
        return std::nullopt;
    };
    // With no reel to be had, the error names the first one that the script asks for. An empty
    // list of mixes is accepted for a script with two channels.
    EXPECT_EQ(bake_mix(script, {}, missing, 4).error, "Reel AUDL005.AVS is missing");
    // The last argument is asked with a frame number and stops the mix when it returns true, here
    // at frame 10.
    EXPECT_EQ(bake_mix(script, {}, reels, 4, [](int32_t frame) { return frame == 10; }).error,
              "Stopped by Esc");
}

// Without mixing, as playback with mixing off: a stereo side on its own side (odd tracks left, even right), a
// mono file on both, each at its own level under the masters.
TEST(SoundMix, WithoutMixingEachTrackKeepsToItsSideAtItsFilesLevel) {
    const SoundScript script =
        *bake_parse_script(
             "S3 F1\nOUT.AVS\nUNMIXED.MIX\nUNMIXED.MIX\nUNMIXED.MIX\n"
             "\nCHANNEL 1: V100\n0: AUDL005, 1 @ 0\n\nCHANNEL 2: V100\n0: AUDR005, 1 @ 0\n"
             "\nCHANNEL 3: V100\n0: AUDL006, 1 @ 0\n")
             .script;
    // Each reel has a level of its own, so a sum in the output tells which reels went into it.
    const auto reels = [](char side, int file, int32_t) -> std::optional<std::vector<int16_t>> {
        return std::vector<int16_t>(2, file == 6 ? 400 : side == 'L' ? 1000 : 2000);
    };
    // Reel 5 is a stereo pair whose left file is at half level; reel 6 has only its mono file.
    const auto sounds = [](char side, int file) {
        if (file == 6) return ReelSound{.mono = true};
        return ReelSound{.levels = side == 'L' ? PercentLevels{50, 50} : PercentLevels{}};
    };
    // In the first case the left is 1000 at 50 percent plus the mono 400, and the right is 2000
    // plus the same 400. In the second the right master is at 50 percent, which halves both parts
    // on that side to 1000 and 200 and leaves the left alone.
    const struct {
        MasterLevels masters;
        int16_t left;
        int16_t right;
    } cases[] = {{{}, 500 + 400, 2000 + 400}, {{100, 50}, 500 + 400, 1000 + 200}};
    for (const auto& c : cases) {
        const MixedSound sound = bake_mix(script, std::vector<MixList>(3), reels, 2, {}, c.masters, sounds);
        ASSERT_TRUE(sound.error.empty()) << sound.error;
        EXPECT_EQ(sound.left[0], c.left) << c.masters.right;
        EXPECT_EQ(sound.right[0], c.right) << c.masters.right;
    }
}

// The workstation is a member, so it is switched on before SetUp makes the job. The job directory
// is then current, which is why the tests can use bare file names. result() reads the report that
// the tool leaves there, or gives "none" if there is no report.
struct SoundTool : testing::Test {
    TestWorkstation workstation;

    void SetUp() override { make_test_job(); }

    std::string result() const { return dos_read_text("audio.out").value_or("none"); }
};

TEST_F(SoundTool, AMonoReelServesBothSidesOfAWavThatFfmpegDecodesAtItsRate) {
    // Only the mono file of reel 5 is made, while the script asks for its left and right files.
    // The tool has to use the mono file for both.
    make_test_reel({.number = 5, .frames = 90, .has_video = false, .sound = TestSound::Mono});
    ASSERT_TRUE(dos_write_text("audio.dvi", kStereoWav));
    EXPECT_EQ(dos_run_command("AUDBAKE audio.dvi"), 0);
    EXPECT_EQ(result(), "No Error\n");

    // The script writes C:\JOB\EDL004.WAV, and the host finds it in the exports folder under a
    // name made of the directory and the file name in lower case.
    const std::string wav = (workstation.studio() / "exports" / "job-edl004.wav").string();
    const CommandResult probe =
        run_host_command({"ffprobe", "-v", "error", "-show_entries", "stream=sample_rate,channels,duration",
                          "-of", "csv=p=0", wav});
    EXPECT_EQ(probe.exit_code, 0) << probe.output;
    // 90 frames at 30 a second last three seconds.
    EXPECT_EQ(trim(probe.output), "44100,2,3.000000");
    const CommandResult decode = run_host_command({"ffmpeg", "-v", "warning", "-i", wav, "-f", "null", "-"});
    EXPECT_EQ(decode.exit_code, 0);
    // At this log level ffmpeg prints warnings and errors only, so empty output means that it
    // found nothing to remark on in the file.
    EXPECT_EQ(trim(decode.output), "");
}

TEST_F(SoundTool, AMissingReelOrScriptIsReportedAndKeepsTheEarlierFile) {
    // This is the very file that the script names as its output, since C:\JOB is current. No reel
    // is made, so the run must fail and leave this content in place.
    ASSERT_TRUE(dos_write_text("EDL004.WAV", "earlier"));
    ASSERT_TRUE(dos_write_text("audio.dvi", kStereoWav));
    EXPECT_NE(dos_run_command("AUDBAKE audio.dvi"), 0);
    EXPECT_EQ(result(), "Reel AUDL005.AVS is missing\n");
    EXPECT_EQ(dos_read_text("EDL004.WAV"), "earlier");
    EXPECT_NE(dos_run_command("AUDBAKE none.dvi"), 0);
    // The second failure must replace the report of the first, or this would still name the
    // missing reel.
    EXPECT_EQ(result(), "Cannot read none.dvi\n");
}

TEST_F(SoundTool, SoundReelsForEditingAreReadableAudioFiles) {
    make_test_reel({.number = 5, .frames = 60, .has_video = false, .sound = TestSound::Stereo});
    // Two outputs on one line, parted by a space, give a left and a right file. Both must be
    // complete although the script has a single channel.
    ASSERT_TRUE(dos_write_text("audio.dvi",
                               "S1 F60\nC:\\JOB\\AUDL007.AVS C:\\JOB\\AUDR007.AVS\nAUD1007.MIX\n"
                               "\nCHANNEL 1: V100\n0: AUDL005, 60 @ 0\n"));
    EXPECT_EQ(dos_run_command("AUDBAKE audio.dvi"), 0);
    EXPECT_EQ(result(), "No Error\n");
    for (const char* name : {"AUDL007.AVS", "AUDR007.AVS"}) {
        std::optional<AvsReader> reader = AvsReader::open(name, AvsKind::Audio);
        ASSERT_TRUE(reader) << name;
        EXPECT_EQ(reader->frame_count(), 60u);
    }
    // The test registers nothing itself, so the new pair must be present through the work of the
    // tool alone.
    EXPECT_TRUE(rtv_file_present(kLeftAudioFileBase + 7));
    EXPECT_TRUE(rtv_file_present(kRightAudioFileBase + 7));
}

TEST_F(SoundTool, TheSoundOfAStereoAvsExportKeepsBothSidesInEachBlock) {
    make_test_reel({.number = 5, .frames = 30, .has_video = false, .sound = TestSound::Stereo});
    ASSERT_TRUE(dos_write_text("audio.dvi",
                               "S1 F30 X88200 R30 P4\nC:\\JOB\\KSTMPAUD.AVS\nAUD1004.MIX\n"
                               "\nCHANNEL 1: V100\n0: AUDL005, 30 @ 0\n"));
    EXPECT_EQ(dos_run_command("AUDBAKE audio.dvi"), 0) << result();
    std::optional<AvsReader> reader = AvsReader::open("KSTMPAUD.AVS", AvsKind::Audio);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->frame_count(), 30u);
    // Each block holds the left side and then the right.
    Bytes block;
    ASSERT_TRUE(reader->read_frame(12, block));
    // 735 bytes for each side: at 30 blocks a second that makes 22050 bytes a second a side.
    EXPECT_EQ(block.size(), 2u * 735);
    // It is the picture tool's, not a reel for the editor.
    EXPECT_FALSE(rtv_file_present(kLeftAudioFileBase + 4));
}

}  // namespace
}  // namespace kestrel
