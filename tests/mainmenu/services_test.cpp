/*
 * Checks that the free space the menu reports follows what is written to a drive, and that a
 * missing drive gives no figure.
 */
#include "mainmenu/services.h"

#include <gtest/gtest.h>

#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(DriveFreeBytes, CountsTheFreeClustersOfUsableDrivesOnly) {
    TestWorkstation workstation;
    make_test_job();
    const std::optional<uint32_t> before = menu_drive_free_bytes('D');
    ASSERT_TRUE(before);
    EXPECT_GT(*before, 0u);
    ASSERT_TRUE(dos_write_text("D:\\JOB\\BIG.DAT", std::string(100'000, 'x')));
    const std::optional<uint32_t> after = menu_drive_free_bytes('D');
    ASSERT_TRUE(after);
    // Files take whole clusters, so the drop may be more than the 100,000 bytes written but not
    // less.
    EXPECT_GE(*before - *after, 100'000u);
    EXPECT_EQ(*after, dos_free_bytes('D'));
    EXPECT_FALSE(menu_drive_free_bytes('F')) << "no such drive, so marked unusable";
}

}  // namespace
}  // namespace kestrel
