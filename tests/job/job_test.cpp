// The job's tables and lists: the destination tapes, labels, the scene log and the lists of reel files.
// Tables are judged by dbf_dump and index_dump.
#include <gtest/gtest.h>

#include "base/text.h"
#include "job/desttape.h"
#include "job/file_list.h"
#include "job/job_files.h"
#include "job/labels.h"
#include "job/messages.h"
#include "job/scene_table.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Each test starts with a workstation of its own and freshly created job files, and collects in
// messages what the job code reports.
struct Job : testing::Test {
    TestWorkstation workstation;
    std::vector<std::string> messages;

    void SetUp() override {
        ASSERT_TRUE(job_create_files());
        // The hook holds a pointer to this fixture, so each test sets its own. Title and text are
        // joined by a space, which is the form the tests compare.
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " " + std::string(text));
        });
    }

    // What an outside reader finds in a table of the job.
    std::string dumped(const std::string& table, const std::string& index = "", const std::string& key = "") {
        // The dump tools run on the host and need a host path, so the file is copied to drive A:,
        // whose folder there is floppy-a. With an index named, the result is the dump of the index
        // and not of the table.
        const std::string floppy = (workstation.studio() / "floppy-a").string() + "/";
        EXPECT_TRUE(dos_copy_file(table + ".DBF", "A:\\" + table + ".DBF"));
        if (index.empty())
            return run_host_command({"dbf_dump", floppy + to_lower_text(table) + ".dbf"}).output;
        EXPECT_TRUE(dos_copy_file(index + ".NDX", "A:\\" + index + ".NDX"));
        return run_host_command({"index_dump", floppy + to_lower_text(index) + ".ndx", key}).output;
    }

    static std::string to_lower_text(std::string text) {
        for (char& c : text) c = to_lower(c);
        return text;
    }
};

TEST_F(Job, TheTapeListKeepsItsOrderAndOneLineATape) {
    ASSERT_TRUE(dos_remove(kDestTapeList));
    // Removing a tape from a list that does not exist succeeds and must not create the file.
    EXPECT_TRUE(edl_desttape_remove(3));
    EXPECT_FALSE(dos_file_exists(kDestTapeList));
    ASSERT_TRUE(edl_desttape_set(7, kDropFrameTape));
    EXPECT_EQ(dos_read_text(kDestTapeList), "007 D\n");

    // Numbers padded with spaces are accepted, and the first change rewrites every line with three
    // digits: "  3 S" becomes "003 S". The unknown flag X is carried along unchanged.
    ASSERT_TRUE(dos_write_text(kDestTapeList, "  3 S\n010 D\n 12 X\n"));  // as capture writes them
    const struct {
        int tape;
        char flag;
        const char* list;
    } steps[] = {
        {7, kEditedTape, "003 S\n007  \n010 D\n012 X\n"},
        {3, kEditedTape, "003  \n007  \n010 D\n012 X\n"},  // the same tape, however it was written
        {20, kDropFrameTape, "003  \n007  \n010 D\n012 X\n020 D\n"},
    };
    // Each step works on the list the one before it left, so the steps cannot be reordered.
    for (const auto& step : steps) {
        ASSERT_TRUE(edl_desttape_set(step.tape, step.flag));
        EXPECT_EQ(dos_read_text(kDestTapeList), step.list);
    }
    EXPECT_TRUE(ed_tape_is_drop_frame(10));
    EXPECT_FALSE(ed_tape_is_drop_frame(7));
    EXPECT_EQ(menu_desttape_flag(12), 'X');
    ASSERT_TRUE(edl_desttape_remove(7));
    EXPECT_EQ(dos_read_text(kDestTapeList), "003  \n010 D\n012 X\n020 D\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Job, ADamagedOrUnwritableTapeListIsReportedAndKept) {
    // One unreadable line makes the whole change fail, since writing the list back would lose that
    // line.
    ASSERT_TRUE(dos_write_text(kDestTapeList, "003 D\nxyz\n"));
    EXPECT_FALSE(edl_desttape_set(5, kEditedTape));
    EXPECT_EQ(messages, std::vector<std::string>{"File error:   12"});
    EXPECT_EQ(dos_read_text(kDestTapeList), "003 D\nxyz\n");

    ASSERT_TRUE(dos_write_text(kDestTapeList, "003 D\n004 D\n"));
    messages.clear();
    // The fault stays on over both calls, hence two messages, and the old list must survive each
    // failed write.
    dos_inject_fault(DiskFault::DiskFull);
    EXPECT_FALSE(edl_desttape_set(5, kEditedTape));
    EXPECT_FALSE(edl_desttape_remove(3));
    dos_inject_fault(DiskFault::None);
    EXPECT_EQ(messages, (std::vector<std::string>{"File error:   13", "File error:   13"}));
    EXPECT_EQ(dos_read_text(kDestTapeList), "003 D\n004 D\n");
}

TEST_F(Job, LabelsAreLookedUpAndSavedWithoutTheBlankOnes) {
    ASSERT_TRUE(log_load_reel_labels());
    EXPECT_EQ(log_reel_label(5), " ");
    log_set_reel_label(5, "Harbour at dawn");
    log_set_reel_label(9, "Interview");
    // Setting a label again replaces it, and it is cut to 29 characters, which ends this one at
    // "of m".
    log_set_reel_label(5, "Harbour at dusk, a label of more than 29 characters");
    // A label of blanks counts as none, so reel 9 gets no record when the labels are saved.
    log_set_reel_label(9, "   ");
    ASSERT_TRUE(log_save_reel_labels());
    EXPECT_EQ(dumped("LABELS"), "5:Harbour at dusk, a label of m\n");
    ASSERT_TRUE(log_load_reel_labels());
    EXPECT_EQ(log_reel_label(5), "Harbour at dusk, a label of m");
    EXPECT_EQ(log_reel_label(9), " ");

    // A failed load also drops the labels already in memory, so reel 5 reads as a single space
    // again.
    ASSERT_TRUE(dos_remove("LABELS.DBF"));
    EXPECT_FALSE(log_load_reel_labels());
    EXPECT_EQ(log_reel_label(5), " ");
    EXPECT_FALSE(log_save_reel_labels());
}

TEST_F(Job, SceneLabelsSplitIntoTheirFields) {
    const struct {
        const char* label;
        const char* prefix;
        int scene;
        const char* angle;
    } labels[] = {{"A12B", "A", 12, "B"}, {"12", "", 12, ""}, {"AB7CD", "AB", 7, "CD"}, {"X", "X", 0, ""}};
    // The letters before the digits are the prefix and what follows them is the angle. Without
    // digits, as in "X", all of it is prefix and the scene is 0.
    for (const auto& l : labels) {
        SceneRecord record;
        log_parse_scene_label(l.label, record);
        EXPECT_EQ(std::tie(record.prefix, record.scene, record.camera_angle),
                  std::tuple(std::string(l.prefix), l.scene, std::string(l.angle)))
            << l.label;
    }
    EXPECT_EQ(log_scene_label({.scene = 7}), " 7");
    // The key is the reel times 10,000,000 plus the frame: 30,000,000 + 1,079,999. Sorting by it
    // therefore sorts by reel and then by time.
    EXPECT_EQ(log_key(3, 1'079'999), 31'079'999.0);
}

TEST_F(Job, TheSceneLogIsSoughtByReelAndTime) {
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes);
    // Written out of order on purpose of the check below: the index must list records 3, 2, 4, 1.
    const SceneRecord takes[] = {{.roll = 7, .scene = 1, .play_in = 50, .play_out = 80},
                                 {.roll = 5, .scene = 2, .play_in = 2000, .play_out = 2100},
                                 {.roll = 5, .scene = 3, .play_in = 0, .play_out = 900},
                                 {.roll = 7, .scene = 4, .play_in = 0, .play_out = 40}};
    for (const SceneRecord& take : takes) ASSERT_GT(log_write_scene(*scenes, take), 0);
    // The dump reads the file on disk, so the records have to be written out first.
    ASSERT_TRUE(scenes->flush());
    EXPECT_EQ(dumped("SCENES", "LOGKEY", "LOGKEY"), "50000000 3\n50002000 2\n70000000 4\n70000050 1\n");

    const struct {
        int roll;
        TimeCode frame;
        int scene;
    } seeks[] = {{5, 1000, 3}, {5, 2000, 2}, {6, 0, 2}, {9, 0, 1}};
    // The take found has the highest key not above the one sought. Reel 6 has no takes, so
    // 60,000,000 falls back to 50,002,000, which is scene 2.
    for (const auto& seek : seeks) {
        ASSERT_GT(log_find_take(*scenes, seek.roll, seek.frame), 0);
        EXPECT_EQ(log_read_scene(*scenes).scene, seek.scene) << seek.roll << " " << seek.frame;
    }

    ASSERT_TRUE(log_remove_reel_takes(*scenes, 7));
    ASSERT_TRUE(scenes->pack());
    std::vector<int> left;
    // The walk follows the index and not the order of writing, so scene 3, which starts at frame
    // 0, comes before scene 2.
    for (bool more = scenes->top(); more; more = scenes->skip())
        left.push_back(log_read_scene(*scenes).scene);
    EXPECT_EQ(left, (std::vector{3, 2}));
}

TEST_F(Job, ReelListsCoverEveryDriveAndShowTheLabels) {
    ASSERT_TRUE(dos_make_dir("D:\\JOB") && dos_make_dir("C:\\JOB"));
    // Empty files are enough, because the lists are made from the file names and the labels.
    for (const char* file : {"C:\\JOB\\REEL012.DBF", "C:\\JOB\\REEL003.DBF", "D:\\JOB\\REEL007.DBF"})
        ASSERT_TRUE(dos_write_text(file, ""));
    ASSERT_TRUE(log_load_reel_labels());
    log_set_reel_label(7, "Titles");
    // Sorting runs across the drives, so 007 from D: stands between the two from C:. A line is the
    // number, a space and the label, and a missing label is itself a space, hence the two at the
    // end.
    EXPECT_EQ(log_list_reel_files("*:\\JOB\\REEL???.DBF", ListOrder::Sorted),
              (FileNameList{"003  ", "007 Titles", "012  "}));
    const FileNameList found = log_list_reel_files("*:\\JOB\\REEL???.DBF", ListOrder::Directory);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.back(), "007 Titles");  // drive D: comes last
    EXPECT_EQ(log_listed_number(found.back()), 7);
    EXPECT_TRUE(log_list_reel_files("C:\\JOB\\NONE???.DBF", ListOrder::Sorted).empty());
    EXPECT_EQ(log_list_files("C:\\JOB\\*.DBF", ListOrder::Sorted),
              (FileNameList{"REEL003.DBF", "REEL012.DBF"}));
}

}  // namespace
}  // namespace kestrel
