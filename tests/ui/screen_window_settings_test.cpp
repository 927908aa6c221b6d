// A window's client area, text origin and least size as a program sets them, the defaults for windows made
// later, decoration, where a point lies, and the forms of a window drawn again.
#include <gtest/gtest.h>

#include "platform/graphics/draw.h"
#include "ui/screen_fixture.h"

namespace kestrel {
namespace {

class WindowSettings : public ScreenTest {
protected:
    // Runs before the base destructor closes the screen, so the windows go while the desktop is
    // still open. Window 0, the desktop, is left out. Frame, shadow and decoration are defaults
    // shared by later windows, so they are put back too.
    ~WindowSettings() override {
        for (int window = 1; window < kWindowCount; ++window) {
            ui_window_hide(window);
            ui_window_destroy(window);
        }
        ui_set_window_frame(1);
        ui_set_window_shadow(0);
        ui_set_window_decor(true);
    }
};

TEST_F(WindowSettings, TheClientAreaStaysInsideTheFrameAndTakesTheTextOriginWithIt) {
    const int window = ui_window_create("Notes", nullptr, 200, 100);
    ASSERT_TRUE(ui_window_show(window, 100, 100));
    const WindowRecord& record = *ui_window_record(window);
    // A copy, while record is a reference that follows the changes made below.
    const UiRect inner = record.rects.inner;

    // The origin counts from the client area's corner: (40, 20) moved by (8, -4) gives (48, 16).
    ui_window_set_text_pos(window, {40, 20});
    ui_window_move_text_pos(window, 8, -4);
    EXPECT_EQ(record.text_origin, (UiPoint{48, 16}));

    // Cut to the inner area; the origin still lies inside the smaller client area.
    ui_window_set_client(window, {inner.left + 10, 0, inner.right + 50, inner.bottom - 10});
    // The top of 0 is raised to the inner top and the right edge, 50 too far, is cut back; the
    // left and bottom edges already lay inside and stay as asked.
    EXPECT_EQ(record.rects.client, (UiRect{inner.left + 10, inner.top, inner.right, inner.bottom - 10}));
    EXPECT_EQ(record.text_origin, (UiPoint{48, 16}));
    // One that would leave it outside brings it back to the corner.
    ui_window_set_client(window, {inner.left, inner.top, inner.left + 30, inner.top + 30});
    // The client area is now 31 pixels wide, so x = 48 falls outside. Both coordinates go back to
    // 0, although y = 16 would still have fitted.
    EXPECT_EQ(record.text_origin, (UiPoint{0, 0}));
}

TEST_F(WindowSettings, ALeastSizeIsKeptForWindowsOneToSeven) {
    const int window = ui_window_create("Notes", nullptr, 200, 100);
    ui_window_set_min_size(window, 120, 60);
    EXPECT_EQ(ui_window_record(window)->min_width, 120);
    EXPECT_EQ(ui_window_record(window)->min_height, 60);
    // The desktop takes no least size: the request for 5 by 5 has to leave its width as it was.
    const int desktop_width = ui_window_record(kDesktop)->min_width;
    ui_window_set_min_size(kDesktop, 5, 5);
    EXPECT_EQ(ui_window_record(kDesktop)->min_width, desktop_width);
}

TEST_F(WindowSettings, FrameAndShadowDefaultsHoldForWindowsMadeLater) {
    // Both settings stop at 15, so 20 becomes 15. Below zero they part: -4 gives kNoWindowFrame
    // for the frame but 0 for the shadow.
    const struct {
        int asked;
        int frame;
        int shadow;
    } cases[] = {{3, 3, 3}, {20, 15, 15}, {-4, kNoWindowFrame, 0}};
    for (const auto& c : cases) {
        ui_set_window_frame(c.asked);
        ui_set_window_shadow(c.asked);
        EXPECT_EQ(ui_window_frame(), c.frame) << c.asked;
        EXPECT_EQ(ui_window_shadow(), c.shadow) << c.asked;
    }
    // The last case left the defaults at their lower limits, so they are set afresh. A window
    // takes them when it is made: changing them to 4 and 2 afterwards must not reach the first
    // window.
    ui_set_window_frame(0);
    ui_set_window_shadow(0);
    const int before = ui_window_create("Before", nullptr, 200, 100);
    ui_set_window_frame(4);
    ui_set_window_shadow(2);
    const int after = ui_window_create("After", nullptr, 200, 100);
    EXPECT_EQ(ui_window_record(after)->frame_width, 4);
    EXPECT_EQ(ui_window_record(after)->shadow_width, 2);
    EXPECT_EQ(ui_window_record(before)->frame_width, 0);
    EXPECT_EQ(ui_window_record(before)->shadow_width, 0);
}

TEST_F(WindowSettings, WithoutDecorationAWindowKeepsItsTitleWhenAnotherBecomesCurrent) {
    for (const bool decor : {true, false}) {
        ui_set_window_decor(decor);
        const int notes = ui_window_create("Notes", nullptr, 200, 100);
        const int other = ui_window_create("Other", nullptr, 200, 100);
        ASSERT_TRUE(ui_window_show(notes, 40, 40));
        const UiRect title = ui_window_record(notes)->rects.title_bar;
        const Bitmap before = gfx_screen_copy();
        // The second window stands clear of the first one's title, so a change inside that title
        // can come only from the greying. With decoration on there must be such a change, with it
        // off none.
        ASSERT_TRUE(ui_window_show(other, 300, 200));
        EXPECT_EQ(changed_area(before, gfx_screen_copy()).intersection(title).empty(), !decor) << decor;
        ui_window_hide(other);
        ui_window_hide(notes);
        ui_window_destroy(other);
        ui_window_destroy(notes);
    }
}

TEST_F(WindowSettings, APointIsInAWindowWhenItLiesInItsWholeRectangle) {
    const int window = ui_window_create("Notes", nullptr, 200, 100);
    ASSERT_TRUE(ui_window_show(window, 100, 100));
    const UiRect whole = ui_window_record(window)->rects.whole;
    EXPECT_TRUE(ui_point_in_window(whole.top_left(), window));
    // The right and bottom edges belong to the window; one pixel further does not.
    EXPECT_TRUE(ui_point_in_window({whole.right, whole.bottom}, window));
    EXPECT_FALSE(ui_point_in_window({whole.right + 1, whole.bottom}, window));
    EXPECT_FALSE(ui_point_in_window({whole.left, whole.top - 1}, window));
    // Window 5 was never made, so no point lies in it.
    EXPECT_FALSE(ui_point_in_window(whole.top_left(), 5));
}

// The colours of a rectangle of the screen, row by row.
std::vector<int> pixels_of(const UiRect& r) {
    // Both edges are included, so {0, 0, 9, 4} gives 10 * 5 = 50 entries.
    std::vector<int> pixels;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) pixels.push_back(gfx_pixel({x, y}));
    return pixels;
}

TEST_F(WindowSettings, TheFormsShownInTheCurrentWindowAreDrawnAgainButNotItsBar) {
    FormRecord bar{.controls = {ui_button("File", 'F')}};
    ui_form_build_bar(bar, Orientation::Across);
    const int window = ui_window_create("Notes", &bar, 300, 150);
    ASSERT_TRUE(ui_window_show(window, 100, 100));
    FormRecord form{.text = "Message", .controls = {ui_button("Okay", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    ASSERT_TRUE(ui_form_show(form));
    const UiRect outer = ui_form_outer_rect(form);
    // The form has to lie wholly inside the window's inner area, or the comparison below would
    // take in pixels of the frame or bar, which are not drawn again.
    ASSERT_TRUE(ui_window_record(window)->rects.inner.intersection(outer) == outer);
    const std::vector<int> shown = pixels_of(outer);

    // Wipes out the form and the bar alike. After the redraw the form must match its first
    // picture, while each pixel of the bar must still be 9.
    gfx_paint_rect(kScreenRect, 9);
    ui_window_redraw_forms();
    EXPECT_EQ(pixels_of(outer), shown);
    const std::vector<int> bar_pixels = pixels_of(bar.rect);
    EXPECT_EQ(std::count(bar_pixels.begin(), bar_pixels.end(), 9), static_cast<long>(bar_pixels.size()));
    ui_form_hide(form);
}

}  // namespace
}  // namespace kestrel
