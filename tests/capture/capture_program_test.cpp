// The capture program's choices before and after a run, without its screen.
#include <gtest/gtest.h>

#include "capture/capture_files.h"
#include "capture/capture_program.h"
#include "capture/capture_rig.h"
#include "job/desttape.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// The program state is one shared object behind cap_program(), so the constructor assigns a fresh
// CaptureProgram through the reference; otherwise settings would leak from one test into the next.
// Members are built before the constructor's body runs, so the workstation already exists when the
// job is made.
class CaptureProgramTest : public testing::Test {
protected:
    CaptureProgramTest() {
        make_test_job();
        program_ = CaptureProgram{};
    }

    TestWorkstation workstation_{SupportFiles::Installed};
    CaptureProgram& program_ = cap_program();
};

TEST_F(CaptureProgramTest, ANewRecordFileAvoidsFilesAndEdls) {
    make_test_reel({.number = 400, .frames = 10});
    ASSERT_TRUE(dos_write_text("REEL401.DBF", "x"));
    ASSERT_TRUE(edl_desttape_set(7, 'D'));
    ASSERT_TRUE(edl_desttape_set(8, 'S'));
    // The scan fills the EDL and tape tables from the job, so it has to come after the files and
    // tapes are set up and before a number is chosen.
    cap_scan_job(program_);
    EXPECT_TRUE(program_.edls[401]);
    EXPECT_TRUE(program_.drop_tapes[7]);
    EXPECT_TRUE(program_.non_drop_tapes[8]);
    cap_count_free_space(program_);
    cap_choose_record_file(program_);
    // 400 is taken by the reel and 401 by the EDL's REEL401.DBF, so the choice lands on 402.
    EXPECT_EQ(program_.settings.record_file, 402);
}

TEST_F(CaptureProgramTest, AnExistingFileFixesItsStreamsAndAppends) {
    make_test_reel({.number = 12, .frames = 25, .sound = TestSound::Mono});
    program_.settings.record_file = 12;
    // Set against the file on purpose: its sound is mono, so validation has to switch stereo off
    // again.
    program_.settings.stereo = true;
    EXPECT_TRUE(cap_validate_record_file(program_).empty());
    EXPECT_TRUE(program_.appending);
    EXPECT_TRUE(program_.settings.video && program_.settings.audio);
    EXPECT_FALSE(program_.settings.stereo);
    // The 25 stored frames are numbered 0 to 24, so an append starts at 25, and the truncation
    // point begins at that same end.
    EXPECT_EQ(program_.settings.record_from, 25);
    EXPECT_EQ(program_.truncation_point, 25);
}

TEST_F(CaptureProgramTest, TheNameComesFromTheCaptureNameTable) {
    // The table has no line breaks: the name of record file n starts at byte 30 * n, which is 360
    // for file 12.
    std::string table(30 * kRecordFiles, ' ');
    table.replace(30 * 12, 9, "Beach day");
    ASSERT_TRUE(dos_write_text("captname.in", table));
    cap_load_capture_names(program_);
    program_.settings.record_file = 12;
    cap_validate_record_file(program_);
    // The name keeps its trailing blanks, so a comparison with the bare text would fail.
    EXPECT_EQ(program_.name, "Beach day           ");
}

TEST_F(CaptureProgramTest, ANumberOfAnEdlIsRefused) {
    ASSERT_TRUE(dos_write_text("REEL020.DBF", "x"));
    cap_scan_job(program_);
    program_.settings.record_file = 20;
    const std::vector<CaptureMessage> messages = cap_validate_record_file(program_);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Invalid File Number");
    // Refusing is not only a message: validation also replaces the number, so the program is not
    // left pointing at the EDL.
    EXPECT_NE(program_.settings.record_file, 20);
    program_.settings.record_file = kBlackFileNumber;
    EXPECT_EQ(cap_validate_record_file(program_).at(0).title, "File 999 is Kestrel Black");
}

TEST_F(CaptureProgramTest, TimeCodeNeedsASourceTape) {
    program_.settings.time_code = true;
    program_.settings.record_file = 30;
    // The source tape is still at its default, and time code cannot go without one. Begin answers
    // with this one message; the empty hooks could not supply a key to end a run.
    const std::vector<CaptureMessage> messages = cap_begin(program_, {});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Invalid Source Tape Number");
}

TEST_F(CaptureProgramTest, APreparationFaultIsToldWithItsText) {
    program_.settings.record_file = 31;
    program_.settings.drives = {'Q', 'Q', 'Q'};
    const std::vector<CaptureMessage> messages = cap_begin(program_, {});
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].title, "Capture Initialization Error");
    // The text starts with its four-character key and a blank, which tells this fault from others
    // under the same title.
    EXPECT_TRUE(messages[0].text.starts_with("0280 ")) << messages[0].text;
}

TEST_F(CaptureProgramTest, SettingsSurviveInKscaptCfg) {
    CaptureSettings settings;
    settings.source_tape = 7;
    settings.time_code = true;
    settings.stereo = true;
    settings.input_level = 300;
    settings.record_file = 15;
    settings.record_from = 1234;
    settings.drives = {'D', 'C', 'C'};
    ASSERT_TRUE(cap_settings_write(settings));
    // The words are the source tape, six flags, input level, record file, first frame and three
    // drives. The single 0 among the flags is auto_log_breaks; the flags not set above are on by
    // default.
    EXPECT_EQ(dos_read_text(kCaptureSettingsFile), "7 1 0 1 1 1 1 300 15 1234 D C C\n");
    CaptureSettings read;
    ASSERT_TRUE(cap_settings_read(read));
    EXPECT_EQ(read.record_from, 1234);
    EXPECT_EQ(read.drives, settings.drives);
    EXPECT_TRUE(read.stereo && read.time_code && !read.auto_log_breaks);
    ASSERT_TRUE(dos_write_text(kCaptureSettingsFile, "7 1 0\n"));
    // Three words instead of thirteen make the read fail.
    EXPECT_FALSE(cap_settings_read(read));
}

// What a read makes of a stored line, as it is written back; a short line leaves the settings alone.
TEST_F(CaptureProgramTest, KscaptCfgReadsItsWordsAndWritesThemBack) {
    struct Case {
        std::string stored;
        std::string written;
    };
    // Numbers are held to their range: tape 1000 becomes 999, level 600 becomes 512 and negatives
    // become 0. A flag other than 0 counts as 1, "12x" reads as 12 and a word without digits as 0.
    // Drive letters are raised to capitals, and a word that is no usable drive keeps the earlier
    // one, so "d a 9" over E E F gives D E F. Words after the thirteenth and further lines are
    // ignored; the line of twelve words changes nothing.
    const std::vector<Case> cases = {
        {"1000 2 0 -1 0 0 3 600 -4 -9 d a 9\n", "999 1 0 1 0 0 1 512 0 0 D E F\n"},
        {"12x 1 1 0 1 1 0 -3 1000 77 Z c q rest\nsecond line\n", "12 1 1 0 1 1 0 0 999 77 Z C Q\n"},
        {"x y z 1 1 1 1 1 1 1 C C C\n", "0 0 0 1 1 1 1 1 1 1 C C C\n"},
        {"1 1 1 1 1 1 1 1 1 1 C C\n", "5 0 0 0 0 0 0 0 0 0 E E F\n"},
        {"", "5 0 0 0 0 0 0 0 0 0 E E F\n"},
    };
    for (const Case& c : cases) {
        // These values differ from the defaults, so a refused line shows up as the old settings
        // and not as a reset.
        CaptureSettings settings{.source_tape = 5,
                                 .auto_log_pause = false,
                                 .video = false,
                                 .audio = false,
                                 .input_level = 0,
                                 .drives = {'E', 'E', 'F'}};
        ASSERT_TRUE(dos_write_text(kCaptureSettingsFile, c.stored));
        // The result is not checked, because the short and the empty line are meant to fail; the
        // write that follows shows what was left.
        cap_settings_read(settings);
        ASSERT_TRUE(cap_settings_write(settings));
        EXPECT_EQ(dos_read_text(kCaptureSettingsFile), c.written) << c.stored;
    }
}

// Only an append to an optical drive has used space to clear, and only the enabled streams count.
TEST_F(CaptureProgramTest, AnAppendToAnOpticalDriveSaysItClearsItsSpace) {
    // One bit for each drive letter, A being bit 0, so E is bit 4.
    system_block().optical_drives = 1u << ('E' - 'A');
    const std::string plain = "Shutting Down Mouse,\nGetting Ready...";
    const std::string clearing = "Clearing Previously Used Optical Space,\n" + plain;
    struct Case {
        bool appending;
        bool stereo;
        std::array<char, 3> drives;
        std::string text;
    };
    // The third drive serves only stereo: with C C E and stereo off, the optical E is not used and
    // the plain text is expected.
    const std::vector<Case> cases = {{true, false, {'E', 'E', 'E'}, clearing},
                                     {false, false, {'E', 'E', 'E'}, plain},
                                     {true, false, {'C', 'C', 'E'}, plain},
                                     {true, true, {'C', 'E', 'E'}, clearing}};
    for (const Case& each : cases) {
        program_.appending = each.appending;
        program_.settings.stereo = each.stereo;
        program_.settings.drives = each.drives;
        EXPECT_EQ(cap_preparing_text(program_), each.text) << each.drives[2] << each.stereo;
    }
}

// Begin truncates at the point that the two answers confirmed, whatever a jog after them chose.
TEST(CaptureTruncation, BeginTruncatesWhereTheTruncationWasConfirmed) {
    CaptureRig rig;
    rig.load_tape({{.reel = 4, .frames = 150}});
    // Record at loop frame 2 and End at 33 leave 30 frames, one fewer than the difference between
    // the presses.
    rig.capture({.record_file = 9}, {{2, RunKey::Record}, {33, RunKey::End}});
    CaptureProgram& program = cap_program();
    program = CaptureProgram{};
    program.settings.record_file = 9;
    program.settings.audio = false;
    cap_validate_record_file(program);
    ASSERT_EQ(program.settings.record_from, 30);
    // As the panel does: a jog to frame 12, the two Yes answers, then a jog on to frame 20.
    program.truncation_point = 12;
    // The confirmed frame is copied into record_from before truncation_point moves on, so the
    // later jog to 20 cannot alter it.
    program.settings.record_from = program.truncation_point;
    program.truncation_pending = true;
    program.truncation_point = 20;
    int loop_frame = 0;
    RunHooks hooks;
    hooks.key = [&] {
        const int now = loop_frame++;
        return now == 2 ? RunKey::Record : now == 13 ? RunKey::End : RunKey::None;
    };
    cap_audio_capture_start(kUnityInputLevel, false);
    deck_play();
    cap_begin(program, hooks);
    EXPECT_FALSE(program.truncation_pending);
    // 12 frames are kept and 10 added, from Record at 2 and End at 13. Truncating at the later jog
    // would give 30.
    EXPECT_EQ(rtv_file_entry(9).frame_count, 12u + 10u);
}

// Drives that a capture cannot use are refused before anything is captured, each with its own text.
TEST(CapturePreparation, DrivesThatCannotServeTheCaptureAreRefused) {
    struct Case {
        std::string_view name;
        DiskController controller;
        int sector_size;
        bool high;
        std::array<char, kStreamCount> drives;
        std::string_view key;  // of the text in KSCAPT.ERR
    };
    const Case cases[] = {
        {"high resolution on the AT disk", DiskController::At, 512, true, {'D', 'C', 'C'}, "0270 "},
        {"streams on two kinds of controller", DiskController::Abios, 512, false, {'C', 'D', 'D'}, "0230 "},
        {"high resolution on 1024-byte sectors", DiskController::Scsi, 1024, true, {'D', 'C', 'C'}, "03B0 "},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        StudioSettings settings;
        // Index 3 is drive D. It has to be described before the rig is built, since the rig's
        // workstation starts from these settings.
        settings.drives[3] = {DriveMedium::Hard, each.controller, 200, each.sector_size};
        CaptureRig rig(settings);
        if (each.high) {
            CompressionSettings compression = cap_compression_settings();
            compression.set_resolution(Resolution::High, kResolutionRtv20);
            cap_compression_save(compression);
        }
        CaptureProgram& program = cap_program();
        program = CaptureProgram{};
        program.settings.record_file = 40;
        program.settings.drives = each.drives;
        RunHooks hooks;
        // End on each call, so that a run which is wrongly let through stops at once instead of
        // hanging the test.
        hooks.key = [] { return RunKey::End; };
        hooks.capture_times = [](std::int64_t, std::int64_t, std::int64_t) { return 0; };
        const std::vector<CaptureMessage> messages = cap_begin(program, hooks);
        // A refusal must leave no trace: file 40 may not appear in the catalog.
        EXPECT_EQ(rtv_file_entry(40).status, FileStatus::Absent);
        // messages[0] on an empty vector would be undefined, and an ASSERT would leave the test;
        // this records the failure and goes on to the next case.
        if (messages.empty()) {
            ADD_FAILURE() << "the run went ahead";
            continue;
        }
        EXPECT_EQ(messages[0].title, "Capture Initialization Error");
        EXPECT_TRUE(messages[0].text.starts_with(each.key)) << messages[0].text;
    }
}

// Used space is cleared from the write position on, in pieces that the drive takes at once.
TEST(CaptureErase, PiecesStartAtTheWritePositionAndStayWithinTheLimit) {
    // An ExtentRun here gives its length first: 100 sectors from 1000, then 20000 from 5000. The
    // pairs below are the other way round, first sector and then length.
    const std::vector<ExtentRun> runs = {{100, 1000}, {20000, 5000}};
    const auto pieces = [](const std::vector<ExtentRun>& found) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        for (const ExtentRun& piece : found) pairs.emplace_back(piece.first_sector, piece.sector_count);
        return pairs;
    };
    using Pieces = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    // Each run is cut by itself into pieces of at most 8192 sectors, and the short first run is
    // not joined to the next. 20000 - 2 * 8192 leaves 3616 for the last piece, at 5000 + 16384 =
    // 21384.
    EXPECT_EQ(pieces(cap_erase_pieces(runs, 0)),
              (Pieces{{1000, 100}, {5000, 8192}, {13192, 8192}, {21384, 3616}}));
    EXPECT_EQ(pieces(cap_erase_pieces(runs, 40)),
              (Pieces{{1040, 60}, {5000, 8192}, {13192, 8192}, {21384, 3616}}));
    // The position counts sectors through the runs in order: 100 use up the first run and 8192 the
    // first piece of the second, so clearing starts at 5000 + 8192 = 13192.
    EXPECT_EQ(pieces(cap_erase_pieces(runs, 100 + 8192)), (Pieces{{13192, 8192}, {21384, 3616}}));
    // 100 + 20000 sectors are all written, so nothing remains to clear.
    EXPECT_TRUE(cap_erase_pieces(runs, 20100).empty());
}

}  // namespace
}  // namespace kestrel
