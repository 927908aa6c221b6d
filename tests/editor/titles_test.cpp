// EDL titles: a failed save is reported and the table keeps every title that it had.
#include "editor/titles/titles.h"

#include "edit_fixture.h"
#include "job/job_files.h"
#include "platform/dos/faults.h"

namespace kestrel {
namespace {

using Titles = EditorFixture;

TEST_F(Titles, FailedSaveIsReportedAndLosesNone) {
    ASSERT_TRUE(job_create_files());
    ed_labels_load();
    ed_label_set(3, "Harbour at dawn");
    ed_label_set(7, "Interview");
    ASSERT_TRUE(ed_labels_save());

    ed_label_set(3, "Renamed");
    ed_label_set(9, "New one");
    bool struck = false;
    for (uint32_t healthy = 0; !struck || healthy < 40; ++healthy) {
        messages.clear();
        dos_inject_fault(DiskFault::FailedWrite, healthy);
        const bool saved = ed_labels_save();
        struck = dos_fault_struck();
        dos_inject_fault(DiskFault::None);
        if (!struck) break;
        ed_labels_load();
        if (saved) {  // the write that failed came after the table was safely in place
            EXPECT_EQ(ed_label_of_edl(3), "Renamed") << healthy;
            EXPECT_EQ(ed_label_of_edl(9), "New one") << healthy;
            EXPECT_TRUE(messages.empty()) << healthy;
        } else {
            EXPECT_EQ(messages.size(), 1u) << healthy;
            EXPECT_EQ(ed_label_of_edl(3), "Harbour at dawn") << healthy;
            EXPECT_EQ(ed_label_of_edl(7), "Interview") << healthy;
        }
        ed_label_set(3, "Renamed");
        ed_label_set(9, "New one");
    }
    ASSERT_TRUE(ed_labels_save());
    ed_labels_load();
    EXPECT_EQ(ed_label_of_edl(3), "Renamed");
    EXPECT_EQ(ed_label_of_edl(9), "New one");
    EXPECT_EQ(ed_label_of_edl(4), " ");
}

TEST_F(Titles, BlankTitlesAreDroppedAndLongOnesCut) {
    ASSERT_TRUE(job_create_files());
    ed_labels_load();
    ed_label_set(1, "    ");
    ed_label_set(2, std::string(29, 'x') + "yz");
    ASSERT_TRUE(ed_labels_save());
    ed_labels_load();
    EXPECT_EQ(ed_label_of_edl(1), " ");
    EXPECT_EQ(ed_label_of_edl(2), std::string(29, 'x'));
}

}  // namespace
}  // namespace kestrel
