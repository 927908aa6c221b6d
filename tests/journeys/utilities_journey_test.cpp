// The Utilities menu from the outside: a list imported from floppy, copied, printed and deleted.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/labels.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/journey.h"

namespace kestrel {
namespace {

// Each event's source and record spans are equally long: 2, 5 and 3 seconds. The third, BL on A2,
// lies under the second in record time, from 01:00:02:00 to 01:00:05:00.
constexpr std::string_view kList =
    "TITLE: FROM THE CONTROLLER\r\n"
    "FCM: NON-DROP FRAME\r\n"
    "001  001  B     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00\r\n"
    "002  002  V     D    030 00:00:20:00 00:00:25:00 01:00:02:00 01:00:07:00\r\n"
    "003  BL   A2    C        00:00:00:00 00:00:03:00 01:00:02:00 01:00:05:00\r\n";

// A floppy drive without its disk: the drive's own fault is said once, and the menu goes on.
TEST(UtilitiesJourney, AnEdlListOfAFloppyThatIsNotThereSaysTheDosError) {
    Journey journey;
    ASSERT_TRUE(journey.start());
    // With the directory that stands for the floppy gone, reading the drive fails with DOS error
    // 2, file not found.
    std::filesystem::remove_all(journey.studio() / "floppy-a");
    ASSERT_TRUE(journey.run(R"(
        see "Main Menu"
        key U
        see "Utilities Menu"
        key D
        see "Delete Menu"
        key E
        see "Select Drive"
        key F
        see "DOS Error:"
        see "error is 2"
        key Enter
        gone "DOS Error:"
        see "Delete Menu"
    )"));
    // A drive that can't be read must not be reported as a disk that merely holds no lists.
    EXPECT_FALSE(journey.driver().find("No EDLs Present"));
}

// Removing a job over a drive that has no disk: its fault is said, and the drives after it lose the job too.
TEST(UtilitiesJourney, RemovingAJobGoesOnPastADriveWithoutItsDisk) {
    StudioSettings settings;
    // Drives are indexed from A as 0, so 3 is D, the one without a disk, and 4 is E, which comes
    // after it.
    settings.drives[3] = {DriveMedium::Optical, DiskController::Scsi, 20};
    settings.drives[4] = {DriveMedium::Hard, DiskController::Scsi, 20};
    Journey journey(settings);
    ASSERT_TRUE(journey.start());
    ASSERT_TRUE(journey.run(R"script(
        see "Main Menu"
        key J
        key N
        see "Job"
        type NEWS
        key Enter
        see "(C:\NEWS)"
        key J
        key N
        see "Job"
        type LATER
        key Enter
        see "(C:\LATER)"
    )script"));
    // Shows that making the job reached E as well; without this the later check that E:\NEWS is
    // gone could pass with nothing removed.
    ASSERT_TRUE(dos_dir_exists("E:\\NEWS"));
    // LATER was made last and is the current job while NEWS is removed, so the main menu must
    // still show C:\LATER once the error is acknowledged.
    ASSERT_TRUE(journey.run(R"script(
        key J
        key R
        see "Job to Remove"
        click "NEWS"
        key O
        see "Are You Sure?"
        key O
        see "Sure You're Sure?"
        key O
        see "DOS Error:"
        see "error is 2"
        key Enter
        see "Main Menu"
        see "(C:\LATER)"
    )script"));
    EXPECT_FALSE(dos_file_info("C:\\NEWS"));
    EXPECT_FALSE(dos_file_info("E:\\NEWS"));
    // The removal takes only the job that was picked, on the drive past the fault too.
    EXPECT_TRUE(dos_dir_exists("E:\\LATER"));
    EXPECT_TRUE(journey.disks_are_clean());
}

TEST(UtilitiesJourney, EveryItemOfTheUtilitiesMenu) {
    Journey journey;
    write_host_file(journey.studio() / "floppy-a" / "cmx.edl", std::string(kList));
    // A title with no event lines, for the refused import at the end, where the menu lists it as
    // EMPTY.EDL.
    write_host_file(journey.studio() / "floppy-a" / "empty.edl", "TITLE: NOTHING YET\r\n");
    ASSERT_TRUE(journey.start());
    // The title that the import's number already has goes along with each copy on the hard disk.
    ASSERT_TRUE(dos_change_dir("C:\\DEMO"));
    // The label calls take no path, so the change to C:\DEMO comes first. The title has to be
    // saved before the script runs for the copy to find it on the disk.
    ASSERT_TRUE(log_load_reel_labels());
    log_set_reel_label(5, "HARBOUR CUT");
    ASSERT_TRUE(log_save_reel_labels());
    ASSERT_TRUE(journey.run_file("utilities-edls.txt"));
    // The numbers tell the lists apart: 5 is the import, gone by the end, 6 its copy on the hard
    // disk and 7 its copy on the floppy.
    EXPECT_FALSE(dos_file_exists("C:\\DEMO\\REEL005.DBF"));
    EXPECT_TRUE(dos_file_exists("C:\\DEMO\\REEL006.DBF"));
    EXPECT_TRUE(std::filesystem::exists(journey.studio() / "floppy-a" / "reel007.dbf"));
    // The copy to floppy leaves the hard disk's list of tapes and titles alone.
    const std::vector<DestTapeEntry> tapes = edl_desttape_read().value_or(std::vector<DestTapeEntry>{});
    // A tape list that can't be read counts as empty, which would satisfy the check for tape 7
    // below; this one for tape 6 fails then.
    EXPECT_TRUE(std::any_of(tapes.begin(), tapes.end(), [](const DestTapeEntry& e) { return e.tape == 6; }));
    EXPECT_TRUE(std::none_of(tapes.begin(), tapes.end(), [](const DestTapeEntry& e) { return e.tape == 7; }));
    // Loaded again so that the checks see what the script left on the disk, not the titles set
    // before it.
    ASSERT_TRUE(log_load_reel_labels());
    EXPECT_EQ(trim(log_reel_label(6)), "HARBOUR CUT");
    EXPECT_EQ(trim(log_reel_label(7)), "");
    EXPECT_FALSE(dos_file_exists("C:\\DEMO\\STIL001.UVI"));
    EXPECT_TRUE(dos_file_exists("C:\\DEMO\\REEL001.AVS"));
    // The ? matches any one character, so a single pattern covers names such as AUD1001.AVS and
    // AUD2001.AVS.
    EXPECT_TRUE(dos_find("C:\\DEMO\\AUD?001.AVS").empty());
    const std::string printed = read_host_file(journey.studio() / "printer" / "lpt1.txt");
    EXPECT_NE(printed.find("EDL: 006"), std::string::npos) << printed;
    // This list goes to a file in the job's directory, while the other two are read from the
    // printer ports' files. A missing file becomes empty text and fails the search below.
    const std::string avs = dos_read_text("C:\\DEMO\\KSOUTPUT.LST").value_or("");
    EXPECT_NE(avs.find("AVS File List for Job: C:\\DEMO"), std::string::npos) << avs;
    const std::string second = read_host_file(journey.studio() / "printer" / "lpt2.txt");
    EXPECT_NE(second.find("Overlay List for Job"), std::string::npos) << second;
    EXPECT_NE(second.find("Tape    1"), std::string::npos) << second;

    // A list without events is refused, and EDL 6 stays as it was.
    const auto edl_files = [] {
        // A missing file is kept as an empty optional, so one that appears or vanishes counts as a
        // change just as altered bytes do.
        std::vector<std::optional<std::vector<uint8_t>>> files;
        for (const char* name : {"REEL006.DBF", "REEL006.NDX", "REEL006.OVL", "DESTTAPE.NOS", "LABELS.DBF"})
            files.push_back(dos_read_file(std::string("C:\\DEMO\\") + name));
        return files;
    };
    const auto before = edl_files();
    // Without EDL 6 in place, the comparison after the import would prove nothing about keeping
    // it.
    ASSERT_TRUE(before[0].has_value());
    // The user even agrees to replace EDL 6 before the refusal comes, so the old list must survive
    // a confirmed overwrite.
    ASSERT_TRUE(journey.run(R"(
        key U
        key C
        key E
        see "Select Copy Type"
        key I
        see "Load Floppy Disk"
        key O
        see "Select EDL to Import"
        click "EMPTY.EDL"
        key O
        see "a drop frame EDL?"
        key N
        see "EDL#"
        type 6
        key Enter
        see "EDL already exists"
        key O
        see "No event lines in the list"
        shot utilities-import-refused.png
        key O
        gone "No event lines in the list"
    )"));
    EXPECT_EQ(edl_files(), before);
    EXPECT_TRUE(journey.disks_are_clean());
}

}  // namespace
}  // namespace kestrel
