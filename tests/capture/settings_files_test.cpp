// ks.ini, KSCAPT.ERR and the three logs.
#include <gtest/gtest.h>

#include "capture/error_text.h"
#include "capture/input_settings.h"
#include "capture/logs.h"
#include "capture/take_form.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/machine/program.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Checks the text files that capture keeps, byte for byte: the settings that are rewritten in
// place, the error texts that are looked up, and the logs that are appended to. Each test writes
// or logs something on the workstation's own disk, calls one capture function and compares the
// file as text_of reads it. A file that cannot be read comes back as "<missing>", so a comparison
// fails with a plain message. The take form is tested here too, because its keys edit the scene
// and description that the take log later writes out.
std::string text_of(std::string_view path) {
    return dos_read_text(path).value_or("<missing>");
}

class SettingsFilesTest : public testing::Test {
protected:
    TestWorkstation workstation_;
};

TEST_F(SettingsFilesTest, IniLinesAreReplacedInAnyCaseAndOthersKept) {
    ASSERT_TRUE(dos_write_text("ks.ini",
                               "; capture\ncapturestills=5\nCaptureStills = 7\nExportRes= High\n"
                               "CaptureRes= Low\n"));
    // The three settings are three cases: CaptureStills matches a line in another case, CaptureRes
    // matches exactly, and AudLineLevel has no line in the file. Only the first line that matches
    // is replaced, so "CaptureStills = 7" stays, and a setting without a line is not added.
    const IniSetting settings[] = {ini_setting("CaptureStills", 12L), IniSetting{"CaptureRes", "High"},
                                   ini_setting("AudLineLevel", 3L)};
    cap_ini_rewrite(settings, kCaptureIniLinePiece);
    EXPECT_EQ(text_of("ks.ini"),
              "; capture\nCaptureStills= 12\nCaptureStills = 7\nExportRes= High\nCaptureRes= High\n");
    EXPECT_EQ(text_of("ks.bak"),
              "; capture\ncapturestills=5\nCaptureStills = 7\nExportRes= High\nCaptureRes= Low\n");
    EXPECT_FALSE(dos_file_exists("tmpksini.tmp"));

    const IniSetting again[] = {ini_setting("CaptureStills", 1L)};
    cap_ini_rewrite(again, kCaptureIniLinePiece);
    // The backup holds the text from just before the latest rewrite, not the first one. The 29
    // characters are 10 for the comment line, 18 for the CaptureStills line and one of the line
    // after it.
    EXPECT_EQ(text_of("ks.bak").substr(0, 29), "; capture\nCaptureStills= 12\nC");
    EXPECT_NE(text_of("ks.ini").find("CaptureStills= 1\n"), std::string::npos);
}

TEST_F(SettingsFilesTest, IniLongLinesAreComparedPieceByPiece) {
    // The name begins after 149 characters and is still found, because a long line is compared in
    // pieces and a new piece starts there. The x's before it must come through unchanged, with no
    // line break put in between.
    const std::string long_line = std::string(149, 'x') + "CaptureStills=3";
    ASSERT_TRUE(dos_write_text("ks.ini", long_line + "\n"));
    const IniSetting settings[] = {ini_setting("CaptureStills", 9L)};
    cap_ini_rewrite(settings, kCaptureIniLinePiece);
    EXPECT_EQ(text_of("ks.ini"), std::string(149, 'x') + "CaptureStills= 9\n");
}

TEST_F(SettingsFilesTest, WithoutIniNothingIsWritten) {
    const IniSetting settings[] = {ini_setting("CaptureStills", 9L)};
    cap_ini_rewrite(settings, kCaptureIniLinePiece);
    EXPECT_FALSE(dos_file_exists("ks.ini"));
    EXPECT_FALSE(dos_file_exists("tmpksini.tmp"));
}

// A power cut at any write of the rewrite leaves a whole ks.ini, old or new.
TEST_F(SettingsFilesTest, ACrashDuringTheRewriteLeavesAnIni) {
    const std::string old_text = "CaptureStills= 5\n" + std::string(2000, ';') + "\n";
    const std::string new_text = "CaptureStills= 9\n" + std::string(2000, ';') + "\n";
    const IniSetting settings[] = {ini_setting("CaptureStills", 9L)};
    // Each round lets one more write succeed before the power fails, until a round in which the
    // rewrite finishes before the fault strikes. That way every write of the rewrite is cut once.
    for (std::uint32_t healthy = 0;; ++healthy) {
        ASSERT_TRUE(dos_write_text("C:\\ks.ini", old_text));
        // The rewrite is given no path, so the current directory must be the one where ks.ini was
        // just written. It is set anew in each round because the round before ended with a
        // restart.
        ASSERT_TRUE(dos_set_drive('C') && dos_change_dir("C:\\"));
        dos_inject_fault(DiskFault::PowerCut, healthy);
        cap_ini_rewrite(settings, kCaptureIniLinePiece);
        // Whether the fault struck is asked before the fault is taken away, and the fault is taken
        // away before the restart, so that the file is read back from a healthy disk.
        const bool struck = dos_fault_struck();
        dos_inject_fault(DiskFault::None);
        workstation_.restart();
        const std::string after = text_of("C:\\ks.ini");
        ASSERT_TRUE(after == old_text || after == new_text)
            << "after " << healthy << " writes: " << after.substr(0, 20);
        if (!struck) {
            // Guards the test itself: if the rewrite took only a write or two, the loop would have
            // cut it at hardly any point.
            EXPECT_GT(healthy, 2u);
            EXPECT_EQ(after, new_text);
            break;
        }
    }
}

TEST_F(SettingsFilesTest, ErrorTextsComeByClassAndCode) {
    ASSERT_TRUE(machine_setenv("METAPATH", "C:\\"));
    ASSERT_TRUE(dos_write_text("C:\\KSCAPT.ERR", "0150 Cannot start\\the engine\n4003 Wrong type\n"));
    // As a signed 16-bit number 0xFEB0 is -0x150, and the text is found under its magnitude, 0150.
    // The backslash in the file becomes a line break in the text.
    EXPECT_EQ(cap_error_text(ErrorClass::Streams, static_cast<std::int16_t>(0xFEB0)),
              "0150 Cannot start\nthe engine");
    EXPECT_EQ(cap_error_text(ErrorClass::TimeCode, 3), "4003 Wrong type");
    // The same code in another class is looked up under another number, here 6150. The file has no
    // line for it, so the number itself is shown, as it also is when the file is gone.
    EXPECT_EQ(cap_error_text(ErrorClass::Fatal, static_cast<std::int16_t>(0xFEB0)), "0x6150");
    ASSERT_TRUE(dos_remove("C:\\KSCAPT.ERR"));
    EXPECT_EQ(cap_error_text(ErrorClass::Streams, -0x100), "0x100");
}

TEST_F(SettingsFilesTest, TakesAreNumberedOnAndWritten) {
    // The first run of digits counts, whatever stands around it, and the result is padded to four
    // characters. Without digits the count starts at 1, and 9999 goes to 0 because 10000 would not
    // fit.
    EXPECT_EQ(cap_next_take("12a "), "13  ");
    EXPECT_EQ(cap_next_take("ab  "), "1   ");
    EXPECT_EQ(cap_next_take("9999"), "0   ");
    EXPECT_EQ(cap_next_take("x7yz"), "8   ");

    TakeLog log;
    log.start(100);
    log.scene = "4A    ";
    log.description = "Opening" + std::string(23, ' ');
    EXPECT_TRUE(cap_log_take(log, 130));
    EXPECT_TRUE(cap_log_take(log, 130));  // a take of no length
    // Moves the start of the open take from 130 to 140, so the frames between belong to no take.
    // Writing the log at 200 then closes that take as 140 to 200.
    cap_mark_in(log, 140);
    ASSERT_EQ(cap_write_take_log(7, log, 200), kLogWritten);
    EXPECT_EQ(text_of("captlog.out"),
              "007 000000100 000000130 |4A     |1    |Opening                       \n"
              "007 000000130 000000130 |4A     |2    |Opening                       \n"
              "007 000000140 000000200 |4A     |3    |Opening                       \n");

    // A run that ends where its last take did leaves no open take to close.
    ASSERT_TRUE(dos_remove("captlog.out"));
    log.start(200);
    EXPECT_TRUE(cap_log_take(log, 230));
    ASSERT_EQ(cap_write_take_log(7, log, 230), kLogWritten);
    // The number is 3 again, as in the last line of the first run: cap_log_take moves the take
    // number on, but the closing of an open take by the write does not.
    EXPECT_EQ(text_of("captlog.out"),
              "007 000000200 000000230 |4A     |3    |Opening                       \n");
}

TEST_F(SettingsFilesTest, TheFiveHundredthTakeEndsLogging) {
    TakeLog log;
    log.start(0);
    for (int take = 0; take < 499; ++take) ASSERT_TRUE(cap_log_take(log, take + 1));
    EXPECT_FALSE(cap_log_take(log, 600));
    // The refused take leaves no record and no open take, and the log goes on refusing after it.
    EXPECT_EQ(log.in_point, -1);
    EXPECT_EQ(log.records.size(), 499u);
    EXPECT_FALSE(cap_log_take(log, 700));
}

TEST_F(SettingsFilesTest, CodeRunsAreWrittenPerBreak) {
    // A run lasts from its break to the next one, and the last run to the end position, 90. The
    // first two breaks share position 0, so the first run is empty and gets no line. The run
    // without code is written with tape 999 instead of 3.
    const TimecodeBreak breaks[] = {{0, 0, BreakType::NoCode},
                                    {0, 108000, BreakType::NonDrop},
                                    {50, 200000, BreakType::DropFrame},
                                    {80, 0, BreakType::NoCode}};
    ASSERT_EQ(cap_write_code_runs({.record_file = 12, .tape = 3, .stream_mask = 7}, breaks, 90), kLogWritten);
    EXPECT_EQ(text_of("capttc.out"),
              "012 003 000000000 000000050 000108000 0 7\n"
              "012 003 000000050 000000080 000200000 1 7\n"
              "012 999 000000080 000000090 000000000 0 7\n");

    // Only the drop-frame break at 50 is passed, yet the type column says 0: the tape's own code
    // type, 'n', goes before what the break says.
    ASSERT_EQ(cap_write_code_runs({.record_file = 12, .tape = 3, .tape_code_type = 'n', .stream_mask = 1},
                                  std::span(breaks).subspan(2, 1), 60),
              kLogWritten);
    EXPECT_TRUE(text_of("capttc.out").ends_with("012 003 000000050 000000060 000200000 0 1\n"));
}

TEST_F(SettingsFilesTest, NamesAreAppendedPadded) {
    ASSERT_EQ(cap_write_name(5, "Beach"), kLogWritten);
    ASSERT_EQ(cap_write_name(6, "A name that is far too long"), kLogWritten);
    EXPECT_EQ(text_of("captname.out"), "005 Beach               \n006 A name that is far t\n");
    // A directory with the log's name makes the file impossible to open.
    ASSERT_TRUE(dos_make_dir("captlog.out"));
    TakeLog log;
    EXPECT_EQ(cap_write_take_log(5, log, 10), kLogNotOpened);
}

void type(TakeForm& form, TakeLog& log, std::string_view text, bool paused = false) {
    for (const char c : text) form.key({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, c, 0}, log, paused);
}

TEST_F(SettingsFilesTest, TheTakeFormOverwritesInPlace) {
    TakeLog log;
    TakeForm form;
    form.key(InputEvent::of(Key::Tab), log, false);
    EXPECT_EQ(form.field, TakeField::Scene);
    // The scene holds six characters. The cursor stays on the last one when the field is full, so
    // the 7 overwrites the 6.
    type(form, log, "1234567");
    EXPECT_EQ(log.scene, "123457");
    form.key(InputEvent::of(Key::Home), log, false);
    form.key(InputEvent::of(Key::Right), log, false);
    // Delete does nothing unless capture is paused. The cursor is on the second character, so the
    // paused Delete below takes out the 2 and a blank moves in at the end.
    form.key(InputEvent::of(Key::Delete), log, false);
    EXPECT_EQ(log.scene, "123457");
    form.key(InputEvent::of(Key::Delete), log, true);
    EXPECT_EQ(log.scene, "13457 ");
    form.key(InputEvent::of(Key::End), log, false);
    // End goes to the last cell of the field, not to the end of the text. Backspace from there
    // removes the 7 in the cell before it.
    EXPECT_EQ(form.cursor, 5u);
    form.key(InputEvent::of(Key::Backspace), log, false);
    EXPECT_EQ(log.scene, "1345  ");
    // This character separates the columns of captlog.out, and the form does not take it.
    type(form, log, "|");
    EXPECT_EQ(log.scene, "1345  ");
    form.key(InputEvent::of(Key::ShiftTab), log, false);
    EXPECT_EQ(form.field, TakeField::Description);
    type(form, log, "Beach");
    EXPECT_EQ(log.description.substr(0, 6), "Beach ");
}

}  // namespace
}  // namespace kestrel
