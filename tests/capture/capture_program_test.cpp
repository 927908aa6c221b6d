// The capture program's choices before and after a run, without its screen.
#include <gtest/gtest.h>

#include "capture/capture_program.h"
#include "job/desttape.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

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
    cap_scan_job(program_);
    EXPECT_TRUE(program_.edls[401]);
    EXPECT_TRUE(program_.drop_tapes[7]);
    EXPECT_TRUE(program_.non_drop_tapes[8]);
    cap_count_free_space(program_);
    cap_choose_record_file(program_);
    EXPECT_EQ(program_.settings.record_file, 402);
}

TEST_F(CaptureProgramTest, AnExistingFileFixesItsStreamsAndAppends) {
    make_test_reel({.number = 12, .frames = 25, .sound = TestSound::Mono});
    program_.settings.record_file = 12;
    program_.settings.stereo = true;
    EXPECT_TRUE(cap_validate_record_file(program_).empty());
    EXPECT_TRUE(program_.appending);
    EXPECT_TRUE(program_.settings.video && program_.settings.audio);
    EXPECT_FALSE(program_.settings.stereo);
    EXPECT_EQ(program_.settings.record_from, 25);
    EXPECT_EQ(program_.truncation_point, 25);
}

TEST_F(CaptureProgramTest, TheNameComesFromTheCaptureNameTable) {
    std::string table(30 * kRecordFiles, ' ');
    table.replace(30 * 12, 9, "Beach day");
    ASSERT_TRUE(dos_write_text("captname.in", table));
    cap_load_capture_names(program_);
    program_.settings.record_file = 12;
    cap_validate_record_file(program_);
    EXPECT_EQ(program_.name, "Beach day           ");
}

TEST_F(CaptureProgramTest, ANumberOfAnEdlIsRefused) {
    ASSERT_TRUE(dos_write_text("REEL020.DBF", "x"));
    cap_scan_job(program_);
    program_.settings.record_file = 20;
    const std::vector<CaptureMessage> messages = cap_validate_record_file(program_);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Invalid File Number");
    EXPECT_NE(program_.settings.record_file, 20);
    program_.settings.record_file = kBlackFileNumber;
    EXPECT_EQ(cap_validate_record_file(program_).at(0).title, "File 999 is Kestrel Black");
}

TEST_F(CaptureProgramTest, TimeCodeNeedsASourceTape) {
    program_.settings.time_code = true;
    program_.settings.record_file = 30;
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
    EXPECT_EQ(dos_read_text(kCaptureSettingsFile), "7 1 0 1 1 1 1 300 15 1234 D C C\n");
    CaptureSettings read;
    ASSERT_TRUE(cap_settings_read(read));
    EXPECT_EQ(read.record_from, 1234);
    EXPECT_EQ(read.drives, settings.drives);
    EXPECT_TRUE(read.stereo && read.time_code && !read.auto_log_breaks);
    ASSERT_TRUE(dos_write_text(kCaptureSettingsFile, "7 1 0\n"));
    EXPECT_FALSE(cap_settings_read(read));
}

}  // namespace
}  // namespace kestrel
