/*
 * Saves areas of the screen, draws over them and checks that they come back exactly, with one kind
 * of store allowed at a time so that a failure points to it. A save yields a slot number;
 * restoring puts the picture back and frees the slot, while putting back draws it and keeps the
 * slot. The choice of stores outlives a test, so each one leaves it at kStoreAny.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "platform/machine/ems.h"
#include "platform/machine/program.h"
#include "support/test_workstation.h"
#include "ui/last_error.h"
#include "ui/screen/save_under.h"

namespace kestrel {
namespace {

constexpr const char* kFile = "C:\\KESTREL\\$DAZIDU$.SAV";

class SaveUnder : public testing::Test {
protected:
    SaveUnder() {
        gfx_set_display_mode(DisplayMode::Graphics);
        ui_set_error_code(UiError::None);
        dos_make_dir("C:\\KESTREL");
        // Noise makes a picture that comes back shifted or with planes mixed up differ from the
        // original, which a plain screen would hide.
        draw_noise();
    }
    ~SaveUnder() override {
        ui_saveunder_free_all();
        ui_saveunder_set_stores(kStoreAny);
    }

    static void draw_noise() {
        // The fixed seed gives the same picture at each call, so a test can draw it afresh for the
        // next store.
        std::mt19937 random(7);
        Bitmap noise(kScreenWidth, kScreenHeight);
        for (Colour& pixel : noise.pixels) pixel = random() % kScreenColours;
        gfx_copy_bitmap(noise, {0, 0});
    }

    // A member, so it is up before the constructor body draws and still there while the destructor
    // frees the slots.
    TestWorkstation workstation;
};

TEST_F(SaveUnder, EachStorePutsTheScreenBackPixelForPixel) {
    const struct {
        unsigned store;
        const char* name;
    } stores[] = {{kStoreEms, "EMS"}, {kStoreMemory, "memory"}, {kStoreDisk, "disk"}};
    for (const auto& [store, name] : stores) {
        ui_saveunder_set_stores(store);
        const Bitmap before = gfx_screen_copy();
        const UiRect whole = kScreenRect;
        const UiRect box{37, 51, 601, 433};
        // The inner save is made while the screen is untouched and restored first. The colour 9
        // then painted inside the box, from (47, 61) to (591, 423), has to vanish with the outer
        // restore, as does the colour 3 around it.
        const int outer = ui_saveunder_save(whole);
        const int inner = ui_saveunder_save(box);
        ASSERT_NE(outer, kNoSaveUnder) << name;
        ASSERT_NE(inner, kNoSaveUnder) << name;
        gfx_paint_rect(kScreenRect, 3);
        ui_saveunder_restore(inner);
        gfx_paint_rect(box.grown(-10), 9);
        ui_saveunder_restore(outer);
        EXPECT_EQ(gfx_screen_copy(), before) << name;
        EXPECT_EQ(ui_error_code(), UiError::None) << name;
    }
    // Disk comes last in the table. Restoring both areas leaves the file in place with its records
    // free; ui_saveunder_free_all() deletes it.
    EXPECT_TRUE(dos_file_exists(kFile));
    ui_saveunder_free_all();
    EXPECT_FALSE(dos_file_exists(kFile));
}

TEST_F(SaveUnder, AnAreaCanBePutBackMovedAndAgain) {
    for (const unsigned store : {kStoreEms, kStoreMemory, kStoreDisk}) {
        ui_saveunder_set_stores(store);
        draw_noise();
        const UiRect r{10, 10, 109, 59};
        const Bitmap before = gfx_screen_copy();
        const int slot = ui_saveunder_save(r);
        // The two numbers are a distance and not a position: the corner (10, 10) lands on (210,
        // 110), then on (210, 210), and (109, 59) on (309, 159) and (309, 259). The second call
        // works because the first kept the slot.
        ui_saveunder_put_back(slot, 200, 100);
        ui_saveunder_put_back(slot, 200, 200);
        for (const int dy : {100, 200}) {
            EXPECT_EQ(gfx_pixel({210, 10 + dy}), before.at({10, 10})) << store;
            EXPECT_EQ(gfx_pixel({309, 59 + dy}), before.at({109, 59})) << store;
        }
        ui_saveunder_restore(slot, 0, 0);
        ui_saveunder_restore(slot, 0, 0);  // already free
        EXPECT_EQ(ui_error_code(), UiError::SaveUnderWrongStore);
        ui_set_error_code(UiError::None);
    }
}

TEST_F(SaveUnder, TheEraseOnlyStoreFillsTheAreaWithTheBackColour) {
    ui_saveunder_set_stores(kStoreEraseOnly);
    // The second colour is the back colour, the one the restore fills with.
    gfx_set_colours(0, 11);
    const UiRect r{100, 100, 199, 149};
    const int slot = ui_saveunder_save(r);
    ASSERT_NE(slot, kNoSaveUnder);
    ui_saveunder_restore(slot);
    for (const UiPoint p : {UiPoint{100, 100}, UiPoint{199, 149}}) EXPECT_EQ(gfx_pixel(p), 11);
    // Rectangles include their right and bottom edges, so this is the first pixel diagonally
    // outside. The check relies on the noise not having colour 11 here, which the fixed seed
    // settles.
    EXPECT_NE(gfx_pixel({200, 150}), 11);
}

TEST_F(SaveUnder, TwentyFourAreasAtMost) {
    ui_saveunder_set_stores(kStoreMemory);
    std::vector<int> slots;
    for (int i = 0; i < 24; ++i) slots.push_back(ui_saveunder_save({0, 0, 9, 9}));
    EXPECT_THAT(slots, testing::Not(testing::Contains(kNoSaveUnder)));
    EXPECT_EQ(ui_saveunder_save({0, 0, 9, 9}), kNoSaveUnder);
    EXPECT_EQ(ui_error_code(), UiError::SaveUnderNoSlot);
    // With all 24 slots taken, the one given up is the only free one, so the next save has to
    // return its number.
    ui_saveunder_discard(slots[5]);
    EXPECT_EQ(ui_saveunder_save({0, 0, 9, 9}), slots[5]);
    // A slot number that carries a second one in its high byte names its low byte.
    ui_saveunder_restore(slots[3] + 256 * 7);
    EXPECT_EQ(ui_saveunder_save({0, 0, 9, 9}), slots[3]);
}

TEST_F(SaveUnder, DiskRecordsAreTakenFromTheHeadAndGivenBackToTheTail) {
    ui_saveunder_set_stores(kStoreDisk);
    // Three bands: the whole width of the screen, 50 rows to a band.
    const int slot = ui_saveunder_save({0, 0, 639, 149});
    ASSERT_NE(slot, kNoSaveUnder);
    EXPECT_EQ(dos_file_info(kFile)->size, 10u * 16384);
    // Three bands leave 7 of the 10 records, and 350 rows need 350 / 50 = 7, yet the file still
    // grows, to 14.
    const int second = ui_saveunder_save({0, 0, 639, 349});  // seven bands: the file grows by four
    ASSERT_NE(second, kNoSaveUnder);
    EXPECT_EQ(dos_file_info(kFile)->size, 14u * 16384);
    const Bitmap before = gfx_screen_copy();
    gfx_paint_rect({0, 0, 639, 349}, 1);
    // Not in reverse order, which is harmless here: nothing was drawn between the two saves, so
    // both hold the same pixels for rows 0 to 149.
    ui_saveunder_restore(slot);
    ui_saveunder_restore(second);
    EXPECT_EQ(gfx_screen_copy(), before);
    // The records given back are used again before the file grows.
    for (int i = 0; i < 2; ++i) ASSERT_NE(ui_saveunder_save({0, 0, 639, 249}), kNoSaveUnder);
    EXPECT_EQ(dos_file_info(kFile)->size, 14u * 16384);
}

TEST_F(SaveUnder, TheDiskFileLiesInTheDirectoryAndUnderTheNameGiven) {
    constexpr const char* kElsewhere = "C:\\SAVES\\UNDER.SAV";
    ASSERT_TRUE(dos_make_dir("C:\\SAVES"));
    ui_saveunder_set_dir("C:\\SAVES");
    ui_saveunder_set_name("UNDER.SAV");
    ui_saveunder_set_stores(kStoreDisk);
    const Bitmap before = gfx_screen_copy();
    const int slot = ui_saveunder_save({10, 10, 109, 59});
    ASSERT_NE(slot, kNoSaveUnder);
    EXPECT_TRUE(dos_file_exists(kElsewhere));
    EXPECT_FALSE(dos_file_exists(kFile));
    gfx_paint_rect({10, 10, 109, 59}, 2);
    ui_saveunder_restore(slot);
    EXPECT_EQ(gfx_screen_copy(), before);
    ui_saveunder_free_all();
    EXPECT_FALSE(dos_file_exists(kElsewhere));
    // Back to the start-up's place: the directory that TMP names.
    ui_saveunder_set_dir(machine_getenv("TMP").value_or(""));
    // The fixture's destructor resets the stores but neither the directory nor the name, so the
    // test puts both back itself.
    ui_saveunder_set_name("$DAZIDU$.SAV");
}

TEST(SaveUnderWithoutEms, TheNextStoreIsUsed) {
    // The fixture's workstation has EMS, so this test builds its own without any and does the mode
    // setting and the clearing up by hand.
    TestWorkstation workstation({.ems_pages = 0});
    gfx_set_display_mode(DisplayMode::Graphics);
    ui_saveunder_set_stores(kStoreEms | kStoreMemory);
    // Colours the left half of the saved area, so that the picture has an edge in it which must
    // return to the same column.
    gfx_paint_rect({0, 0, 49, 99}, 4);
    const Bitmap before = gfx_screen_copy();
    const int slot = ui_saveunder_save({0, 0, 99, 99});
    ASSERT_NE(slot, kNoSaveUnder);
    gfx_paint_rect(kScreenRect, 0);
    ui_saveunder_restore(slot);
    EXPECT_EQ(gfx_screen_copy(), before);
    ui_saveunder_free_all();
    ui_saveunder_set_stores(kStoreAny);
}

}  // namespace
}  // namespace kestrel
