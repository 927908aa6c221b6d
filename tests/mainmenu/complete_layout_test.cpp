// Where the main menu's choice dialogs and the movie forms stand, and how large they are, on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "mainmenu/complete/export_dialogs.h"
#include "mainmenu/services.h"
#include "platform/graphics/keys.h"
#include "platform/graphics/outside.h"
#include "support/test_workstation.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

struct Layout : testing::Test {
    TestWorkstation workstation{SupportFiles::Installed};
    std::optional<Bitmap> before;
    UiRect drawn{};

    Layout() {
        ui_graphics_start(std::vector<std::string>{});
        ui_load_look("ksc.att");
        ui_open_desktop("Desktop");
        ui_input_start();
        before = gfx_screen_copy();
        // The first wait for input measures what was drawn over the desktop, and leaves with Esc.
        workstation.when_idle([this] {
            if (drawn.right >= 0) return;
            drawn = changed_area(gfx_screen_copy());
            gfx_post_key(*key_from_name("Esc"));
        });
    }
    ~Layout() override {
        ui_input_stop();
        ui_screen_close();
    }

    UiRect changed_area(const Bitmap& after) const {
        UiRect area{kScreenWidth, kScreenHeight, -1, -1};
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (before->at({x, y}) == after.at({x, y})) continue;
                area = {std::min<int16_t>(area.left, x), std::min<int16_t>(area.top, y),
                        std::max<int16_t>(area.right, x), std::max<int16_t>(area.bottom, y)};
            }
        }
        return area;
    }
    UiRect measure(const std::function<void()>& show) {
        drawn = {0, 0, -1, -1};
        show();
        return drawn;
    }
};

// 64 pixels a button and two more, or 88 for a wide one, by 120, at the corner asked for.
TEST_F(Layout, AChoiceDialogIsSizedByItsButtonCount) {
    const std::vector<ControlRecord> three = {ui_button("A:", 'A'), ui_button("B:", 'B'),
                                              ui_button("C:", 'C')};
    for (const bool wide : {false, true}) {
        const UiRect box = measure([&] {
            EXPECT_FALSE(
                menu_choice_dialog({.text = "Drive", .buttons = three, .x = 100, .y = 120, .wide = wide}));
        });
        const UiRect framed = ui_style_outer_rect(UiRect::sized({0, 0}, wide ? 440 : 320, 120), kStyleBox);
        EXPECT_EQ(box, UiRect::sized({100, 120}, framed.width(), framed.height())) << wide;
    }
}

// The MOV form has no choice between CD-ROM and hard drive, and is shorter by their band.
TEST_F(Layout, TheMovFormIsShorterThanTheAviFormByItsFormatBand) {
    AssemblySettings settings;
    const UiRect avi = measure([&] { EXPECT_FALSE(asm_movie_export_dialog(settings, 4, false)); });
    const UiRect mov = measure([&] { EXPECT_FALSE(asm_movie_export_dialog(settings, 4, true)); });
    EXPECT_EQ(avi.width(), mov.width());
    EXPECT_EQ(avi.height() - mov.height(), 72);
}

}  // namespace
}  // namespace kestrel
