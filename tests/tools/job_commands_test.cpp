// KSMKJOB and KSRMJOB, run as the main menu runs them: through the command interpreter.
#include <gtest/gtest.h>

#include "job/job_directory.h"
#include "job/scene_table.h"
#include "job/settings_file.h"
#include "platform/dos/console.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/tables/table.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

struct JobCommands : testing::Test {
    TestWorkstation workstation;

    // One byte is enough, since the tests look only at whether a file is still there.
    static void put(const std::string& path) { ASSERT_TRUE(dos_write_text(path, "x")); }
};

TEST_F(JobCommands, MakeJobLeavesEverythingThatTheProgramsOpen) {
    // KSMKJOB fills a directory that already exists and refuses a missing one, as the next test
    // shows. The checks below name their files without a path, so it must be the current directory
    // as well.
    ASSERT_TRUE(dos_make_dir("C:\\NEWJOB"));
    ASSERT_TRUE(dos_change_dir("C:\\NEWJOB"));
    ASSERT_EQ(dos_run_command("KSMKJOB \\NEWJOB"), 0);

    for (const char* table : {"SCENES", "LABELS", "REELMAST"}) EXPECT_TRUE(Table::open(table)) << table;
    std::optional<Table> scenes = Table::open("SCENES");
    ASSERT_TRUE(scenes);
    // The index is opened through its table, so the table has to stay open in a variable here,
    // unlike in the loop above.
    EXPECT_TRUE(scenes->open_index("LOGKEY"));
    EXPECT_TRUE(dos_file_exists("DESTTAPE.NOS"));
    EXPECT_TRUE(dos_dir_exists("UNDO"));
    // Capture and the main menu only replace lines, so each key that they save must be there.
    const std::vector<IniSetting> settings = ini_read_settings();
    for (const char* key : {"CaptureRes", "CaptureStills", "CaptureStillQuant", "CaptureRelQuant",
                            "CaptureUQVLimit", "AudLineLevel", "CaptVertStart", "CaptBlankTop",
                            "CaptBlankBottom", "CaptureSyncMode", "CaptureSource", "ExportRes",
                            "ExportStills", "ExportStillQuant", "ExportRelQuant", "ExportUQVLimit"}) {
        EXPECT_TRUE(ini_value(settings, key)) << key;
    }
    EXPECT_TRUE(job_is_current_valid());
}

TEST_F(JobCommands, RefuseEveryOtherDirectory) {
    ASSERT_TRUE(dos_make_dir("C:\\JOB"));
    ASSERT_TRUE(dos_make_dir("C:\\JOB\\UNDO"));
    // These two files stand where a wrongly accepted KSRMJOB would delete them: one inside a job's
    // UNDO directory, one in the root.
    put("C:\\JOB\\UNDO\\KEEP.TXT");
    put("C:\\KEEP.TXT");
    // The refused arguments are a directory below a job, a missing one, the programs' own, the
    // root, a wildcard, a path that climbs back to the root, none at all, and one too many.
    for (const char* command :
         {"KSMKJOB \\JOB\\UNDO", "KSMKJOB \\MISSING", "KSMKJOB \\KESTREL", "KSMKJOB \\JOB \\JOB",
          "KSRMJOB C:\\", "KSRMJOB C:\\JOB\\UNDO", "KSRMJOB \\KESTREL", "KSRMJOB C:\\*.*",
          "KSRMJOB C:\\JOB\\..", "KSRMJOB", "KSRMJOB C:\\JOB C:\\KEEP.TXT"}) {
        EXPECT_NE(dos_run_command(command), 0) << command;
    }
    EXPECT_TRUE(dos_file_exists("C:\\JOB\\UNDO\\KEEP.TXT"));
    EXPECT_TRUE(dos_file_exists("C:\\KEEP.TXT"));
    // A refused KSMKJOB must not have begun its work either.
    EXPECT_FALSE(dos_file_exists("C:\\JOB\\SCENES.DBF"));
}

TEST_F(JobCommands, RemoveJobEmptiesThatDirectoryAlone) {
    // The neighbours are easily confused with the job: JOBS and JOB.TXT begin with the same
    // letters, and D:\JOB has the same path on another drive.
    for (const char* directory : {"C:\\JOB", "C:\\JOB\\UNDO", "C:\\JOBS", "D:\\JOB"})
        ASSERT_TRUE(dos_make_dir(directory));
    for (const char* file : {"C:\\JOB\\SCENES.DBF", "C:\\JOB\\UNDO\\UNDO01.EDL", "C:\\JOBS\\SCENES.DBF",
                             "D:\\JOB\\REEL001.AVS", "C:\\JOB.TXT"}) {
        put(file);
    }
    ASSERT_EQ(dos_run_command("KSRMJOB C:\\JOB"), 0);
    EXPECT_TRUE(dos_find("C:\\JOB\\*.*", FindKind::FilesAndDirectories).empty());
    // DOS removes only an empty directory, so this also shows that KSRMJOB leaves C:\JOB itself in
    // place and UNDO gone.
    EXPECT_TRUE(dos_remove_dir("C:\\JOB"));
    for (const char* file : {"C:\\JOBS\\SCENES.DBF", "D:\\JOB\\REEL001.AVS", "C:\\JOB.TXT"})
        EXPECT_TRUE(dos_file_exists(file)) << file;
    // A drive that the job never reached is no failure.
    EXPECT_EQ(dos_run_command("KSRMJOB D:\\OTHER"), 0);
}

TEST_F(JobCommands, MakeJobThatRunsOutOfRoomLeavesTheDirectoryEmpty) {
    ASSERT_TRUE(dos_make_dir("C:\\FULL"));
    ASSERT_TRUE(dos_change_dir("C:\\FULL"));
    // Each round lets one more disk operation through before the disk is full, so the failure
    // visits every step of KSMKJOB in turn. The loop ends with the first round in which the fault
    // never strikes.
    for (uint32_t healthy = 0;; ++healthy) {
        dos_inject_fault(DiskFault::DiskFull, healthy);
        const int result = dos_run_command("KSMKJOB \\FULL");
        const bool struck = dos_fault_struck();
        // The fault is cleared before the directory is searched, and after asking whether it
        // struck.
        dos_inject_fault(DiskFault::None);
        if (!struck) {
            EXPECT_EQ(result, 0);
            break;
        }
        EXPECT_NE(result, 0) << healthy;
        EXPECT_TRUE(dos_find("C:\\FULL\\*.*", FindKind::FilesAndDirectories).empty()) << healthy;
    }
    // The last, undisturbed round worked in a directory that had seen every failure, and still
    // left a complete job.
    EXPECT_TRUE(job_is_current_valid());
}

}  // namespace
}  // namespace kestrel
