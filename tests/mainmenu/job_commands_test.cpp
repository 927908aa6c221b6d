// Making and removing jobs on every drive, as the Jobs form does.
#include "mainmenu/jobs/job_commands.h"

#include <gtest/gtest.h>

#include "job/job_directory.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Each test starts with the job FIRST made and current, so a command that fails must leave
// C:\FIRST as the current directory.
struct Jobs : testing::Test {
    TestWorkstation workstation;

    void SetUp() override { ASSERT_EQ(job_create("FIRST"), NewJobResult::Created); }

    // Joins the faults found in the file systems of both disk images; an empty string means that
    // neither has one.
    std::string faults() const {
        return disk_image_faults(workstation.studio() / "c.img") +
               disk_image_faults(workstation.studio() / "d.img");
    }
};

TEST_F(Jobs, ANewJobHasADirectoryOnEveryDriveAndBecomesCurrent) {
    ASSERT_EQ(job_create("news"), NewJobResult::Created);
    EXPECT_EQ(sys_current_dir(), "C:\\NEWS");
    EXPECT_TRUE(job_is_current_valid());
    EXPECT_TRUE(dos_dir_exists("D:\\NEWS"));
    EXPECT_EQ(job_scan(), (std::vector<std::string>{"FIRST", "NEWS"}));
    EXPECT_EQ(faults(), "");
}

TEST_F(Jobs, ANameThatIsNoSingleDirectoryIsRefusedAndNothingIsMade) {
    ASSERT_TRUE(dos_make_dir("C:\\PLAIN"));
    // Covers empty and dotted names, separators, wildcards, DOS device names and names beyond
    // eight plus three characters. FIRST is taken in either case, and PLAIN is taken too although
    // it is a directory without a job, which is why job_scan does not list it.
    for (const char* name :
         {"",    ".",    "..",          "..\\UP", "A B", "A>B", "A|B",   "CON",   "NUL",   "LPT1",   "C:\\X",
          "\\X", "X\\Y", "TOOLONGNAME", "X.ABCD", "A*",  "?",   "FIRST", "first", "PLAIN", "KESTREL"}) {
        EXPECT_EQ(job_create(name), NewJobResult::InvalidName) << '"' << name << '"';
        EXPECT_EQ(sys_current_dir(), "C:\\FIRST") << name;
    }
    EXPECT_EQ(job_scan(), std::vector<std::string>{"FIRST"});
    std::vector<std::string> on_d;
    for (const FoundFile& entry : dos_find("D:\\*.*", FindKind::FilesAndDirectories))
        on_d.push_back(entry.name);
    EXPECT_EQ(on_d, std::vector<std::string>{"FIRST"});
}

TEST_F(Jobs, AJobThatCannotBeFilledIsNotLeftHalfMade) {
    dos_inject_fault(DiskFault::DiskFull, 3);
    EXPECT_EQ(job_create("FULL"), NewJobResult::NotFilled);
    // Ends the fault before the checks, so that they and the disk scan run on a working disk.
    dos_inject_fault(DiskFault::None);
    EXPECT_FALSE(dos_file_info("C:\\FULL"));
    EXPECT_FALSE(dos_file_info("D:\\FULL"));
    EXPECT_EQ(sys_current_dir(), "C:\\FIRST");
    EXPECT_EQ(faults(), "");
}

TEST_F(Jobs, RemovingAJobEmptiesItEverywhereAndLeavesTheOthers) {
    ASSERT_EQ(job_create("GONE"), NewJobResult::Created);
    // Files on the second drive and in a subdirectory make sure that the removal goes through
    // both, as DOS removes only empty directories.
    ASSERT_TRUE(dos_write_text("D:\\GONE\\REEL001.AVS", "frames"));
    ASSERT_TRUE(dos_write_text("C:\\GONE\\UNDO\\UNDO01.EDL", "edits"));
    std::vector<std::string> failed;
    // The callback receives the directories that could not be removed, so an empty list means full
    // success.
    job_delete("GONE", [&](const std::string& directory) { failed.push_back(directory); });
    EXPECT_TRUE(failed.empty());
    EXPECT_FALSE(dos_file_info("C:\\GONE"));
    EXPECT_FALSE(dos_file_info("D:\\GONE"));
    // It was the current job, so the root is current now.
    EXPECT_EQ(sys_current_dir(), "C:\\");
    EXPECT_EQ(job_scan(), std::vector<std::string>{"FIRST"});
    EXPECT_EQ(faults(), "");
}

}  // namespace
}  // namespace kestrel
