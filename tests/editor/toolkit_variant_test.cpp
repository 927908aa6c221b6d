// The editor's toolkit keeps the screen under its boxes in expanded memory, or else only erases it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "support/test_workstation.h"
#include "ui/last_error.h"
#include "ui/options.h"
#include "ui/program/startup.h"
#include "ui/screen/save_under.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

constexpr UiRect kBox{100, 100, 199, 149};
constexpr Colour kDrawn = 4;
constexpr Colour kCovering = 9;

struct EditorToolkit : testing::Test {
    void start(int ems_pages) {
        workstation.emplace(StudioSettings{.ems_pages = ems_pages}, SupportFiles::Installed);
        ui_graphics_start(std::vector<std::string>{}, kEditorToolkit);
        gfx_paint_rect(kBox, kDrawn);
    }
    ~EditorToolkit() override {
        ui_saveunder_free_all();
        ui_screen_close();
        ui_set_error_code(UiError::None);
    }
    // A box's area saved, covered and put back: what stands there then.
    static Colour after_a_box() {
        const int slot = ui_saveunder_save(kBox);
        EXPECT_NE(slot, kNoSaveUnder);
        gfx_paint_rect(kBox, kCovering);
        ui_saveunder_restore(slot);
        return gfx_pixel({kBox.left + 5, kBox.top + 5});
    }

    std::optional<TestWorkstation> workstation;
};

TEST_F(EditorToolkit, BoxesKeepTheirScreenInExpandedMemory) {
    start(896);
    EXPECT_EQ(ui_saveunder_stores(), kStoreEms | kStoreEraseOnly);
    EXPECT_EQ(after_a_box(), kDrawn);
}

// Without expanded memory the area is erased, no store file is ever made, and 24 areas are the most.
TEST_F(EditorToolkit, WithoutExpandedMemoryBoxesEraseTheirArea) {
    start(0);
    const Colour covered = after_a_box();
    EXPECT_NE(covered, kDrawn);
    EXPECT_NE(covered, kCovering);
    std::vector<int> slots;
    for (int i = 0; i < 24; ++i) slots.push_back(ui_saveunder_save(kBox));
    EXPECT_EQ(std::count(slots.begin(), slots.end(), kNoSaveUnder), 0);
    EXPECT_EQ(ui_saveunder_save(kBox), kNoSaveUnder);
    EXPECT_EQ(ui_error_code(), UiError::SaveUnderNoSlot);
    EXPECT_FALSE(dos_file_exists("C:\\KESTREL\\$DAZIDU$.SAV"));
    EXPECT_FALSE(dos_file_exists("$DAZIDU$.SAV"));
}

}  // namespace
}  // namespace kestrel
