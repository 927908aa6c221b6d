// EDL titles: a failed save is reported and the table keeps every title that it had.
#include "editor/titles/titles.h"

#include "edit_fixture.h"
#include "job/job_files.h"
#include "job/labels.h"
#include "platform/dos/faults.h"
#include "platform/tables/table.h"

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

// A table that another program left with a deleted record and two records of one number: the deleted one
// is no title, and lookups and changes take the first of the two.
TEST_F(Titles, DeletedRecordsAreSkippedAndTheFirstOfTwoHolds) {
    ASSERT_TRUE(job_create_files());
    {
        std::optional<Table> table = Table::open(kLabelsTable);
        ASSERT_TRUE(table);
        const Field number = table->field("NUMBER");
        const Field label = table->field("LABEL");
        for (const auto& [edl, text, deleted] :
             {std::tuple(4, "Gone", true), std::tuple(5, "First", false), std::tuple(5, "Second", false)}) {
            table->blank();
            table->set_int(number, edl);
            table->set_text(label, text);
            table->set_deleted(deleted);
            ASSERT_TRUE(table->append());
        }
        ASSERT_TRUE(table->close());
    }
    ed_labels_load();
    EXPECT_EQ(ed_label_of_edl(4), " ");
    EXPECT_EQ(ed_label_of_edl(5), "First");
    ed_label_set(5, "Changed");
    ASSERT_TRUE(ed_labels_save());
    ed_labels_load();
    EXPECT_EQ(ed_label_of_edl(5), "Changed");
    ed_label_set(5, "");
    ASSERT_TRUE(ed_labels_save());
    ed_labels_load();
    EXPECT_EQ(ed_label_of_edl(5), "Second");  // the title that stood behind the first
}

}  // namespace
}  // namespace kestrel
