// The first start of a studio, and the stand-in for the outside tools.
#include <gtest/gtest.h>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/job_directory.h"
#include "job/job_files.h"
#include "job/labels.h"
#include "job/scene_table.h"
#include "media/avs_file.h"
#include "media/still_file.h"
#include "platform/deck/built_in_tape.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "support/host.h"
#include "support/test_workstation.h"
#include "tools/ksstart/first_job.h"
#include "tools/ksstart/start.h"
#include "tools/notincluded/outside_tool.h"

namespace kestrel {
namespace {

// Follows a studio from its first start to a job that can be edited, then through reopening, a
// full disk and the return from outside tools. ksstart_choose_job either makes the first job or
// picks the remembered one, and the tests check its answer against the files on the emulated
// drives. The built-in tape's shot list is the common reference: the scene table, the reel's
// events and the media lengths must all agree with it.
TEST(FirstStart, ANewStudioOpensInAJobWithTakesAndATitle) {
    TestWorkstation workstation(SupportFiles::Installed);
    EXPECT_EQ(ksstart_choose_job(), "C:\\DEMO");
    EXPECT_TRUE(job_is_current_valid());
    EXPECT_TRUE(dos_dir_exists("D:\\DEMO"));

    const std::vector<BuiltInShot> shots = deck_built_in_shots(kNtscRate);
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes && scenes->has_index());
    EXPECT_EQ(scenes->record_count(), static_cast<RecordNumber>(shots.size()));
    // Records count from 1 and shots from 0, so record 2 is shots[1].
    scenes->go(2);
    const SceneRecord second = log_read_scene(*scenes);
    EXPECT_EQ(second.roll, kFirstJobReel);
    EXPECT_EQ(second.play_in, shots[1].position);
    EXPECT_EQ(second.description, shots[1].description);
    scenes->close();

    // The tape's one code break makes two runs of time code, each of picture with sound and of the second
    // sound track.
    const std::vector<EdlEvent> reel = edl_reel_table_read(kFirstJobReel, std::nullopt);
    // Two events for each of the two runs put the second run's picture event at index 2. It starts
    // at shots[3], the first shot after the break in the code.
    ASSERT_EQ(reel.size(), 4u);
    EXPECT_EQ(reel[2].mode, EventMode::Both);
    EXPECT_EQ(reel[2].roll, kFirstJobTape);
    EXPECT_EQ(reel[2].play_in, shots[3].code);
    EXPECT_EQ(reel[2].record_in, shots[3].position);
    EXPECT_EQ(menu_desttape_flag(kFirstJobReel), kNonDropTape);
    log_load_reel_labels();
    EXPECT_EQ(log_reel_label(kFirstJobReel), "Built-in tape");

    // The reel holds the whole tape, so that the takes can be edited at once.
    const int32_t frames = shots.back().position + shots.back().frames;
    for (const char* file : {"REEL001.AVS", "AUDL001.AVS", "AUDR001.AVS"}) {
        std::optional<AvsReader> reader =
            AvsReader::open(file, file[0] == 'R' ? AvsKind::Video : AvsKind::Audio);
        ASSERT_TRUE(reader) << file;
        EXPECT_EQ(reader->frame_count(), static_cast<uint32_t>(frames)) << file;
    }
    Bytes picture;
    std::optional<AvsReader> video = AvsReader::open("REEL001.AVS", AvsKind::Video);
    EXPECT_TRUE(video && video->read_frame(static_cast<uint32_t>(frames) - 1, picture));
    EXPECT_EQ(disk_image_faults(workstation.studio() / "c.img"), "");

    const std::unique_ptr<StillImageFile> title = still_load("STIL001.UVI");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y[0], kTransparentLuma);
    // The label is a character array, so exactly the 13 characters of "Kestrel title" are taken
    // for the comparison.
    EXPECT_EQ(std::string(title->descriptor.label.data(), 13), "Kestrel title");
}

TEST(FirstStart, ReopensInTheJobLastUsedWhileItIsAJob) {
    TestWorkstation workstation(SupportFiles::Installed);
    ASSERT_TRUE(ksstart_choose_job());
    ASSERT_TRUE(dos_make_dir("C:\\OTHER"));
    ASSERT_TRUE(job_create_files("C:\\OTHER"));
    // job_remember_current takes no path and works on the current directory, so the change of
    // directory has to come first.
    ASSERT_TRUE(dos_change_dir("C:\\OTHER"));
    job_remember_current();
    EXPECT_EQ(ksstart_choose_job(), "C:\\OTHER");

    // Without its scene table the directory no longer passes as a job, although it is still the
    // one remembered; the choice falls back to the first job.
    ASSERT_TRUE(dos_remove("C:\\OTHER\\SCENES.DBF"));
    EXPECT_EQ(ksstart_choose_job(), "C:\\DEMO");
}

TEST(FirstStart, AFirstJobThatCannotBeWrittenLeavesNothing) {
    TestWorkstation workstation(SupportFiles::Installed);
    // From the first files to the end of the reel.
    for (const uint32_t healthy : {10u, 100u, 300u, 1000u}) {
        // A larger number lets more of the work succeed before the disk is full, so each round
        // fails at a later stage.
        dos_inject_fault(DiskFault::DiskFull, healthy);
        const bool created = first_job_create();
        const bool struck = dos_fault_struck();
        dos_inject_fault(DiskFault::None);
        // When the fault never struck, the job was completed within this allowance, and a larger
        // one would not strike either.
        if (!struck) break;
        EXPECT_FALSE(created) << healthy;
        // The directory itself must be gone too, or the next round would not start from an empty
        // studio.
        EXPECT_FALSE(dos_file_info("C:\\DEMO")) << healthy;
        EXPECT_EQ(sys_current_dir(), "C:\\");
    }
    EXPECT_EQ(disk_image_faults(workstation.studio() / "c.img"), "");
}

TEST(OutsideTools, EachIsInstalledAndReturnsWhereItsCallerExpects) {
    TestWorkstation workstation;
    struct Case {
        const char* tool;
        Arguments arguments;
        const char* program;
        Arguments after;
    };
    // Most tools return to a fixed program with fixed arguments. Two take it from their own: ks8
    // reduces the path in its first argument to ks3 and passes the rest on, while compakt returns
    // to its second argument, ks5, and drops the others.
    const Case cases[] = {
        {"kspaint", {}, "ks2", {}},
        {"archivr", {"1"}, "ks1", {"2"}},
        {"volsetup", {"3", "D"}, "ks1", {"2"}},
        {"kscfg2", {"/1"}, "ks1", {"2"}},
        {"rshow1", {"5"}, "ks1", {"2"}},
        {"reelshow", {"/r"}, "ks1", {"2"}},
        {"rshow6", {}, "ks1", {"2"}},
        {"ks6", {"a", "b"}, "ks1", {}},
        {"ks8", {"C:\\KESTREL\\KS3.EXE", "x"}, "ks3", {"x"}},
        {"compakt", {"D:", "ks5", "1"}, "ks5", {}},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(machine_program_exists(test.tool)) << test.tool;
        const OutsideTool* tool = outside_tool(test.tool);
        ASSERT_NE(tool, nullptr) << test.tool;
        const NextProgram next = outside_tool_return(*tool, test.arguments);
        EXPECT_EQ(next.program, test.program) << test.tool;
        EXPECT_EQ(next.arguments, test.after) << test.tool;
    }
    // Null tells a caller that the name is not one of the outside tools.
    EXPECT_EQ(outside_tool("ks3"), nullptr);
}

}  // namespace
}  // namespace kestrel
