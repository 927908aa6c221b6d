// Finishing driven from the main menu: an EDL of captured reels traced back to its tapes and written as the
// list of an edit controller.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "media/avs_file.h"
#include "media/compression_table.h"
#include "platform/board/picture/codec.h"
#include "platform/board/sound/sound.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// Reel 5 was captured from tape 12 at 01:00:00:00; EDL 4 plays 90 frames of it from frame 30.
void make_traced_edl() {
    const EdlEvent captured = edl_cut_event(kVideoTrack, 12, 108000, 0, 300);
    ASSERT_TRUE(edl_db_write_all(edl_table_name(5), {&captured, 1}));
    ASSERT_TRUE(edl_desttape_set(5, kNonDropTape));
    const EdlEvent edited = edl_cut_event(kVideoTrack, 5, 30, 0, 90);
    ASSERT_TRUE(edl_db_write_all(edl_table_name(4), {&edited, 1}));
    ASSERT_TRUE(edl_desttape_set(4, kEditedTape));
}

TEST(FinishingJourney, OnLineDiskWritesATracedListToTheFloppy) {
    Journey journey;
    make_test_job();
    make_traced_edl();
    ASSERT_TRUE(journey.start("ks1"));
    ASSERT_TRUE(journey.run_file("finishing-online.txt"));

    const std::string list = read_host_file(journey.studio() / "floppy-a" / "lst004.edl");
    EXPECT_TRUE(list.starts_with("TITLE: KESTREL EDL 004\r\nFCM: NON-DROP FRAME\r\n")) << list;
    EXPECT_NE(list.find("\r\n001  012  V     C        01:00:01:00 01:00:04:00 01:00:00:00 01:00:03:00\r\n"),
              std::string::npos)
        << list;
    EXPECT_TRUE(journey.disks_are_clean());
}

// A list that cannot be written on a full disk says so, after the table kit's own word, and leaves no list
// behind.
TEST(FinishingJourney, AnOnLineListThatCannotBeWrittenIsReported) {
    Journey journey;
    make_test_job();
    make_traced_edl();
    ASSERT_TRUE(journey.start("ks1"));
    ASSERT_TRUE(journey.run(R"(
        key C
        see "Complete a Project"
        key O
        see "Create Online Disk"
        key E
        see "Select On-Line EDL"
        click "Okay"
        see "EDL 004"
    )"));
    dos_inject_fault(DiskFault::DiskFull);
    ASSERT_TRUE(journey.run(R"(
        key g
        see "Insert Floppy"
        key Enter
        see "Write error: Disk full"
        key Enter
        see "On-Line Fails"
        key Enter
        gone "On-Line Fails"
    )"));
    dos_inject_fault(DiskFault::None);
    for (const char* floppy : {"floppy-a", "floppy-b"}) {
        for (const auto& entry : std::filesystem::directory_iterator(journey.studio() / floppy))
            EXPECT_NE(entry.path().extension(), ".edl") << entry.path();
    }
    EXPECT_TRUE(journey.disks_are_clean());
}

// Two cuts of reel 5, out of order, on video and audio 1.
void make_cut_edl() {
    make_test_reel({.number = 5, .frames = 120, .sound = TestSound::Mono});
    std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 5, 60, 0, 45),
                                    edl_cut_event(kVideoTrack, 5, 0, 45, 45), edl_cut_event(1, 5, 60, 0, 45),
                                    edl_cut_event(1, 5, 0, 45, 45)};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(4), events));
    ASSERT_TRUE(edl_desttape_set(4, kEditedTape));
}

TEST(FinishingJourney, RtvAssembleExportsTheSoundAsAWav) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-wav.txt"));
    const CommandResult probe = run_host_command(
        {"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels,duration", "-of",
         "csv=p=0", (journey.studio() / "exports" / "job-edl004.wav").string()});
    // As the WAV form's choices start: mono, 8 bits, 22050 samples a second.
    EXPECT_EQ(probe.output, "pcm_u8,22050,1,3.000000\n");
}

// The settings as they start make pictures too; names that are no files are refused; and after a movie
// without sound the WAV form still makes the EDL's sound, as it is set there.
TEST(FinishingJourney, SpecifiedTypesMakeWhatTheirFormsSay) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-specify.txt"));
    const std::optional<AvsReader> avs = AvsReader::open("C:\\JOB\\EDL004.AVS", AvsKind::Video);
    ASSERT_TRUE(avs);
    EXPECT_EQ(avs->frame_count(), 90u);
    const std::string settings = dos_read_text("C:\\JOB\\ks1asm.cfg").value_or("");
    EXPECT_EQ(split_words(settings).size() > 6 ? split_words(settings)[6] : "", "1") << settings;
    EXPECT_TRUE(std::filesystem::is_empty(journey.studio() / "printer"));
    const CommandResult probe =
        run_host_command({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,channels", "-of",
                          "csv=p=0", (journey.studio() / "exports" / "job-edl004.wav").string()});
    EXPECT_EQ(probe.output, "pcm_u8,2\n");
    EXPECT_TRUE(journey.disks_are_clean());
}

// A captured reel's own list assembled for editing would become the reel it plays: it is refused at once.
TEST(FinishingJourney, AReelsOwnListIsNotAssembledOverTheReel) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 5, .frames = 60, .sound = TestSound::Mono});
    const std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 5, 0, 0, 60),
                                          edl_cut_event(1, 5, 0, 0, 60)};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(5), events));
    ASSERT_TRUE(edl_desttape_set(5, kNonDropTape));
    const std::optional<Bytes> reel = dos_read_file("C:\\JOB\\REEL005.AVS");
    ASSERT_TRUE(reel);
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run(R"(
        see "Main Menu"
        key C
        see "Complete a Project"
        key R
        see "Select EDL to Assemble"
        click "Okay"
        see "Destination Drive"
        click "Okay"
        see "Assemble for:"
        key A
        see "Cannot Assemble EDL 005"
        key Enter
        gone "Cannot Assemble EDL 005"
        see "Complete a Project"
    )"));
    EXPECT_EQ(dos_read_file("C:\\JOB\\REEL005.AVS"), reel);
    EXPECT_FALSE(dos_file_exists("C:\\JOB\\video.dvi"));
    EXPECT_FALSE(dos_file_exists("C:\\JOB\\audio.dvi"));
}

TEST(FinishingJourney, RtvAssembleExportsAnAviWithSoundIntoTheExports) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-export.txt"));

    const std::string movie = (journey.studio() / "exports" / "job-edl004.avi").string();
    const CommandResult probe =
        run_host_command({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                          "stream=codec_name,width,height,r_frame_rate,nb_read_frames,sample_rate,channels",
                          "-of", "csv=p=0", movie});
    // The movie preset: 160 x 120 at 15 frames a second, with 8-bit mono sound at 22050 samples a second.
    EXPECT_EQ(probe.output, "mjpeg,160,120,15/1,45\npcm_u8,22050,1,0/0,45\n");
    EXPECT_TRUE(journey.disks_are_clean());
}

std::string probe_streams(const std::filesystem::path& movie) {
    return run_host_command(
               {"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                "stream=codec_name,width,height,r_frame_rate,nb_read_frames,sample_rate,channels", "-of",
                "csv=p=0", movie.string()})
        .output;
}

TEST(FinishingJourney, TheAviFormMakesTheMovieAtTheSizeAndSoundAskedFor) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-movie.txt"));
    EXPECT_EQ(probe_streams(journey.studio() / "exports" / "job-edl004.avi"),
              "mjpeg,256,240,30/1,90\npcm_s16le,22050,2,0/0,90\n");
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(FinishingJourney, TheAvsFormExportsUltraQvAndKeepsItsSettings) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-avs.txt"));
    const std::optional<AvsReader> export_file = AvsReader::open("C:\\JOB\\EDL004.AVS", AvsKind::Video);
    ASSERT_TRUE(export_file);
    EXPECT_EQ(export_file->format().resolution_code, kResolutionUltraQv);
    EXPECT_EQ(export_file->frame_count(), 90u);
    // Each frame carries its sound, in mono as the preset has it, after the picture.
    std::optional<AvsReader> reader = AvsReader::open("C:\\JOB\\EDL004.AVS", AvsKind::Video);
    Bytes frame;
    ASSERT_TRUE(reader->read_frame(10, frame));
    const std::optional<CodedFrameHeader> picture = coded_frame_header(frame);
    ASSERT_TRUE(picture);
    EXPECT_EQ(frame.size() - picture->size(), 735u);
    const std::optional<std::string> ini = dos_read_text("C:\\JOB\\ks.ini");
    ASSERT_TRUE(ini);
    EXPECT_NE(ini->find("ExportRes= UltraQV\n"), std::string::npos) << *ini;
    EXPECT_NE(ini->find("ExportUQVLimit= 27000\n"), std::string::npos) << *ini;
    EXPECT_TRUE(journey.disks_are_clean());
}

// The loudest sample of either side of a recording of the speakers.
int loudest(const std::filesystem::path& wav) {
    const std::string bytes = read_host_file(wav);
    int most = 0;
    for (size_t at = bytes.find("data") + 8; at + 2 <= bytes.size(); at += 2) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                                 (static_cast<uint8_t>(bytes[at + 1]) << 8));
        most = std::max(most, std::abs(int{sample}));
    }
    return most;
}

TEST(FinishingJourney, APressOnAGreyedControlOfTheAvsFormBeeps) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-greyed.txt"));
    EXPECT_EQ(loudest(journey.studio() / "finishing-quiet.wav"), 0);
    EXPECT_GT(loudest(journey.studio() / "finishing-greyed.wav"), 1000);
}

// Without the capture panel's icon set the AVS form cannot show its pictures: it says so and does not open.
TEST(FinishingJourney, TheAvsFormNeedsTheCapturePanelsIcons) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(dos_remove(dos_support_path("kscaptc.icn")));
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run(R"(
        key C
        key R
        see "Select EDL to Assemble"
        click "Okay"
        see "Destination Drive"
        click "Okay"
        key E
        see "Select Export File Type"
        key H
        click "Advanced Options"
        see "Error: Icons not loaded."
        key Enter
        gone "Error: Icons not loaded."
        see "Complete a Project"
    )"));
    EXPECT_FALSE(journey.driver().find("AVS File Export Utility"));
}

TEST(FinishingJourney, AssemblyForEditingMakesAReelAndItsMonoSound) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-reel.txt"));
    EXPECT_TRUE(dos_file_exists("C:\\JOB\\REEL004.AVS"));
    EXPECT_TRUE(dos_file_exists("C:\\JOB\\AUDM004.AVS"));
    EXPECT_FALSE(dos_file_exists("C:\\JOB\\AUDL004.AVS"));
    EXPECT_TRUE(journey.disks_are_clean());
}

// F1 on a control of each assembly and export dialog opens that control's topic in the dialog's own help
// file, and the menu's help file is back once the dialogs are left.
TEST(FinishingJourney, HelpOnTheControlsOfEveryAssemblyDialog) {
    Journey journey;
    make_test_job();
    make_cut_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("finishing-help.txt"));
}

// The peaks of the clicks on both sides of the speakers' recording, after its header.
std::array<std::vector<int>, 2> played_peaks(const std::filesystem::path& wav) {
    const std::string bytes = read_host_file(wav);
    std::array<std::vector<int16_t>, 2> sides;
    for (size_t at = bytes.find("data") + 8; at + 4 <= bytes.size(); at += 4) {
        for (int side = 0; side < 2; ++side)
            sides[side].push_back(
                static_cast<int16_t>(static_cast<uint8_t>(bytes[at + 2 * side]) |
                                     (static_cast<uint8_t>(bytes[at + 2 * side + 1]) << 8)));
    }
    return {click_peaks(sides[0]), click_peaks(sides[1])};
}

std::vector<int> reel_peaks(const std::string& path) {
    std::optional<AvsReader> reader = AvsReader::open(path, AvsKind::Audio);
    EXPECT_TRUE(reader) << path;
    std::vector<int16_t> samples;
    Bytes block;
    for (uint32_t frame = 0; reader && frame < reader->frame_count(); ++frame) {
        EXPECT_TRUE(reader->read_frame(frame, block));
        for (const uint8_t code : block) samples.push_back(mu_law_decode(code));
    }
    return click_peaks(samples);
}

void expect_same_clicks(const std::vector<int>& played, const std::vector<int>& exported, int count,
                        int level, const char* side) {
    ASSERT_EQ(played.size(), static_cast<size_t>(count)) << side;
    ASSERT_EQ(exported.size(), played.size()) << side;
    for (size_t k = 0; k < played.size(); ++k) {
        EXPECT_NEAR(20 * std::log10(double(played[k]) / level), 0, 0.5) << side << " click " << k;
        EXPECT_NEAR(20 * std::log10(double(exported[k]) / played[k]), 0, 0.5) << side << " click " << k;
    }
}

// Without mixing each side of a stereo reel keeps to its own side, and every file sounds at its own level:
// reel 5's left side on track 1 at half its level, reel 6's right side on track 2 at full level.
TEST(FinishingJourney, AnAssemblyWithoutMixingSoundsAsItPlayedWithMixingOff) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 5, .frames = 60, .click_interval = 10, .sound_level = 50});
    make_test_reel({.number = 6, .frames = 60, .has_video = false, .click_interval = 15});
    const std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 5, 0, 0, 60),
                                          edl_cut_event(1, 5, 0, 0, 60), edl_cut_event(2, 6, 0, 0, 60)};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(4), events));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("finishing-unmixed.txt"));

    const std::array<std::vector<int>, 2> played = played_peaks(journey.studio() / "finishing-played.wav");
    expect_same_clicks(played[0], reel_peaks("C:\\JOB\\AUDL004.AVS"), 6, kClickLevel / 2, "left");
    expect_same_clicks(played[1], reel_peaks("C:\\JOB\\AUDR004.AVS"), 4, kClickLevel, "right");
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
