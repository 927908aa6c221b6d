// The capture program as a user works it.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "capture/capture_files.h"
#include "capture/logs.h"
#include "job/desttape.h"
#include "job/labels.h"
#include "job/scene_table.h"
#include "journeys/capture-journey.h"
#include "media/avs_file.h"
#include "media/compression_table.h"
#include "media/media_names.h"
#include "media/system_block.h"
#include "platform/board/audio_control.h"
#include "platform/board/picture/codec.h"
#include "platform/deck/tape_loader.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/graphics/screen.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/marked_tape.h"
#include "support/recorded_movie.h"
#include "support/scratch_folder.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

TEST(CaptureJourney, ACaptureFromTheBuiltInTapeLeavesPlayableFilesAndLogs) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run_file("capture-run.drive"));
    ASSERT_TRUE(journey.disks_are_clean());
    journey.restart();

    // The record file goes to the drive with the most room.
    std::optional<AvsReader> video = AvsReader::open("D:\\JOB\\REEL400.AVS", AvsKind::Video);
    ASSERT_TRUE(video);
    EXPECT_GE(video->frame_count(), 70u);
    EXPECT_LE(video->frame_count(), 90u);
    const std::optional<std::vector<std::string>> takes = dos_read_lines("C:\\JOB\\captlog.out");
    ASSERT_TRUE(takes);
    ASSERT_EQ(takes->size(), 2u);
    EXPECT_NE(takes->front().find("|Beach "), std::string::npos) << takes->front();
}

// A logged take puts the cursor into Description, so what is typed next describes the next take.
TEST(CaptureJourney, AfterATakeTheCursorIsInDescription) {
    Journey journey;
    ASSERT_TRUE(open_paused_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        key F2
        see "Recording"
        key Tab
        type Beach
        wait 20
        key Enter
        wait 4
        type Gulls
        wait 20
        key Esc
        see "Capture Control"
    )"));
    journey.restart();
    const std::optional<std::vector<std::string>> takes = dos_read_lines("C:\\JOB\\captlog.out");
    ASSERT_TRUE(takes);
    ASSERT_EQ(takes->size(), 2u) << testing::PrintToString(*takes);
    EXPECT_NE(takes->at(0).find("|Beach  |1    |  "), std::string::npos) << takes->at(0);
    EXPECT_NE(takes->at(1).find("|Beach  |2    |Gulls "), std::string::npos) << takes->at(1);
}

// A run paused by F3 logs its take there, the frame in hand included; ending it then adds no take of no
// length after it. Both the real-time run and the raw run of High resolution.
TEST(CaptureJourney, EndingAPausedRunLogsNoEmptyTake) {
    struct Run {
        std::string_view name;
        std::string_view begin;  // from the panel to a paused run
    };
    const Run runs[] = {
        {"real time", "deck play\nkey b\nsee \"Paused\"\n"},
        {"raw", R"(
            key G
            see "Video Compression Parameters"
            key H
            see "A second compression pass will occur after capture"
            key Enter
            gone "A second compression pass"
            key S
            gone "Video Compression Parameters"
            deck play
            key b
            see "High Resolution Capture Times"
            key C
            see "Paused"
        )"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        Journey journey;
        make_test_job();
        ASSERT_TRUE(journey.start("kinload 1 ks5"));
        ASSERT_TRUE(journey.run("see \"Capture Control\"\n" + std::string(run.begin)));
        ASSERT_TRUE(journey.run(R"(
            key F2
            see "Recording"
            type Gulls
            wait 40
            key Enter
            wait 40
            key F3
            see "Paused"
            wait 10
            key Esc
            see "Capture Control"
            gone "Second Pass Video Compression"
        )"));
        journey.restart();
        const std::optional<std::vector<std::string>> takes = dos_read_lines("C:\\JOB\\captlog.out");
        ASSERT_TRUE(takes);
        ASSERT_EQ(takes->size(), 2u) << testing::PrintToString(*takes);
        // The second take ends where the file does.
        std::optional<AvsReader> video = AvsReader::open("D:\\JOB\\REEL400.AVS", AvsKind::Video);
        ASSERT_TRUE(video);
        EXPECT_EQ(std::stoul(takes->back().substr(14, 9)), video->frame_count()) << takes->back();
    }
}

TEST(CaptureJourney, AHighResolutionCaptureIsCompressedAfterwards) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run_file("capture-high.drive"));
    ASSERT_TRUE(journey.disks_are_clean());
    journey.restart();
    std::optional<AvsReader> video = AvsReader::open("D:\\JOB\\REEL400.AVS", AvsKind::Video);
    ASSERT_TRUE(video);
    EXPECT_GE(video->frame_count(), 55u);
    EXPECT_LE(video->frame_count(), 65u);
    EXPECT_EQ(video->format().resolution_code, kResolutionRtv20);
}

// Esc during the second pass asks whether to stop: another key goes on, a second Esc stops it soon after,
// and the frames compressed until then make the file.
TEST(CaptureJourney, EscTwiceStopsTheSecondPass) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "Esc Esc" : "Esc x");
        Journey journey;
        make_test_job();
        ASSERT_TRUE(journey.start("kinload 1 ks5"));
        // The high resolution capture up to the Esc that ends its run.
        std::string script = read_host_file("tests/journeys/capture-high.drive");
        script = script.substr(0, script.find("see \"Capture Control\"\ngone"));
        ASSERT_TRUE(journey.run(script));
        ASSERT_TRUE(journey.run(std::string(R"script(
            see "Second Pass Video Compression"
            key Esc
            see "Stop Processing? (ESC to confirm)"
        )script") + (stop ? "key Esc\n" : "type x\n") +
                                R"(
            gone "Stop Processing?"
            see "Capture Control"
            gone "Second Pass Video Compression"
        )"));
        journey.restart();
        std::optional<AvsReader> video = AvsReader::open("D:\\JOB\\REEL400.AVS", AvsKind::Video);
        ASSERT_TRUE(video);
        if (stop) {
            EXPECT_LT(video->frame_count(), 30u);
        } else {
            EXPECT_GE(video->frame_count(), 55u);
        }
    }
}

// The built-in tape's break splits the capture into two runs of code, each logged against the tape.
TEST(CaptureJourney, TimeCodeRunsAreLoggedAgainstTheTape) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run_file("capture-time-code.drive"));
    ASSERT_TRUE(journey.disks_are_clean());
    journey.restart();
    const std::optional<std::vector<std::string>> runs = dos_read_lines("C:\\JOB\\capttc.out");
    ASSERT_TRUE(runs);
    std::vector<std::string> coded;
    for (const std::string& line : *runs) {
        if (line.starts_with("400 007 ")) coded.push_back(line);
    }
    ASSERT_EQ(coded.size(), 2u) << testing::PrintToString(*runs);
    EXPECT_TRUE(coded[0].ends_with(" 0 3")) << coded[0];
}

TEST(CaptureJourney, APresetIsSavedAndListed) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run_file("capture-presets.drive"));
    journey.restart();
    EXPECT_EQ(dos_read_text("C:\\JOB\\MY1.DZC"), "32 32 32 32 51 32 40 16 16\n");
}

// Dragging one slider changes that control alone: the others keep their values, not ones made again from
// their rounded percentages.
TEST(CaptureJourney, ASliderChangesOnlyItsOwnControl) {
    Journey journey;
    ASSERT_TRUE(open_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        key Z
        see "Digitizer Controls"
        key D
        move 397 209
        press
        move 360 209
        move 300 209
        release
        move 320 400
        key N
        type drag
        key Enter
        key S
        key Esc
        gone "Digitizer Controls"
    )"));
    journey.restart();
    const std::optional<std::string> saved = dos_read_text("C:\\JOB\\DRAG.DZC");
    ASSERT_TRUE(saved);
    const std::vector<std::string_view> values = split_words(*saved);
    ASSERT_EQ(values.size(), 9u) << *saved;
    // Contrast 51, tint 32 and colour 16 as they were; brightness where its thumb now stands.
    EXPECT_EQ(values[4], "51");
    EXPECT_EQ(values[5], "32");
    EXPECT_EQ(values[7], "16");
    EXPECT_LT(leading_int(values[6]), 40);
    EXPECT_GT(leading_int(values[6]), 10);
}

// A save that the disk refuses is told, and the preset of that name stays as it was.
TEST(CaptureJourney, APresetThatCannotBeSavedIsToldAndTheOldOneKept) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(dos_write_text("MY1.DZC", "1 2 3 4 5 6 7 8 9\n"));
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run(R"(
        see "Capture Control"
        key Z
        see "Digitizer Controls"
        key N
        type my1
        key Enter
    )"));
    dos_inject_fault(DiskFault::DiskFull);
    ASSERT_TRUE(journey.run(R"(
        key S
        see "Preset Exists.  Overwrite?"
        key Y
        see "Settings could not be saved as"
        shot capture-preset-refused.png
        key Enter
        gone "Settings could not be saved as"
        see "Digitizer Controls"
    )"));
    dos_inject_fault(DiskFault::None);
    journey.restart();
    EXPECT_EQ(dos_read_text("C:\\JOB\\MY1.DZC"), "1 2 3 4 5 6 7 8 9\n");
}

// A file's bytes in sectors, as DOS reads them.
std::vector<Bytes> file_sectors(std::string_view path) {
    constexpr std::size_t kSector = 512;
    const Bytes bytes = dos_read_file(path).value_or(Bytes{});
    std::vector<Bytes> sectors;
    for (std::size_t at = 0; at < bytes.size(); at += kSector)
        sectors.emplace_back(
            bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + kSector, bytes.size())));
    return sectors;
}

// A capture truncated on an optical disk clears, before it records, what the file held from the truncation
// point on: the sectors before it are as they were and all after it read as erased.
TEST(CaptureJourney, ACaptureOverUsedOpticalSpaceClearsItFirst) {
    StudioSettings settings;
    settings.drives[4] = {DriveMedium::Optical, DiskController::Scsi, 40};
    Journey journey(settings);
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run_file("capture-optical.drive"));
    constexpr std::string_view kVideo = "E:\\DEMO\\REEL400.AVS";
    const std::vector<Bytes> before = file_sectors(kVideo);
    ASSERT_GT(before.size(), kMostErasedSectors + 100);

    ASSERT_TRUE(journey.run_file("capture-optical-truncate.drive"));
    const std::vector<Bytes> cleared = file_sectors(kVideo);
    ASSERT_EQ(cleared.size(), before.size());
    const auto erased = [](const Bytes& sector) {
        return std::ranges::all_of(sector, [](std::uint8_t b) { return b == 0; });
    };
    // The header, whose template may hold a sector of zeros, and then the frames before the point.
    constexpr std::size_t kHeaderSectors = kAvsTemplateSize / 512;
    for (std::size_t s = 0; s < kHeaderSectors; ++s) EXPECT_EQ(cleared[s], before[s]) << "sector " << s;
    std::size_t kept = kHeaderSectors;
    while (kept < before.size() && cleared[kept] == before[kept] && !erased(before[kept])) ++kept;
    EXPECT_GT(kept, kHeaderSectors);
    EXPECT_GT(before.size() - kept, std::size_t{kMostErasedSectors});
    for (std::size_t s = kept; s < cleared.size(); ++s)
        ASSERT_TRUE(erased(cleared[s])) << "sector " << s << " of " << cleared.size();

    ASSERT_TRUE(journey.run(R"(
        key F2
        see "Recording"
        wait 40
        key Esc
        see "Capture Control"
    )"));
    ASSERT_TRUE(journey.disks_are_clean());
    journey.restart();
    std::optional<AvsReader> video = AvsReader::open(kVideo, AvsKind::Video);
    ASSERT_TRUE(video);
    EXPECT_GE(video->frame_count(), 10u + 18u);  // the frames before the truncation point, and the new ones
    EXPECT_LE(video->frame_count(), 10u + 24u);
    Bytes data;
    for (std::uint32_t f = 0; f < video->frame_count(); ++f) EXPECT_TRUE(video->read_frame(f, data)) << f;
}

TEST(CaptureJourney, TheDrivesPanelSetsTheStreamsDrives) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run_file("capture-drives.drive"));
    ASSERT_TRUE(
        journey.run("deck play\nkey b\nsee \"Paused\"\nkey F2\nwait 20\nkey Esc\nsee \"Capture Control\"\n"));
    journey.restart();
    EXPECT_TRUE(dos_file_exists("C:\\JOB\\REEL400.AVS"));
    EXPECT_TRUE(dos_file_exists("D:\\JOB\\AUDM400.AVS"));  // the drive with the most room
}

// On one screen the panel offers no code-break logging; a run shows the live input under a title line
// that tells its state, Enter alone logs a take, and the panel comes back afterwards.
TEST(CaptureJourney, OnOneScreenTheTitleLineTellsTheState) {
    Journey journey({.monitors = 1});
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run(R"(
        see "DVI Input"
        gone "Auto-Log Code Breaks"
        deck play
        key b
        see "Status: ** Paused **"
        key F2
        see "Status:   Recording"
        gone "Capture Status"
        gone "Log Input Form"
        gone "Capture Video"
        wait 20
        type Beach
        key Enter
        wait 20
        key Esc
        see "DVI Input"
        see "Capture Video"
    )"));
    ASSERT_TRUE(journey.disks_are_clean());
    journey.restart();
    // Enter logs a take, and what was typed is not in it.
    const std::optional<std::vector<std::string>> takes = dos_read_lines("C:\\JOB\\captlog.out");
    ASSERT_TRUE(takes);
    ASSERT_EQ(takes->size(), 2u) << testing::PrintToString(*takes);
    EXPECT_EQ(takes->front().find("Beach"), std::string::npos) << takes->front();
}

// On one screen the jog shows the record file's picture through the key colour, and the panel comes back.
TEST(CaptureJourney, OnOneScreenTheJogShowsThePicture) {
    Journey journey({.monitors = 1});
    make_test_job();
    make_test_reel({.number = 400, .frames = 60});
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    const auto key_colour_at = [](int x, int y) {
        return gfx_screen_pixels()[y * kScreenWidth + x] == kVideoKeyColour;
    };
    ASSERT_TRUE(journey.run(R"(
        see "DVI Input"
        key F
        see "Select AVS File"
        click "400"
        click "Okay"
        gone "Select AVS File"
        key J
        wait 20
    )"));
    EXPECT_TRUE(key_colour_at(400, 300));
    ASSERT_TRUE(journey.run("key Esc\nwait 10\nsee \"DVI Input\"\n"));
    EXPECT_FALSE(key_colour_at(400, 300));
}

// The pictures that a file holds, decoded in order as a player that starts at its first frame sees them.
std::vector<std::optional<FrameMark>> stored_marks(std::string_view path) {
    std::vector<std::optional<FrameMark>> marks;
    std::optional<AvsReader> video = AvsReader::open(path, AvsKind::Video);
    if (!video) return marks;
    Picture picture;
    Bytes data;
    for (std::uint32_t f = 0; f < video->frame_count(); ++f) {
        const bool decoded = video->read_frame(f, data) && decode_picture(data, picture.planes());
        marks.push_back(decoded ? read_frame_mark(picture.planes().y) : std::nullopt);
    }
    return marks;
}

// With a key frame only every fifth frame, a capture paused and recording again, then jogged one frame at a
// time over the pause, from the start forwards or from the end backwards, shows each stored picture in turn.
void expect_the_jog_steps_through_every_picture(bool backwards) {
    Journey journey({.key_frame_interval = 5});
    make_test_job();
    const ScratchFolder folder;
    const std::string tape = (folder.path() / "tape.mov").string();
    write_marked_tape(tape, {.reel = 3, .frames = 300});
    ASSERT_TRUE(deck_load_tapes(std::span(&tape, 1)).loaded);
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    // 37 frames, a pause, and 25 more.
    ASSERT_TRUE(journey.run(R"(
        see "Capture Control"
        deck play
        key b
        see "Paused"
        wait 10
        key F2
        see "Recording"
        wait 74
        key F3
        see "Paused"
        wait 20
        key F2
        see "Recording"
        wait 50
        key Esc
        see "Capture Control"
        key j
        wait 10
    )"));
    // The jog starts at the last frame; Home takes it to the first.
    ASSERT_TRUE(journey.run(backwards ? "record capture-jog\n" : "key Home\nwait 4\nrecord capture-jog\n"));
    constexpr int kSteps = 45;
    const std::string step = backwards ? "key Left\nwait 4\n" : "key Right\nwait 4\n";
    for (int taken = 0; taken < kSteps; ++taken) ASSERT_TRUE(journey.run(step));
    ASSERT_TRUE(journey.run("record off\nkey Esc\nsee \"Capture Control\"\n"));
    journey.driver().stop();

    const std::vector<std::optional<FrameMark>> stored = stored_marks("D:\\JOB\\REEL400.AVS");
    ASSERT_GT(stored.size(), std::size_t{kSteps} + 10);
    std::vector<FrameMark> expected;
    for (std::size_t taken = 0; taken <= kSteps; ++taken) {
        const std::size_t frame = backwards ? stored.size() - 1 - taken : taken;
        ASSERT_TRUE(stored[frame]) << "stored frame " << frame;
        expected.push_back(*stored[frame]);
    }
    // The pause between the two stretches of the tape lies within the steps.
    ASSERT_GT(std::abs(expected.front().frame - expected.back().frame), kSteps + 5);
    std::vector<FrameMark> shown;
    for_each_recorded_frame(journey.studio() / "capture-jog.y4m", [&](ConstPlane luma) {
        const std::optional<FrameMark> mark = read_frame_mark(luma);
        EXPECT_TRUE(mark) << "after picture " << shown.size();
        if (mark && (shown.empty() || shown.back() != *mark)) shown.push_back(*mark);
        return true;
    });
    EXPECT_EQ(shown, expected);
}

TEST(CaptureJourney, AtKeyFrameIntervalFiveTheJogStepsForwardThroughEveryPicture) {
    expect_the_jog_steps_through_every_picture(false);
}

// Stepping back needs the player to decode a delta frame from its key frame when the picture shown is not the
// one that the frame builds on.
TEST(CaptureJourney, AtKeyFrameIntervalFiveTheJogStepsBackThroughEveryPicture) {
    expect_the_jog_steps_through_every_picture(true);
}

// Picking a stereo file to append to turns stereo on, and the input gains become the stereo ones at once.
TEST(CaptureJourney, AnExistingStereoFileTakesTheStereoGains) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 401, .frames = 30, .sound = TestSound::Stereo});
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run(R"(
        see "Capture Control"
        key F
        see "Select AVS File"
        click "401"
        click "Okay"
        gone "Select AVS File"
        wait 5
    )"));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(board_audio_parameters().gains[i], system_block().stereo_gains[i]) << "gain " << i;
}

TEST(CaptureJourney, LeavingBringsTheLogsIntoTheJob) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run_file("capture-and-leave.drive"));
    journey.driver().stop();
    ASSERT_TRUE(dos_change_dir("C:\\JOB"));
    EXPECT_FALSE(dos_file_exists("captlog.out"));
    EXPECT_TRUE(dos_file_exists("REEL400.DBF"));
    EXPECT_NE(menu_desttape_flag(400), kEditedTape);  // the reel, whose EDL now leads to tape 7
    log_load_reel_labels();
    EXPECT_EQ(log_reel_label(400), "Harbour");
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes);
    const std::optional<SceneRecord> take = log_take_starting_by(*scenes, 400, 0);
    ASSERT_TRUE(take);
    EXPECT_EQ(take->description, "Boats");
    scenes->close();
    EXPECT_TRUE(journey.disks_are_clean());
}

// A press on the input level gauge sets the level by the pixel: 512 over the gauge's width.
TEST(CaptureJourney, TheInputLevelFollowsThePressOnTheGauge) {
    Journey journey;
    ASSERT_TRUE(open_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        click 41 285
        wait 2
        key Esc
        see "Are you sure?"
        key Y
        see "Prepare to Edit"
    )"));
    journey.driver().stop();
    const std::optional<std::string> saved = dos_read_text("C:\\JOB\\kscapt.cfg");
    ASSERT_TRUE(saved);
    const std::vector<std::string_view> words = split_words(*saved);
    ASSERT_EQ(words.size(), 13u) << *saved;
    EXPECT_EQ(words[7], "1") << *saved;  // the first pixel of 321
}

// Started again with an argument, as after a compaction, capture begins at once with its saved settings.
TEST(CaptureJourney, AnArgumentBeginsTheRunAtOnce) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(dos_write_text("kscapt.cfg", "0 0 0 1 1 1 0 256 450 0 C C C\n"));
    ASSERT_TRUE(journey.start("kinload 1 ks5 1"));
    ASSERT_TRUE(journey.run(R"(
        deck play
        see "Paused"
        key F2
        see "Recording"
        wait 40
        key Esc
        gone "Capture Status"
    )"));
    journey.restart();
    EXPECT_TRUE(dos_file_exists("C:\\JOB\\REEL450.AVS"));
}

// The loudest sample of a recording of the speakers.
int loudest(const std::filesystem::path& sound) {
    int most = 0;
    for (const std::int16_t sample : movie_first_channel(sound)) most = std::max(most, std::abs(int{sample}));
    return most;
}

// A field that does not apply to the chosen compression beeps when it is chosen, and takes no keys.
TEST(CaptureJourney, AFieldThatDoesNotApplyBeeps) {
    Journey journey;
    ASSERT_TRUE(open_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        key G
        see "Video Compression Parameters"
        key U
        see "A second compression pass will occur after capture"
        key Enter
        gone "A second compression pass"
        wait 5
        record capture-quiet
        wait 10
        record off
        record capture-refused
        click 508 179
        wait 10
        record off
        type 7
        key Enter
        key H
        see "A second compression pass will occur after capture"
        key Enter
        gone "A second compression pass"
        record capture-refused-limit
        click 515 301
        wait 10
        record off
        key S
        gone "Video Compression Parameters"
    )"));
    EXPECT_EQ(loudest(journey.studio() / "capture-quiet.wav"), 0);
    EXPECT_GT(loudest(journey.studio() / "capture-refused.wav"), 1000);
    EXPECT_GT(loudest(journey.studio() / "capture-refused-limit.wav"), 1000);
    journey.restart();
    // The 7 went nowhere: the reference frames are as they were.
    const std::optional<std::string> ini = dos_read_text("C:\\JOB\\ks.ini");
    ASSERT_TRUE(ini);
    EXPECT_NE(ini->find("CaptureRes= High\nCaptureStills= 1\n"), std::string::npos) << *ini;
}

// F1 opens the help of the control under the pointer, and each dialog has a book of its own.
TEST(CaptureJourney, HelpFollowsThePointerAndTheDialog) {
    Journey journey;
    ASSERT_TRUE(open_capture(journey));
    ASSERT_TRUE(journey.run(R"(
        move 196 220
        key F1
        see "TAPE #"
        key Esc
        gone "TAPE #"
        key G
        see "Video Compression Parameters"
        move 96 230
        key F1
        see "VIDEO COMPRESSION PARAMETERS"
        key Esc
        gone "VIDEO COMPRESSION PARAMETERS"
        key C
        gone "Video Compression Parameters"
    )"));
    // And while a field is being typed into: the help of that field, and the typing goes on after it.
    ASSERT_TRUE(journey.run(R"(
        key T
        type 0
        key F1
        see "TAPE #"
        key Esc
        gone "TAPE #"
        type 07
        key Enter
        see "007"
        key G
        see "Video Compression Parameters"
        click 508 179
        type 3
        key F1
        see "VIDEO COMPRESSION PARAMETERS"
        key Esc
        gone "VIDEO COMPRESSION PARAMETERS"
        key Enter
        key C
        gone "Video Compression Parameters"
    )"));
}

// Saving a dialog's settings rewrites the job's ks.ini, keeping the old one beside it.
TEST(CaptureJourney, SavedSettingsReachKsIni) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(
        dos_write_text("ks.ini", "; settings\nCaptureRes= Medium\nCaptureStills= 1\nCaptureSource= 0\n"));
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run(R"(
        see "Capture Control"
        key G
        see "Video Compression Parameters"
        key L
        key S
        gone "Video Compression Parameters"
        key M
        see "Miscellaneous Configuration"
        key Y
        key 2
        key S
        gone "Miscellaneous Configuration"
    )"));
    journey.restart();
    // Each source chosen turns the one before it off: the last one chosen is saved.
    EXPECT_EQ(dos_read_text("C:\\JOB\\ks.ini"),
              "; settings\nCaptureRes= Low\nCaptureStills= 1\nCaptureSource= 1\n");
    EXPECT_EQ(dos_read_text("C:\\JOB\\ks.bak"),
              "; settings\nCaptureRes= Low\nCaptureStills= 1\nCaptureSource= 0\n");
}

}  // namespace
}  // namespace kestrel
