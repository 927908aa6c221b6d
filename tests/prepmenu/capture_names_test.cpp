/*
 * Checks the table that prep_write_capture_names() builds from the reel labels: 1000 slots of 30
 * characters, where the slot of number n starts at byte 30 * n.
 */
#include "prepmenu/capture_names.h"

#include <gtest/gtest.h>

#include "job/job_files.h"
#include "job/labels.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(CaptureNames, OneBlankPaddedSlotOfThirtyForEachFileNumber) {
    TestWorkstation workstation;
    ASSERT_TRUE(job_create_files());
    ASSERT_TRUE(prep_write_capture_names());
    EXPECT_EQ(dos_read_text("captname.in"), std::string(30000, ' '));

    log_set_reel_label(5, "Harbour");
    log_set_reel_label(7, std::string(29, 'x'));
    log_set_reel_label(999, "Last");
    ASSERT_TRUE(log_save_reel_labels());
    ASSERT_TRUE(prep_write_capture_names());
    const std::optional<std::vector<uint8_t>> table = dos_read_file("captname.in");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 30000u);
    const std::string text(table->begin(), table->end());
    // Label 5 starts at 5 * 30 = 150. Number 6 has no label and stays blank, and 999 fills the
    // last slot, from 29970 to the end.
    EXPECT_EQ(text.substr(150, 30), "Harbour" + std::string(23, ' '));
    EXPECT_EQ(text.substr(180, 30), std::string(30, ' '));
    EXPECT_EQ(text.substr(210, 30), std::string(29, 'x') + " ");
    EXPECT_EQ(text.substr(29970, 30), "Last" + std::string(26, ' '));
}

}  // namespace
}  // namespace kestrel
