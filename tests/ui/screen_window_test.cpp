/*
 * Drives windows on a started desktop and judges them by their records and by the pixels on the
 * screen. Creating a window fills in its record and rectangles, showing it draws it and makes it
 * current, and hiding it brings back what lay beneath. Keys for the reading calls are queued
 * beforehand, since they arrive while those calls wait. Window numbers start at 1 in each test,
 * and several tests count on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/graphics/draw.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "ui/screen/console.h"
#include "ui/screen_fixture.h"

namespace kestrel {
namespace {

// Built without ScreenTest, whose constructor opens the desktop. The error code is cleared first,
// so NoDesktop must come from the refused window. A point then gives -1, whereas over an open
// desktop it gives 0.
TEST(WindowsBeforeTheDesktop, CannotBeMade) {
    TestWorkstation workstation(SupportFiles::Installed);
    ui_graphics_start(std::vector<std::string>{});
    ui_set_error_code(UiError::None);
    EXPECT_EQ(ui_window_create("Early", nullptr, 100, 100), kNoWindow);
    EXPECT_EQ(ui_error_code(), UiError::NoDesktop);
    EXPECT_EQ(ui_window_at_point({10, 10}), -1);
    ui_screen_close();
}

class Windows : public ScreenTest {
protected:
    // The numbers are passed whether or not a window has them, so a test may stop with any set of
    // windows open. The frame width is a default for later windows and goes back to 1.
    ~Windows() override {
        for (int window = 1; window < kWindowCount; ++window) {
            ui_window_hide(window);
            ui_window_destroy(window);
        }
        ui_set_window_frame(1);
    }

    static void paint_client(int window, int colour) {
        ui_paint_rect(ui_window_record(window)->rects.client, colour);
    }
};

TEST_F(Windows, SevenWindowsBesideTheDesktop) {
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(ui_window_create("W", nullptr, 100, 80), i);
    EXPECT_EQ(ui_window_create("W", nullptr, 100, 80), kNoWindow);
    EXPECT_EQ(ui_error_code(), UiError::NoWindowSlot);
    // Frees a number in the middle, which the next window must take up again.
    ui_window_destroy(4);
    EXPECT_EQ(ui_window_create("W", nullptr, 100, 80), 4);
}

TEST_F(Windows, ATitleWithoutABarTakesTheWholeBand) {
    const int window = ui_window_create("Notes", nullptr, 200, 100);
    const WindowRects& rects = ui_window_record(window)->rects;
    EXPECT_TRUE(rects.bar_band.empty());
    EXPECT_EQ(rects.title_bar.left, rects.inner.left);
    EXPECT_EQ(rects.title_bar.right, rects.inner.right);
    EXPECT_LT(rects.title_bar.bottom, rects.inner.top);
    EXPECT_TRUE(rects.inner.contains(rects.client.top_left()));
}

TEST_F(Windows, AWindowThatIsNoLongerCurrentGreysItsTitleAndKeepsItReadable) {
    const int notes = ui_window_create("Notes", nullptr, 200, 100);
    const int other = ui_window_create("Other", nullptr, 200, 100);
    ASSERT_TRUE(ui_window_show(notes, 40, 40));
    ASSERT_TRUE(ui_window_show(other, 300, 200));
    const WindowRecord& record = *ui_window_record(notes);
    // Notes starts at x = 40 and is 200 wide, Other starts at x = 300, so the whole title is in
    // view and each pixel counted belongs to it.
    const UiRect& title = record.rects.title_bar;
    int pen = 0;
    int grey = 0;
    for (int y = title.top; y <= title.bottom; ++y) {
        for (int x = title.left; x <= title.right; ++x) {
            pen += gfx_pixel({x, y}) == record.title_colors.pen;
            grey += gfx_pixel({x, y}) == ui_greyed_ink(record.title_colors.back);
        }
    }
    EXPECT_EQ(pen, 0);
    EXPECT_GT(grey, 0);
    EXPECT_TRUE(shows("Notes"));
}

TEST_F(Windows, TheTextOriginStartsOnTheNextMultipleOfEight) {
    // The inner area starts after a one-pixel border and the frame. Frame 8 puts it at 9, which
    // goes up to 16; frame 7 puts it at 8, already a multiple of eight, and the client area still
    // moves on to 16.
    for (const int frame : {7, 8}) {
        ui_set_window_frame(frame);
        const int window = ui_window_create("", nullptr, 200, 100);
        const WindowRects& rects = ui_window_record(window)->rects;
        EXPECT_EQ(rects.inner.left, 1 + frame);
        EXPECT_EQ(rects.client.left, 16);
        ui_window_destroy(window);
    }
}

TEST_F(Windows, HidingPutsTheScreenBackAndTheDesktopFirst) {
    const Bitmap before = gfx_screen_copy();
    const int window = ui_window_create("Notes", nullptr, 200, 100);
    ASSERT_TRUE(ui_window_show(window, 100, 100));
    EXPECT_EQ(ui_current_window(), window);
    // A window already on the screen is not shown a second time, and the call says so.
    EXPECT_FALSE(ui_window_show(window, 100, 100));
    EXPECT_TRUE(shows("Notes"));
    EXPECT_EQ(ui_window_at_point({150, 150}), window);
    EXPECT_EQ(ui_window_at_point({50, 50}), 0);
    ui_window_hide(window);
    EXPECT_EQ(ui_current_window(), kDesktop);
    EXPECT_EQ(gfx_screen_copy(), before);
}

TEST_F(Windows, RaisingTheBottomWindowKeepsTheOthersAsTheyWere) {
    // Indexed by window number; the entry for 0 is not used.
    const int colours[] = {0, 4, 10, 12};
    for (int i = 1; i <= 3; ++i) {
        const int window = ui_window_create("", nullptr, 150, 100);
        // The corners fall at (110, 90), (170, 130) and (230, 170), so with a size of 150 by 100
        // each window overlaps the other two.
        ASSERT_TRUE(ui_window_show(window, 50 + 60 * i, 50 + 40 * i));
        paint_client(window, colours[i]);
    }
    EXPECT_TRUE(ui_window_covered(1));
    EXPECT_EQ(ui_window_topmost(), 3);
    ui_window_raise(1);
    EXPECT_EQ(ui_window_topmost(), 1);
    EXPECT_FALSE(ui_window_covered(1));
    EXPECT_TRUE(ui_window_covered(2));
    const auto client = [](int window) { return ui_window_record(window)->rects.client; };
    // This point near the first window's lower right corner lay under the others until the raise,
    // so its colour shows that the hidden part came back.
    EXPECT_EQ(gfx_pixel({client(1).right - 10, client(1).bottom - 10}), 4);
    // Right of window 1 and above window 3, so window 2 is in view here. The next point is the far
    // corner of window 3, which window 1 does not reach.
    EXPECT_EQ(gfx_pixel({client(2).right - 5, client(2).top + 5}), 10);
    EXPECT_EQ(gfx_pixel({client(3).right - 5, client(3).bottom - 5}), 12);
    // Window 1 lies over the others' top left corners now.
    EXPECT_EQ(gfx_pixel(ui_window_record(2)->rects.client.top_left()), 4);
    // Three windows and the desktop.
    EXPECT_EQ(ui_window_shown_count(), 4);
}

TEST_F(Windows, ALineIsReadAtTheTextOrigin) {
    const int window = ui_window_create("Console", nullptr, 300, 100);
    ASSERT_TRUE(ui_window_show(window, 100, 100));
    ui_window_write("Name: ");
    type("Reel7");
    key("Enter");
    // The old contents must be gone from the result: the typed text replaces them and is not added
    // to them.
    std::string line = "old";
    EXPECT_NE(ui_window_read_line(line, 20), FIELD_EXIT_CANCEL);
    EXPECT_EQ(line, "Reel7");
    EXPECT_TRUE(shows("Name: Reel7"));
    type("q");
    EXPECT_EQ(ui_wait_key(true), 'q');
    key("Enter");
    // Without echo the Enter returns its code 13 and leaves the text origin behind the echoed q,
    // which the next check needs.
    EXPECT_EQ(ui_wait_key(false), 13);
    // An echoed Enter takes the text origin back to the start of its line.
    EXPECT_NE(ui_window_record(window)->text_origin.x, 0);
    key("Enter");
    EXPECT_EQ(ui_wait_key(true), 13);
    EXPECT_EQ(ui_window_record(window)->text_origin.x, 0);
}

// A bell written to a window draws nothing and sounds the speaker, as it does on the text screen.
TEST_F(Windows, ABellBeepsAndLeavesTheTextWhereItWas) {
    const int window = ui_window_create("Console", nullptr, 300, 100);
    ASSERT_TRUE(ui_window_show(window, 100, 100));
    ui_window_write("Ab");
    const UiPoint origin = ui_window_record(window)->text_origin;
    const Bitmap before = gfx_screen_copy();
    // Taken before the bell, so the samples read back cover the whole sound. The wait lets machine
    // time pass; without it there would be few or no samples to look at.
    const std::int64_t start = machine_sample_clock();
    ui_window_write_char('\a');
    machine_wait_fields(10);
    std::vector<StereoSample> samples(machine_sample_clock() - start);
    machine_read_speakers(start, samples);
    EXPECT_GT(std::ranges::count_if(samples, [](StereoSample s) { return s.left != 0; }), 0);
    EXPECT_EQ(ui_window_record(window)->text_origin, origin);
    EXPECT_EQ(gfx_screen_copy(), before);
}

TEST_F(Windows, BlinkingRectanglesInvertEveryFiveTicks) {
    const Bitmap before = gfx_screen_copy();
    const UiRect r{10, 100, 29, 109};
    const Colour plain = gfx_pixel({10, 100});
    // The steps below are given their time as an argument, so nothing has to wait. The clock has
    // 16 bits and the cast makes the sum wrap with it: 65533 + 5 becomes 2.
    const std::uint16_t now = ui_event_clock(Poll::No);
    ui_blink_add(r);
    // Adding a rectangle inverts it at once, colour c becoming 15 - c. Four ticks later it is
    // unchanged, and the fifth turns it back.
    EXPECT_EQ(gfx_pixel({10, 100}), 15 - plain);
    ui_blink_step(static_cast<std::uint16_t>(now + 4));
    EXPECT_EQ(gfx_pixel({10, 100}), 15 - plain);
    ui_blink_step(static_cast<std::uint16_t>(now + 5));
    EXPECT_EQ(gfx_pixel({10, 100}), plain);
    for (int i = 0; i < 4; ++i) ui_blink_add(r.moved(0, 20 * (i + 1)));  // the fifth is ignored
    // The fifth rectangle would start at 100 + 4 * 20 = 180. Four are held, so four removals put
    // the whole screen back.
    EXPECT_EQ(gfx_pixel({10, 180}), plain);
    for (int i = 0; i < 4; ++i) ui_blink_remove();
    EXPECT_EQ(gfx_screen_copy(), before);
}

TEST_F(Windows, WrittenTextWrapsTabsAndScrolls) {
    const int window = ui_window_create("", nullptr, 20 * 8 + 40, 4 * 13 + 40);
    ASSERT_TRUE(ui_window_show(window, 100, 100));
    const WindowRecord& record = *ui_window_record(window);
    const UiRect client = record.rects.client;
    // Taken from the client area as it turned out, since the 40 extra pixels leave room for more
    // than the frame.
    const int cells = client.width() / 8;
    ui_window_write(std::string(cells + 3, 'x'));
    // Three characters run over to the second line, hence 3 * 8 across and one line of 13 down.
    EXPECT_EQ(record.text_origin, (UiPoint{3 * 8, 13}));
    ui_window_write("\n\tA");
    // The newline starts the third line, the tab goes to column 5 and the A takes that cell,
    // leaving the origin at column 6.
    EXPECT_EQ(record.text_origin, (UiPoint{6 * 8, 2 * 13}));
    const int lines = client.height() / 13;
    ui_window_set_text_pos(window, {0, (lines - 1) * 13});
    ui_window_write("last");
    const int back = record.colors.back;
    // Counts the pixels that are not in the back colour within the first four cells of a line, the
    // width of the word written there.
    const auto inked = [&](int line) {
        const int top = client.top + line * 13;
        int count = 0;
        for (int y = top; y < top + 13; ++y) {
            for (int x = client.left; x < client.left + 4 * 8; ++x) count += gfx_pixel({x, y}) != back;
        }
        return count;
    };
    // Kept from before the scroll: the same count must turn up one line higher, and the bottom
    // line must be blank.
    const int last_ink = inked(lines - 1);
    EXPECT_GT(last_ink, 0);
    ui_window_write("\n");
    // On the bottom line a newline moves the text up and not the origin down.
    EXPECT_EQ(record.text_origin, (UiPoint{0, (lines - 1) * 13}));
    EXPECT_EQ(inked(lines - 1), 0);
    EXPECT_EQ(inked(lines - 2), last_ink);
    // A width of 0 is not taken as asked; it gives 5, the width the tab above used.
    ui_set_tab_width(0);
    EXPECT_EQ(ui_tab_width(), 5);
}

}  // namespace
}  // namespace kestrel
