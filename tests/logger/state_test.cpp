// What the logger keeps while it runs lasts as long as its workstation, so that its tests run in any order in
// one process.
#include <gtest/gtest.h>

#include "job/job_files.h"
#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/takes/take_table.h"
#include "support/test_workstation.h"
#include "ui/draw/style.h"

namespace kestrel {
namespace {

TEST(LoggerState, EachWorkstationStartsTheLoggerAfresh) {
    {
        TestWorkstation workstation;
        ASSERT_TRUE(job_create_files());
        ASSERT_TRUE(log_open_scenes());  // and left open when the workstation is switched off
        log_settings() = {.limit_motion = true, .timecode_display = true};
        log_layout() = log_layout_for(true);
        log_take_list().rows.resize(6);
        log_take_list().selected = 3;
        log_list_colours(kStyleTextField);
    }
    TestWorkstation workstation;
    EXPECT_FALSE(log_settings().limit_motion);
    EXPECT_FALSE(log_settings().timecode_display);
    EXPECT_FALSE(log_layout().single_screen);
    EXPECT_TRUE(log_take_list().rows.empty());
    EXPECT_EQ(log_take_list().selected, 0);
    EXPECT_FALSE(log_scene_table().has_value());
    EXPECT_EQ(log_list_style(), kStyleMenu);
}

}  // namespace
}  // namespace kestrel
