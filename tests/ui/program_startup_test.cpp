/*
 * Checks how a program starts, from switches and adaptor queries to font and look, and how it ends
 * or hands over to another program. The plain mappings are tested as tables. Whatever ends the
 * process runs inside EXPECT_EXIT, in a child process, and the test then reads the child's last
 * message through the workstation. Changes a child makes in memory are lost with it, while its
 * changes to the workstation's files can be seen afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "platform/machine/ems.h"
#include "platform/machine/host.h"
#include "platform/machine/program.h"
#include "support/test_workstation.h"
#include "ui/last_error.h"
#include "ui/program/db_error.h"
#include "ui/program/launcher.h"
#include "ui/program/startup.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

TEST(Startup, AdaptorSwitchesNeedASignAndIgnoreCase) {
    // A switch without its sign, an unknown one, a bare sign and an empty argument each give 0,
    // the value for no device.
    const struct {
        const char* argument;
        int device;
    } cases[] = {{"/e:7", 562}, {"-E:7", 562}, {"e:7", 0}, {"/w:1", 66}, {"/f", 569},
                 {"/u:3", 522}, {"/zz", 0},    {"/", 0},   {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(ui_device_from_switch(c.argument), c.device) << c.argument;
}

TEST(Startup, MouseSwitchesAreComparedWhole) {
    EXPECT_EQ(ui_mouse_from_switch("/m:d"), 32);
    EXPECT_EQ(ui_mouse_from_switch("-M:D"), 0);
    EXPECT_EQ(ui_mouse_from_switch("/2"), 2);
    // One extra character defeats the match, as a whole comparison requires.
    EXPECT_EQ(ui_mouse_from_switch("/M:1x"), 0);
    EXPECT_EQ(ui_mouse_from_query(0x21), 32);
    EXPECT_EQ(ui_mouse_from_query(0x03), 18);
    EXPECT_EQ(ui_mouse_from_query(0x01), 17);
    EXPECT_EQ(ui_mouse_from_query(0), 0);
}

TEST(Startup, TheAdaptorQueryNamesADevice) {
    // The number 627 is already a device and passes through, and 0 stays 0. The rest are mapped on
    // the whole value: 0x0310 gives 563 but 0x0210 gives 512.
    const struct {
        unsigned query;
        int device;
    } cases[] = {{627, 627},      {0x0208, 560}, {0x0218, 512}, {0x0300, 562},  {0x0310, 563},
                 {0x0210, 512},   {0x0270, 560}, {0x0200, 528}, {0x0081, 130},  {0x0080, 128},
                 {0x4000, 16384}, {0x0004, 6},   {0x0012, 19},  {0x0801, 2049}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(ui_device_from_query(c.query), c.device) << c.query;
}

TEST(Startup, TheFontSuitsTheScreen) {
    // At the same height of 480, the second argument decides: 16 gives LG_FONT and 256 gives
    // L8_FONT.
    EXPECT_EQ(ui_font_file_for_screen(480, 16), "LG_FONT.ISS");
    EXPECT_EQ(ui_font_file_for_screen(350, 16), "MD_FONT.ISS");
    EXPECT_EQ(ui_font_file_for_screen(480, 256), "L8_FONT.ISS");
    EXPECT_EQ(ui_font_file_for_screen(200, 2), "SM_FONT.ISS");
    EXPECT_EQ(ui_font_file_for_screen(768, 16), "VX_FONT.ISS");
    EXPECT_EQ(ui_font_file_for_size(-3), "SM_FONT.ISS");
    EXPECT_EQ(ui_font_file_for_size(0), "MD_FONT.ISS");
    EXPECT_EQ(ui_font_file_for_size(2), "LG_FONT.ISS");
}

TEST(Startup, TheDeviceTablePrintsEveryRow) {
    TestWorkstation workstation;
    ui_print_device_table();
    const std::string text = dos_screen_text();
    // The screen has scrolled by then: its last line is the table's.
    EXPECT_THAT(text, testing::EndsWith("w:3     Wyse, WY-700                            1280   800     0"));
}

TEST(Startup, StartingLoadsTheScreenFontAndTheLook) {
    TestWorkstation workstation(SupportFiles::Installed);
    ui_graphics_start(std::vector<std::string>{"/e:7"});
    EXPECT_EQ(gfx_display_mode(), DisplayMode::Graphics);
    EXPECT_EQ(ui_char_width(), 8);
    EXPECT_EQ(ui_line_height(), 13);
    EXPECT_EQ(ui_screen_rect(), kScreenRect);
    EXPECT_EQ(ui_map_colour(15), 15);
    // Taken before the look is loaded, so the comparison shows that the look brought a palette of
    // its own.
    const Palette adaptor = gfx_palette();
    ui_load_look("ksc.att");
    EXPECT_NE(gfx_palette(), adaptor);
    // A restart keeps the font and empties the window table.
    ASSERT_TRUE(ui_open_desktop("Desk"));
    ui_graphics_restart(false);
    EXPECT_EQ(ui_line_height(), 13);
    EXPECT_EQ(ui_window_record(kDesktop), nullptr);
    // The restart has removed the desktop's record, and a window asked for before a desktop is
    // opened again is refused.
    EXPECT_EQ(ui_window_create("Early", nullptr, 100, 100), kNoWindow);
    ui_screen_close();
}

// The ends of a program, each in a process of its own.
class Stopping : public testing::Test {
protected:
    // The code is shared and appears in the stop message, so one left by an earlier test would
    // change the text.
    Stopping() { ui_set_error_code(UiError::None); }

    TestWorkstation workstation{SupportFiles::Installed};
};

TEST_F(Stopping, AFatalStopEndsWithCodeEightAndTheLastError) {
    // The error code is set inside the child, so it does not reach the rest of this test. The
    // empty pattern accepts whatever the child writes to its error output.
    EXPECT_EXIT(
        {
            ui_set_error_code(UiError::NoWindowSlot);
            ui_fatal_stop("ICON ERR");
        },
        testing::ExitedWithCode(kExitFatal), "");
    // The stop puts the last error, in hexadecimal, on a line of its own under the text it was
    // given.
    EXPECT_EQ(workstation.last_message(), "ICON ERR\nMn Sys Err = 0211h");
    EXPECT_EXIT(
        ui_fatal_stop(ScreenOnStop::Leave, kExitFatal, "Mn Sys Err - FATAL - no valid device detected."),
        testing::ExitedWithCode(kExitFatal), "");
}

TEST_F(Stopping, LeavingToDosEndsWithCodeZeroAndAFailedHandOverWithEight) {
    // An empty program name means a plain return to DOS, so the code is 0. The named program below
    // cannot be started, which is fatal and reported with the error number.
    EXPECT_EXIT(sys_chain_program(""), testing::ExitedWithCode(kExitNormal), "");
    EXPECT_EQ(workstation.last_message(), "EXIT");
    EXPECT_EXIT(sys_chain_program("ks2"), testing::ExitedWithCode(kExitFatal), "");
    EXPECT_THAT(workstation.last_message(), testing::StartsWith("spawn error 2 ks2"));
    EXPECT_EXIT(sys_run_setup(), testing::ExitedWithCode(kExitFatal), "");
}

// The editor's way back tries the program directory, then the bare name, and gives the error to report.
TEST_F(Stopping, AHandOverThatMayFailTriesTheProgramDirectoryThenTheBareName) {
    // This call returns its error where the others end the process, so it runs here directly and
    // its attempts can be read from the workstation.
    EXPECT_EQ(sys_try_run_with_arg("ks1", kNoImageSet, "ks3"), ENOENT);
    ASSERT_EQ(workstation.hand_overs().size(), 2u);
    EXPECT_EQ(workstation.hand_overs()[0].program, "C:\\KESTREL\\ks1.exe");
    EXPECT_EQ(workstation.hand_overs()[1].program, "ks1.exe");
    for (const auto& hand_over : workstation.hand_overs()) EXPECT_EQ(hand_over.arguments, Arguments{"ks3"});
}

// The program and arguments of a hand-over, as the last message of the process that makes it.
void end_with_hand_over(std::string_view program, const Arguments& arguments) {
    // Joins the parts with blanks, so that program "reelshow" with argument "/r" reads "reelshow
    // /r". Exiting here keeps the launcher from carrying on as if the hand-over had failed.
    std::string line(program);
    for (const std::string& argument : arguments) line += " " + argument;
    machine_exit(kExitNormal, line);
}

TEST_F(Stopping, TheReelPlayersAndTheCommandsBeforeTheMenuHandOverAsTheirTableSays) {
    // The commands below copy A.TXT and delete C.TXT, so both must exist for the final checks to
    // mean anything.
    ASSERT_TRUE(dos_write_text("C:\\A.TXT", "a"));
    ASSERT_TRUE(dos_write_text("C:\\C.TXT", "c"));
    // The lambdas capture nothing, so they convert to plain function pointers. The list of
    // commands has a blank one in the middle, which must not stop the one after it.
    const struct {
        std::string_view name;
        void (*run)();
        std::string_view hand_over;
    } cases[] = {
        {"reel player", [] { sys_run_reel_player(kNoImageSet); }, "kinload 0 rshow1 5"},
        {"reelshow", [] { sys_run_reelshow(kNoImageSet); }, "reelshow /r"},
        {"commands",
         [] {
             sys_run_commands_then_menu({"COPY C:\\A.TXT C:\\B.TXT", " ", "DEL C:\\C.TXT"});
         },
         "kinload 0 C:\\KESTREL\\ks1.exe 2"},
    };
    for (const auto& c : cases) {
        // The diversion is set inside the child and ends with it. The parent's own hand-over stays
        // undiverted, which the failing case at the end relies on.
        EXPECT_EXIT(
            {
                machine_divert_exec(end_with_hand_over);
                c.run();
            },
            testing::ExitedWithCode(kExitNormal), "")
            << c.name;
        EXPECT_EQ(workstation.last_message(), c.hand_over) << c.name;
    }
    // Each command line ran, in turn, before the menu came back.
    EXPECT_TRUE(dos_file_exists("C:\\B.TXT"));
    EXPECT_FALSE(dos_file_exists("C:\\C.TXT"));
    // A hand-over that fails names the preparation tool, even for reelshow.
    EXPECT_EXIT(sys_run_reelshow(kNoImageSet), testing::ExitedWithCode(kExitFatal), "");
    // Error 2 is the same number as in the failed hand-over of ks2 above.
    EXPECT_THAT(workstation.last_message(), testing::StartsWith("spawn error 2 kinload"));
}

TEST_F(Stopping, APresetFontFileIsTheOneThatTheStartLoads) {
    // The child sends the line height back as its exit message, since its variables cannot be read
    // from here.
    EXPECT_EXIT(
        {
            ui_set_font_file("SM_FONT.ISS");
            ui_graphics_start({});
            ui_exit_with_message(format_text("%d", ui_line_height()));
        },
        testing::ExitedWithCode(kExitNormal), "");
    // An ordinary start gives a line height of 13, so another value shows that the preset font was
    // used.
    EXPECT_NE(workstation.last_message(), "13");
    // A preset file that cannot be found stops the start; no other font is loaded in its place.
    EXPECT_EXIT(
        {
            ui_set_font_file("NONE.ISS");
            ui_graphics_start({});
        },
        testing::ExitedWithCode(kExitFatal), "");
    EXPECT_THAT(workstation.last_message(), testing::StartsWith("Mn FATAL err - no font file"));
}

TEST_F(Stopping, AnEmptyFontFileInTheCurrentDirectoryIsPassedOver) {
    // If the current directory were the program directory, the empty file written next would
    // replace the real font and the start would fail for another reason.
    ASSERT_NE(sys_current_dir(), "C:\\KESTREL");
    ASSERT_TRUE(dos_write_text("LG_FONT.ISS", ""));
    EXPECT_EXIT(
        {
            ui_graphics_start({});
            ui_exit_with_message("started");
        },
        testing::ExitedWithCode(kExitNormal), "");
    // Reaching this message means that a usable font was found after the empty one was passed
    // over.
    EXPECT_EQ(workstation.last_message(), "started");
}

TEST_F(Stopping, AMissingOrDamagedFontStopsTheStart) {
    const auto font = dos_read_file("C:\\KESTREL\\LG_FONT.ISS");
    ASSERT_TRUE(font);
    // The same file is cut to half, then overwritten with text, then removed. Each start runs in a
    // fresh child, so a font loaded earlier cannot hide the damage. A damaged file and a missing
    // one give different messages.
    ASSERT_TRUE(dos_write_file("C:\\KESTREL\\LG_FONT.ISS", std::span(*font).first(font->size() / 2)));
    EXPECT_EXIT(ui_graphics_start({}), testing::ExitedWithCode(kExitFatal), "");
    EXPECT_THAT(workstation.last_message(), testing::StartsWith("Mn FATAL Err - loading font"))
        << "cut short";
    ASSERT_TRUE(dos_write_text("C:\\KESTREL\\LG_FONT.ISS", "not a font"));
    EXPECT_EXIT(ui_graphics_start({}), testing::ExitedWithCode(kExitFatal), "");
    EXPECT_THAT(workstation.last_message(), testing::StartsWith("Mn FATAL Err - loading font"));
    ASSERT_TRUE(dos_remove("C:\\KESTREL\\LG_FONT.ISS"));
    EXPECT_EXIT(ui_graphics_start({}), testing::ExitedWithCode(kExitFatal), "");
    EXPECT_THAT(workstation.last_message(), testing::StartsWith("Mn FATAL err - no font file"));
}

TEST(Launcher, CommandsBecomeTheProgramsThatTheyName) {
    const std::string dir = "C:\\KESTREL\\";
    // With the catalog, "kinload 1 ks3" starts ks3 directly; without it, kinload is started and
    // the directory is put before ks3. In the dskinit and DSKATTCH commands the fields have fixed
    // widths, 8 for the name and 5 for the program, so the padding stays: "dskinit " and "ks1  ".
    const struct {
        std::string command;
        bool catalog;
        Launch launch;
    } cases[] = {
        {"kinload 1 ks3", true, {dir + "ks3", {dir + "ks3"}}},
        {"kinload 1 ks3", false, {dir + "kinload.exe", {"kinload", "1", dir + "ks3"}}},
        {"dskinit  00000010 ks1   2", false, {"dskinit ", {"dskinit ", "00000010", dir + "ks1  ", "2"}}},
        {"DSKATTCH 0000000f ks5sv", false, {"DSKATTCH", {"DSKATTCH", "0000000f", dir + "ks5sv"}}},
        {"ks2", false, {dir + "ks2.exe", {"ks2"}}},
        {"ks2", true, {"ks2.exe", {"ks2"}}},
    };
    for (const auto& c : cases) {
        // The last case has an empty directory, so its program must come out as the bare
        // "ks2.exe".
        const std::string directory = c.command == "ks2" && c.catalog ? "" : dir;
        EXPECT_EQ(sys_chain_launch(c.command, directory, c.catalog), c.launch) << c.command;
    }
}

TEST(Launcher, ReleasingFreesTheProgramsMemoryAndIcons) {
    TestWorkstation workstation(SupportFiles::Installed);
    // A reference, so the assignment below sets the handle that the release looks at.
    EmsHandle& own = sys_ems_program_handle();
    own = sys_ems_alloc(2);
    ASSERT_NE(own, kNoEmsHandle);
    // Counted after the two pages were taken, so the release must bring the number up by 2.
    const int pages_free = sys_ems_free_pages();
    const int set = ui_iss_load("C:\\KESTREL\\KS1C.ICN");
    ASSERT_NE(set, kNoImageSet);
    sys_release_for_chain(set);
    EXPECT_EQ(sys_ems_program_handle(), kNoEmsHandle);
    EXPECT_EQ(sys_ems_free_pages(), pages_free + 2);
    // The icon set is gone too: its number now counts no images.
    EXPECT_EQ(ui_iss_count(set), 0);
}

TEST(DatabaseErrors, TheTextNamesTheFault) {
    EXPECT_EQ(sys_db_error_text(160), "Write error: Disk full");
    EXPECT_EQ(sys_db_error_text(120), "Opening File");
    // A code without a text of its own is shown as its number.
    EXPECT_EQ(sys_db_error_text(200), "Error: 200");
    DbErrorReport& report = sys_db_error_report();
    // With reporting off, the hook still records the code and hands it back unchanged.
    report.enabled = false;
    EXPECT_EQ(sys_db_error_hook(240), 240);
    EXPECT_EQ(report.last_error, 240);
    // The report is shared, so it is put back to its defaults for whatever uses it next.
    report = {};
}

}  // namespace
}  // namespace kestrel
