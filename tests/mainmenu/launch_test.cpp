// A hand-over that cannot happen leaves the menu as it was.
#include <gtest/gtest.h>

#include "dialogs/menu_program.h"
#include "platform/graphics/keys.h"
#include "platform/graphics/outside.h"
#include "platform/studio/monitors.h"
#include "support/test_workstation.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Runs the menu's screen and input on a workstation with the support files installed, and collects
// the error boxes that come up.
struct MenuLaunch : testing::Test {
    TestWorkstation workstation{SupportFiles::Installed};
    std::vector<std::string> boxes;

    MenuLaunch() {
        ui_graphics_start(std::vector<std::string>{});
        ui_load_look("ksc.att");
        ui_open_desktop("Desktop");
        ui_input_start();
        // Notes each box that says why, and closes it.
        workstation.when_idle([this] {
            // Fetched at the first idle call and kept, since the hook runs again and again.
            static const Font font = *studio_font(kScreenFontName);
            for (const char* text : {"spawn error 2 kinload 1 nosuch", "spawn error 2 nosuch"}) {
                if (!gfx_find_text(font, text)) continue;
                boxes.emplace_back(text);
                gfx_post_key(*key_from_name("O"));
                return;
            }
        });
    }
    // The body of a destructor runs before members are destroyed, so input and screen stop while
    // the workstation still exists.
    ~MenuLaunch() override {
        ui_input_stop();
        ui_screen_close();
    }
};

TEST_F(MenuLaunch, AMissingProgramIsReportedAndNothingIsHandedOver) {
    // The program that kinload is to load is the missing one, and the box quotes the whole command
    // line.
    menu_launch("kinload 1 nosuch");
    menu_get_ready_and_launch("nosuch", kCentred, kCentred);
    EXPECT_EQ(boxes, (std::vector<std::string>{"spawn error 2 kinload 1 nosuch", "spawn error 2 nosuch"}));
    EXPECT_TRUE(workstation.hand_overs().empty());
}

TEST_F(MenuLaunch, AProgramThatExistsIsHandedOverTo) {
    // Only the check is made here, which must pass without a box.
    EXPECT_TRUE(menu_check_launch("kinload 1 ks2"));
    EXPECT_TRUE(menu_check_launch("ks5sv"));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace kestrel
