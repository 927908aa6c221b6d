// The picture tool: its script, and the movies it makes with the sound tool's sound, judged by ffprobe and
// ffmpeg and by the marks that each test reel's frames carry.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/overlay/overlay_file.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "platform/board/picture/codec.h"
#include "platform/board/picture/picture.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "platform/graphics/keys.h"
#include "platform/graphics/outside.h"
#include "support/host.h"
#include "support/marked_picture.h"
#include "support/recorded_movie.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "tools/picmrg/video_script.h"

namespace kestrel {
namespace {

// Drives the picture tool as a user would: a test makes reels in a fresh job, writes a script to
// video.dvi, runs PICMRG, then reads video.out and the movie copied to the exports folder. Where a
// movie has sound, AUDBAKE runs first, because the picture script names the file that it writes.
// ffprobe and ffmpeg judge the container, while the mark in each decoded frame tells which reel
// and source frame it came from. The pieces below serve both the parser's test and the first
// movie: 30 + 20 + 40 record frames, so whatever follows them starts at 90.
constexpr std::string_view kMoviePieces =
    "0: REEL005, 30 @ 10  \n"
    "30: REEL999, 20 @ 0\n"
    "50: REEL005, 40 @ 3 Z\n";

TEST(PictureScript, ReadsItsHeaderAndPiecesAndNamesWhatIsWrong) {
    const PictureScriptResult parsed = merge_parse_script(
        "F90 R30 X160 Y120 C QD\nC:\\JOB\\EDL004.MOV\nREEL004.OVL\nC:\\JOB\\KSTMPAUD.AVS R\n\n" +
        std::string(kMoviePieces) + "90: SFXV002, 30 @ 0\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const PictureScript& script = *parsed.script;
    EXPECT_EQ(script.output, PictureOutput::Mov);
    EXPECT_TRUE(script.recompress_all);
    EXPECT_EQ(script.width, 160);
    EXPECT_EQ(script.sound, "C:\\JOB\\KSTMPAUD.AVS");
    // Three pieces come from kMoviePieces and one from the line added after them; the REEL999
    // piece counts like the others.
    ASSERT_EQ(script.pieces.size(), 4u);
    // The Z after the source frame makes this piece a freeze; the SFXV name, not a mark, makes the
    // next one an effect.
    EXPECT_TRUE(script.pieces[2].freeze);
    EXPECT_TRUE(script.pieces[3].effect);
    // Record frame 55 falls in the piece that covers 50 to 89. Its source is the 3 written in the
    // script, not moved on by the five frames since the piece began.
    EXPECT_EQ(script.piece_at(55)->source, 3);
    // The last piece ends at 90 + 30 = 120, so nothing covers 200 and the lookup gives null, which
    // a caller has to expect.
    EXPECT_EQ(script.piece_at(200), nullptr);

    EXPECT_EQ(merge_parse_script("F90 R30 X999 Y120   A\nX.AVI\nR.OVL\n \n").error,
              "Malformed picture script header");
    EXPECT_EQ(merge_parse_script("F90 R30 X256 Y240    \nX.AVS\nR.OVL\n \n\n0: AUDL005, 3 @ 0\n").error,
              "Malformed picture script line 6");
}

struct PictureTool : testing::Test {
    // GoogleTest builds a new fixture for each test, so no test sees another's reels, scripts or
    // exports. As a member, the workstation exists before SetUp makes the job on it.
    TestWorkstation workstation;

    void SetUp() override { make_test_job(); }

    // A run that left no result file reads as "none", so a failed expectation prints that instead
    // of reading an empty optional.
    static std::string result() { return dos_read_text("video.out").value_or("none"); }

    // The copy in the exports folder carries the job's name.
    std::string exported(std::string_view name) const {
        return (workstation.studio() / "exports" / ("job-" + std::string(name))).string();
    }

    // The mark of each frame of a movie, as ffmpeg decodes it.
    static std::vector<std::optional<FrameMark>> marks_of(const std::string& movie) {
        // A frame without a readable mark is stored as an empty optional and not skipped, so that
        // index i is still frame i of the movie. The tests rely on this when they expect black or
        // foreign frames at given places.
        std::vector<std::optional<FrameMark>> marks;
        for_each_movie_frame(movie, kPictureWidth, kPictureHeight, [&](ConstPlane luma) {
            marks.push_back(read_frame_mark(luma));
            return true;
        });
        return marks;
    }
};

TEST_F(PictureTool, AnAviWithSoundPlaysTheFramesThatTheScriptNames) {
    make_test_reel({.number = 5, .frames = 90, .sound = TestSound::Mono});
    make_test_effect(2, 10);
    // The sound piece covers 90 of the 100 frames; the probe below still expects 100 blocks of
    // sound, one for each picture.
    ASSERT_TRUE(dos_write_text("audio.dvi",
                               "S1 F100 T16,88200 R30 P4\nC:\\JOB\\KSTMPAUD.AVS\nAUD1004.MIX\n"
                               "\nCHANNEL 1: V100\n0: AUDL005, 90 @ 0\n"));
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F100 R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n"
                               "C:\\JOB\\KSTMPAUD.AVS R\n\n" +
                                   std::string(kMoviePieces) + "90: SFXV002, 10 @ 0\n"));
    // The order matters: AUDBAKE writes KSTMPAUD.AVS, which video.dvi names as the movie's sound.
    EXPECT_EQ(dos_run_command("AUDBAKE audio.dvi"), 0);
    EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0);
    // Only the start is compared, since the result may go on with further lines, such as the count
    // of frames copied as they were.
    EXPECT_TRUE(result().starts_with("No Error\nFrames: 100 at 30 a second, 256 x 240\n")) << result();

    const std::string movie = exported("edl004.avi");
    constexpr std::string_view kEntries =
        "stream=codec_name,width,height,r_frame_rate,nb_read_frames,sample_rate,channels,display_aspect_"
        "ratio";
    // With -count_frames ffprobe reads the whole movie to fill nb_read_frames. It prints the
    // fields in its own order, not the one asked for, so 4:3 stands before 30/1. A size of 256 x
    // 240 alone would give 16:15, so the 4:3 has to come from what the movie itself declares.
    const CommandResult probe = run_host_command({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                                  std::string(kEntries), "-of", "csv=p=0", movie});
    EXPECT_EQ(probe.output, "mjpeg,256,240,4:3,30/1,100\npcm_s16le,22050,2,0/0,100\n");
    // An AVI file's sound header names no speakers, which ffmpeg would announce as a guess of stereo.
    const CommandResult decode = run_host_command(
        {"ffmpeg", "-v", "warning", "-guess_layout_max", "0", "-i", movie, "-f", "null", "-"});
    EXPECT_EQ(decode.exit_code, 0);
    // ffmpeg can exit with 0 and still complain, so the text counts too: at this log level an
    // empty output means that it had no warning or error to give.
    EXPECT_EQ(trim(decode.output), "");

    const std::vector<std::optional<FrameMark>> marks = marks_of(movie);
    // Stops the test on a wrong count, because the loop below indexes the marks without a check.
    ASSERT_EQ(marks.size(), 100u);
    for (int frame = 0; frame < 100; ++frame) {
        // Stays empty for frames 30 to 49, where REEL999 stands. The last matching condition wins,
        // so the effect's frames override the freeze: frame 12 expects {5, 22}, frame 70 the
        // frozen {5, 3}, and frame 95 the effect's own frame 5.
        std::optional<FrameMark> expected;
        if (frame < 30) expected = FrameMark{5, 10 + frame};
        if (frame >= 50) expected = FrameMark{5, 3};
        if (frame >= 90) expected = FrameMark{kEffectMarkBase + 2, frame - 90};
        EXPECT_EQ(marks[frame], expected) << frame;
    }
}

// Each kind of export at rates other than the record's: what ffprobe finds, and a decoding without a word.
TEST_F(PictureTool, MoviesAndSoundComeAtTheRatesAndSizesAsked) {
    make_test_reel({.number = 5, .frames = 90, .sound = TestSound::Mono});
    // An empty picture header marks a case of sound alone: PICMRG is not run, and AUDBAKE writes
    // the exported file itself.
    struct Case {
        std::string sound_header;  // after "S1 F90"
        std::string picture_header;
        std::string file;
        std::string probed;
    };
    // The number after the comma is four times the sample rate, whatever the sample width or
    // channel count: 44100 gives 11025 and 176400 gives 44100. The 90 record frames last three
    // seconds, so 15 pictures a second make 45. In both movies a block of sound holds 735 samples:
    // 33075 / 45 in the AVI, 132300 / 180 in the MOV.
    const Case cases[] = {
        {" T8,44100 R15 P4", "F90 R15 X256 Y240   A ", "edl004.avi",
         "mjpeg,256,240,15/1,45\npcm_u8,11025,2,0/0,45\n"},
        {" T16,176400 R30 P4", "F90 R30 X160 Y120   Q ", "edl004.mov",
         "mjpeg,160,120,30/1,90\npcm_s16le,44100,2,0/0,180\n"},
        {" W8,44100 R30 P4", "", "edl004.wav", "pcm_u8,11025,1,0/0,9\n"},
    };
    for (const Case& c : cases) {
        const bool movie = !c.picture_header.empty();
        const std::string output = movie ? "C:\\JOB\\KSTMPAUD.AVS" : "C:\\JOB\\EDL004.WAV";
        // S1 or M1 at the head decides between two channels and one, as the channel counts in the
        // table show.
        ASSERT_TRUE(
            dos_write_text("audio.dvi", (movie ? "S1 F90" : "M1 F90") + c.sound_header + "\n" + output +
                                            "\nAUD1004.MIX\n\nCHANNEL 1: V100\n0: AUDL005, 90 @ 0\n"));
        EXPECT_EQ(dos_run_command("AUDBAKE audio.dvi"), 0) << c.file;
        if (movie) {
            ASSERT_TRUE(dos_write_text("video.dvi", c.picture_header + "\n" + "C:\\JOB\\" + to_upper(c.file) +
                                                        "\nREEL004.OVL\nC:\\JOB\\KSTMPAUD.AVS R\n\n"
                                                        "0: REEL005, 90 @ 0  \n"));
            EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0) << result();
        }
        const std::string path = exported(c.file);
        const CommandResult probe = run_host_command(
            {"ffprobe", "-v", "error", "-count_frames", "-show_entries",
             "stream=codec_name,width,height,r_frame_rate,nb_read_frames,sample_rate,channels", "-of",
             "csv=p=0", path});
        EXPECT_EQ(probe.output, c.probed) << c.file;
        const CommandResult length = run_host_command(
            {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
        // 90 record frames at 30 a second last three seconds at any output rate. Comparing just
        // the beginning leaves room for a few hundredths of rounding.
        EXPECT_TRUE(length.output.starts_with("3.0")) << c.file << " lasts " << length.output;
        const CommandResult decode = run_host_command(
            {"ffmpeg", "-v", "warning", "-guess_layout_max", "0", "-i", path, "-f", "null", "-"});
        EXPECT_EQ(trim(decode.output), "") << c.file;
    }
    // At 15 frames a second each picture is the record frame that it starts at.
    const std::vector<std::optional<FrameMark>> marks = marks_of(exported("edl004.avi"));
    // The later cases write files of other names, so the first case's AVI is still there to
    // decode.
    ASSERT_EQ(marks.size(), 45u);
    for (int frame = 0; frame < 45; ++frame) EXPECT_EQ(marks[frame], (FrameMark{5, 2 * frame})) << frame;
}

// With key frames only every fourth frame, a piece that starts between them is decoded from the key frame
// before it; pieces of key frames alone decode side by side. Each frame still shows the one that it names.
TEST_F(PictureTool, PiecesThatStartBetweenKeyFramesShowTheirOwnFrames) {
    make_test_reel({.number = 5, .frames = 90, .sound = TestSound::None, .key_frame_interval = 4});
    make_test_reel({.number = 6, .frames = 90, .sound = TestSound::None});
    // The fourth line, a lone space where other scripts name the sound, asks for a silent movie.
    // Starts 37, 6 and 81 in reel 5 are not multiples of its key frame interval of four, and the
    // jump from 37 back to 6 goes against the reel's order.
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F40 R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n \n\n"
                               "0: REEL005, 10 @ 37\n10: REEL006, 10 @ 50\n20: REEL005, 10 @ 6\n"
                               "30: REEL006, 5 @ 3\n35: REEL005, 5 @ 81\n"));
    EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0) << result();
    const std::vector<std::optional<FrameMark>> marks = marks_of(exported("edl004.avi"));
    ASSERT_EQ(marks.size(), 40u);
    // The script's pieces again, as record start, reel and first source frame; the two lists must
    // change together.
    const std::tuple<int, int, int> pieces[] = {{0, 5, 37}, {10, 6, 50}, {20, 5, 6}, {30, 6, 3}, {35, 5, 81}};
    for (int frame = 0; frame < 40; ++frame) {
        // Searching from the back finds the last piece that has begun by this frame. Frame 12
        // gives {10, 6, 50} and so expects source 50 + 12 - 10 = 52. The first piece starts at 0,
        // so the search cannot come up empty.
        const auto& [start, reel, source] =
            *std::ranges::find_if(std::rbegin(pieces), std::rend(pieces),
                                  [&](const auto& piece) { return std::get<0>(piece) <= frame; });
        EXPECT_EQ(marks[frame], (FrameMark{reel, source + frame - start})) << frame;
    }
}

TEST_F(PictureTool, LaysTheOverlaysStillsOverThePictures) {
    make_test_reel({.number = 5, .frames = 30, .sound = TestSound::None});
    // The still carries a mark of reel 7, which this test never makes, so a frame that shows it
    // can only have it from the overlay.
    make_test_still(3, marked_picture({7, 0}));
    const OverlayEvent title{.record_in = 10, .record_out = 20, .still = 3, .hold = 10};
    ASSERT_TRUE(dos_write_text("REEL004.OVL", ed_overlay_text({&title, 1})));
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F30 R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n \n\n"
                               "0: REEL005, 30 @ 0  \n"));
    EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0) << result();
    const std::vector<std::optional<FrameMark>> marks = marks_of(exported("edl004.avi"));
    ASSERT_EQ(marks.size(), 30u);
    for (int frame = 0; frame < 30; ++frame) {
        // The overlay's end is exclusive: frames 10 to 19 show the still, and frame 20 shows the
        // reel again.
        const FrameMark expected = frame >= 10 && frame < 20 ? FrameMark{7, 0} : FrameMark{5, frame};
        EXPECT_EQ(marks[frame], expected) << frame;
    }
    // The script is the one that just succeeded, so the overlay list alone makes this run fail.
    ASSERT_TRUE(dos_write_text("REEL004.OVL", "not an overlay list\n"));
    EXPECT_NE(dos_run_command("PICMRG video.dvi"), 0);
    EXPECT_EQ(result(), "The overlay list REEL004.OVL is damaged\n");
}

TEST_F(PictureTool, AMovOfOtherSizeAndAReelForEditing) {
    make_test_reel({.number = 5, .frames = 40});
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F40 R30 X160 Y120   Q \nC:\\JOB\\EDL004.MOV\nREEL004.OVL\n \n\n"
                               "0: REEL005, 40 @ 0  \n"));
    EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0);
    const CommandResult probe = run_host_command({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                                  "stream=codec_name,width,height,nb_read_frames", "-of",
                                                  "csv=p=0", exported("edl004.mov")});
    EXPECT_EQ(probe.output, "mjpeg,160,120,40\n");

    // An AVS output named as a reel makes material for the editor: 20 frames taken from REEL005
    // and 20 for REEL999, of which there is no reel.
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F40 R30 X256 Y240    \nC:\\JOB\\REEL007.AVS\nREEL007.OVL\n \n\n"
                               "0: REEL005, 20 @ 20  \n20: REEL999, 20 @ 0\n"));
    EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0);
    std::optional<AvsReader> reel = AvsReader::open("REEL007.AVS", AvsKind::Video);
    ASSERT_TRUE(reel);
    EXPECT_EQ(reel->frame_count(), 40u);
    EXPECT_TRUE(rtv_file_present(7));  // the editor can take it as a source
    // The count covers the frames from REEL005; the REEL999 half has no source to copy and has to
    // be made.
    EXPECT_NE(result().find("Frames copied as they were: 20\n"), std::string::npos) << result();
    std::optional<AvsReader> source = AvsReader::open("REEL005.AVS", AvsKind::Video);
    Bytes copy;
    Bytes original;
    // Frame 0 of the new reel is source frame 20. Equal bytes show that it was copied in
    // compressed form, since a second compression would be likely to change them.
    ASSERT_TRUE(reel->read_frame(0, copy) && source->read_frame(20, original));
    EXPECT_EQ(copy, original);
}

// The average of each quarter of a chroma plane, in the full range of levels that a movie uses.
std::array<int, 4> quarter_levels(const uint8_t* plane, int width, int height, bool studio_range) {
    std::array<int, 4> levels{};
    // Quarters run top left, top right, bottom left, bottom right: quarter / 2 picks the half of
    // the rows and quarter % 2 the half of the columns.
    for (int quarter = 0; quarter < 4; ++quarter) {
        long sum = 0;
        for (int y = 0; y < height / 2; ++y) {
            for (int x = 0; x < width / 2; ++x)
                sum += plane[(quarter / 2 * height / 2 + y) * width + quarter % 2 * width / 2 + x];
        }
        const int average = static_cast<int>(sum / (width / 2 * height / 2));
        // Studio chroma spans 224 steps around 128 and full range 255, so levels are stretched
        // about the centre: 128 stays, 240 becomes 255 and 16 becomes 1.
        levels[quarter] = studio_range ? (average - 128) * 255 / 224 + 128 : average;
    }
    return levels;
}

// The board keeps a quarter of the chroma in each direction; a movie of any size shows its colours where
// the picture has them.
TEST_F(PictureTool, TheMoviesColoursStandWhereThePicturesAre) {
    make_test_reel({.number = 5, .frames = 1, .sound = TestSound::None});
    Bytes data;
    Picture picture;
    std::optional<AvsReader> reel = AvsReader::open("REEL005.AVS", AvsKind::Video);
    ASSERT_TRUE(reel && reel->read_frame(0, data) && decode_picture(data, picture.planes()));
    // The wanted levels come from the reel as decoded, so losses from compressing the reel are
    // already in them and the comparison measures what the movie adds.
    const std::array<int, 4> wanted = quarter_levels(picture.u.data(), kChromaWidth, kChromaHeight, true);
    // The second movie's copy takes the next free name.
    for (const auto& [width, height, copy] :
         {std::tuple(256, 240, "edl004.avi"), std::tuple(160, 120, "edl004-2.avi")}) {
        ASSERT_TRUE(dos_write_text("video.dvi", format_text("F1 R30 X%d Y%d   A \nC:\\JOB\\EDL004.AVI\n"
                                                            "REEL004.OVL\n \n\n0: REEL005, 1 @ 0\n",
                                                            width, height)));
        EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0) << result();
        const CommandResult raw = run_host_command(
            {"ffmpeg", "-v", "error", "-i", exported(copy), "-f", "rawvideo", "-pix_fmt", "yuvj420p", "-"});
        // A yuvj420p frame is the luma plane followed by two chroma planes of a quarter its size:
        // 61440 + 2 x 15360 = 92160 bytes at 256 x 240. The check must precede the pointer
        // arithmetic, which would otherwise run past a short output.
        ASSERT_EQ(raw.output.size(), static_cast<std::size_t>(width * height * 3 / 2)) << width;
        const auto* u = reinterpret_cast<const uint8_t*>(raw.output.data()) + width * height;
        const std::array<int, 4> shown = quarter_levels(u, width / 2, height / 2, false);
        // Scaling and JPEG compression shift the averages a little, hence the tolerance of 3;
        // colours standing in the wrong place should move them further.
        for (int quarter = 0; quarter < 4; ++quarter)
            EXPECT_NEAR(shown[quarter], wanted[quarter], 3)
                << width << " x " << height << ", quarter " << quarter;
    }
}

// Capture puts a reel on the drive with the most room; both tools find it in the job's directory there.
TEST_F(PictureTool, AReelOnAnotherDriveIsFound) {
    // Neither script gives a drive for the reel or its sound, so the tools have to look beyond the
    // job's own drive.
    make_test_reel({.number = 5, .frames = 30, .drive = 'D', .sound = TestSound::Mono});
    ASSERT_TRUE(dos_write_text("audio.dvi",
                               "S1 F30 T16,88200 R30 P4\nC:\\JOB\\KSTMPAUD.AVS\nAUD1004.MIX\n"
                               "\nCHANNEL 1: V100\n0: AUDL005, 30 @ 0\n"));
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F30 R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n"
                               "C:\\JOB\\KSTMPAUD.AVS R\n\n0: REEL005, 30 @ 0\n"));
    EXPECT_EQ(dos_run_command("AUDBAKE audio.dvi"), 0) << dos_read_text("audio.out").value_or("none");
    EXPECT_EQ(dos_run_command("PICMRG video.dvi"), 0) << result();
    EXPECT_EQ(marks_of(exported("edl004.avi")).front(), (FrameMark{5, 0}));
}

TEST_F(PictureTool, AMissingReelIsReportedAndTheEarlierMovieStays) {
    // Plain text in place of a movie is enough here: any later write to the file would change it.
    ASSERT_TRUE(dos_write_text("EDL004.AVI", "earlier"));
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F30 R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n \n\n"
                               "0: REEL006, 30 @ 0  \n"));
    EXPECT_NE(dos_run_command("PICMRG video.dvi"), 0);
    EXPECT_EQ(result(), "Reel REEL006.AVS is missing\n");
    EXPECT_EQ(dos_read_text("EDL004.AVI"), "earlier");
    // REEL999 needs no reel on the drive, so this run gets past the check for missing reels and
    // fails on the output path.
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F30 R30 X256 Y240   A \nQ:\\NOWHERE\\EDL004.AVI\nREEL004.OVL\n \n\n"
                               "0: REEL999, 30 @ 0\n"));
    EXPECT_NE(dos_run_command("PICMRG video.dvi"), 0);
    EXPECT_EQ(result(), "Cannot create Q:\\NOWHERE\\EDL004.AVI\n");
    // Esc before the first frame: nothing half-made takes the earlier movie's place.
    make_test_reel({.number = 6, .frames = 30, .sound = TestSound::None});
    ASSERT_TRUE(dos_write_text("video.dvi",
                               "F30 R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n \n\n"
                               "0: REEL006, 30 @ 0  \n"));
    // The key is posted before the tool starts and waits in the queue until the tool first looks
    // for Esc.
    ASSERT_TRUE(gfx_post_key(*key_from_name("Esc")));
    EXPECT_NE(dos_run_command("PICMRG video.dvi"), 0);
    EXPECT_EQ(result(), "Stopped by Esc\n");
    EXPECT_EQ(dos_read_text("EDL004.AVI"), "earlier");
    ASSERT_TRUE(dos_write_text("video.dvi", "F30 R30\n"));
    EXPECT_NE(dos_run_command("PICMRG video.dvi"), 0);
    EXPECT_EQ(result(), "Malformed picture script header\n");
}

}  // namespace
}  // namespace kestrel
