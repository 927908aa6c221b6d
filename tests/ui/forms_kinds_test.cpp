/*
 * Checks how single kinds of control and the form builders lay themselves out, draw and answer
 * input. A test builds records, in many cases moves them to a place on the screen and draws them,
 * then reads back rectangles, pixels or the records' own data. Rectangles include their right and
 * bottom edges, so {100, 100, 199, 109} is 100 pixels wide. Input queued on steps waits there
 * until a toolkit call such as a drag or an edit takes it.
 */
#include <gtest/gtest.h>

#include "platform/graphics/draw.h"
#include "platform/graphics/outside.h"
#include "ui/forms_fixture.h"

namespace kestrel {
namespace {

using Kinds = ToolkitTest;

TEST_F(Kinds, ARowBarIsAsWideAsItsLabelsAndOtherOrientationsAreRefused) {
    // The width expected below is in pixels and holds only for characters 8 pixels wide, so
    // another font stops the test here.
    ASSERT_EQ(ui_char_width(), 8);
    FormRecord bar{.controls = {ui_button("File"), ui_button("Edit")}};
    ASSERT_TRUE(ui_form_build_bar(bar, Orientation::Across));
    EXPECT_EQ(bar.rect.right, 85);
    EXPECT_EQ(bar.controls[1].rect.left, bar.controls[0].rect.right + 1);
    EXPECT_EQ(bar.controls[0].navigation, kNavRow);

    FormRecord column{
        .controls = {ui_button("Open"), ui_button("Save\nAs"), ui_button(" ").without(kControlEnabled)}};
    ASSERT_TRUE(ui_form_build_bar(column, Orientation::Down));
    // The label holds a line break, so its button is two text lines high plus 4 pixels.
    EXPECT_EQ(column.controls[1].rect.height(), 2 * ui_line_height() + 4);
    EXPECT_EQ(column.controls[0].navigation, kNavColumn);
    EXPECT_TRUE(column.controls[0].enabled());
    EXPECT_FALSE(column.controls[2].enabled()) << "a separator made disabled stays so";

    // The value 3 stands for no orientation. The column was laid out by the call before, so the
    // refused call must also take that state back.
    EXPECT_FALSE(ui_form_build_bar(column, static_cast<Orientation>(3)));
    EXPECT_EQ(ui_error_code(), UiError::BadBarOrientation);
    EXPECT_FALSE(column.laid_out());
}

TEST_F(Kinds, AMessageFormCentresItsButtonsBelowTheText) {
    FormRecord form{.text = "Cannot Insert New Record\nPlease select a take first",
                    .controls = {ui_button("Okay", 'O'), ui_button("Cancel", 'C')}};
    ASSERT_TRUE(ui_form_build_message(form));
    const UiRect& first = form.controls[0].rect;
    const UiRect& second = form.controls[1].rect;
    // An odd number of spare pixels cannot be halved, so the two margins may differ by one.
    EXPECT_LE(std::abs((first.left - form.rect.left) - (form.rect.right - second.right)), 1);
    EXPECT_EQ(first.top, second.top);
    EXPECT_GT(first.top, 3 * ui_line_height());
    // The longer line, "Please select a take first", has 26 characters, and the form must leave
    // room for at least two more.
    EXPECT_GE(form.rect.width(), 28 * ui_char_width());
    EXPECT_TRUE(form.controls[0].has(kControlEndsDialog));
}

TEST_F(Kinds, ASpinnerWrapsRoundBothWays) {
    ControlRecord spinner;
    ui_spinner_init(spinner, {"NTSC", "PAL", "SECAM"}, 6);
    ui_controls_offset({&spinner, 1}, 100, 100);
    ui_spinner_draw(spinner);
    const auto current = [&] { return spinner.as<SpinnerData>()->current; };
    // Three values have the indices 0 to 2, so a step of -1 from 0 lands on 2 and a step of 1 from
    // there returns to 0.
    ui_spinner_step(spinner, -1);
    EXPECT_EQ(current(), 2);
    ui_spinner_step(spinner, 1);
    EXPECT_EQ(current(), 0);
    ui_spinner_step(spinner, 0);
    EXPECT_EQ(current(), 0);
    const SpinnerData& parts = *spinner.as<SpinnerData>();
    EXPECT_EQ(ui_control_hit_part(spinner, parts.left_arrow.centre()), ControlPart::StepBack);
    EXPECT_EQ(ui_control_hit_part(spinner, parts.right_arrow.centre()), ControlPart::StepForward);
    // Over the value the highlight covers that part alone, not the whole spinner with its arrows.
    EXPECT_EQ(ui_control_highlight_rect(spinner, parts.value.centre()), parts.value);
}

TEST_F(Kinds, AGaugeFillsSolidUpToItsLevelAndDottedBeyond) {
    ControlRecord gauge;
    ui_gauge_setup(gauge, {100, 100, 199, 109}, Orientation::Across);
    // True when the rectangle has a single colour, since each pixel is compared with the top left
    // one. A dotted area fails at its first differing dot.
    const auto solid = [](const UiRect& r) {
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) {
                if (gfx_pixel({x, y}) != gfx_pixel(r.top_left())) return false;
            }
        }
        return true;
    };
    ui_gauge_set_percent(gauge, 0);
    EXPECT_FALSE(solid({100, 100, 199, 109}));
    EXPECT_NE(gfx_pixel({100, 100}), gfx_pixel({101, 100}));
    ui_gauge_set_percent(gauge, 100);
    EXPECT_TRUE(solid({100, 100, 199, 109}));
    // The gauge is 100 pixels wide, so one percent is one column: 30 percent fills columns 100 to
    // 129 and the dots begin at 130.
    ui_gauge_set_percent(gauge, 30);
    EXPECT_TRUE(solid({100, 100, 129, 109}));
    EXPECT_FALSE(solid({130, 100, 199, 109}));

    ui_pointer_move({150, 105});
    // The column under the pointer counts as filled: 150 - 100 + 1 = 51.
    EXPECT_EQ(ui_gauge_click(gauge), 51);
    ui_pointer_move({150, 115});
    // Row 115 is below the gauge's last row, 109. Such a click gives -1 and leaves the level at
    // 51.
    EXPECT_EQ(ui_gauge_click(gauge), -1);
    EXPECT_EQ(ui_gauge_percent(gauge), 51);
}

TEST_F(Kinds, ASliderDraggedToItsEndsGivesAHundredOrNothing) {
    ControlRecord slider;
    ui_slider_setup(slider, {100, 100, 299, 109}, Orientation::Across);
    ui_slider_draw(slider);
    // The track is 200 pixels long and the thumb takes half, which leaves 100 pixels of travel,
    // one for each percent.
    EXPECT_EQ(slider.as<SliderData>()->thumb.width(), 100);
    // Takes the press out of the queue before the drag starts, so the drag begins with the button
    // already down and finds only the move and the release waiting.
    const auto grip = [](UiPoint at) {
        gfx_post_position(at);
        gfx_post_button(kStateLeftButton, true);
        ui_event_wait();
    };
    grip({120, 105});
    // Column 400 is far past the track. The thumb stops with its left edge at 200, where its right
    // edge meets the track's end at 299.
    steps.move({400, 105}).release();
    std::vector<int> told;
    EXPECT_EQ(ui_slider_drag(slider, [&](int percent) { told.push_back(percent); }), 100);
    EXPECT_EQ(told.back(), 100);
    EXPECT_EQ(slider.as<SliderData>()->thumb.left, 200);

    grip({250, 105});
    steps.move({0, 105}).release();
    EXPECT_EQ(ui_slider_drag(slider), 0);

    ui_slider_set(slider, 50);
    EXPECT_EQ(ui_slider_percent(slider), 50);
    // Half of the 100 pixels of travel puts the left edge at 100 + 50.
    EXPECT_EQ(slider.as<SliderData>()->thumb.left, 150);
}

TEST_F(Kinds, DownOnTheLastRowOfATextListGoesToTheFirst) {
    ControlRecord list;
    ui_textlist_init(list, {"one", "two", "three", "four"}, 10);
    ui_controls_offset({&list, 1}, 100, 100);
    ui_textlist_draw(list);
    // Four times Down from the first row passes rows 1, 2 and 3 and wraps to row 0, where z
    // replaces "one" and Enter keeps it. The y is still being typed when Esc comes, so it is
    // dropped.
    steps.keys({"Down", "Down", "Down", "Down"}).type("z").keys({"Enter", "Up", "Up"}).type("y").key("Esc");
    ui_textlist_edit(list);
    const auto& lines = list.as<TextListData>()->lines;
    EXPECT_EQ(lines, (std::vector<std::string>{"z", "two", "three", "four"}));
    // The loop settings are shared by the loops of the toolkit, so the edit must leave the options
    // at their default.
    EXPECT_EQ(ui_loop_settings().options, kLoopDefault);
}

TEST_F(Kinds, AScrollBarIsSixControlsInARow) {
    std::vector<ControlRecord> bar(ScrollBarPartCount);
    ui_scrollbar_build(bar, Orientation::Across, 16, 200);
    EXPECT_TRUE(bar[ScrollBarWhole].has(kControlStatic));
    EXPECT_EQ(bar[ScrollBarToStart].rect.left, 0);
    EXPECT_EQ(bar[ScrollBarToEnd].rect.right, 199);
    const SliderData& thumb = *bar[ScrollBarThumb].as<SliderData>();
    // Two buttons of 16 pixels stand before the track and two after it, so the track runs from 32
    // to 167 and the thumb's left edge goes no further than 152.
    EXPECT_EQ(thumb.start, 32);
    EXPECT_EQ(thumb.thumb.width(), 16) << "a square, as the buttons";
    EXPECT_EQ(thumb.end, 200 - 32 - 16);  // where the track ends, less the thumb
    for (int part = ScrollBarToStart; part < ScrollBarPartCount; ++part) {
        // Each part must answer for its own corner, so no other entry, the static one included,
        // may take the hit.
        EXPECT_EQ(ui_controls_hit_test(bar, bar[part].rect.top_left()), part) << part;
    }
    // On a short track the thumb keeps half of it to travel in.
    ui_scrollbar_build(bar, Orientation::Down, 16, 84);
    // Four buttons take 64 of the 84 pixels. Of the 20 left the thumb gets 10, as a square of 16
    // would have only 4 to travel in.
    EXPECT_EQ(bar[ScrollBarThumb].as<SliderData>()->thumb.height(), 10);
}

TEST_F(Kinds, ADisabledLabelTurnsGreyAndStillStandsOutFromItsFace) {
    ControlRecord button = ui_button("Delete", 'D').at(UiRect::sized({100, 100}, 80, 24));
    const auto count = [&](int colour) {
        int n = 0;
        for (int y = button.rect.top; y <= button.rect.bottom; ++y) {
            for (int x = button.rect.left; x <= button.rect.right; ++x) n += gfx_pixel({x, y}) == colour;
        }
        return n;
    };
    const int pen = ui_style_pen(kStyleButton);
    ui_control_draw(button);
    const int letters = count(pen);
    // With no letter pixels the counts compared below would be equal at zero and prove nothing.
    ASSERT_GT(letters, 0);
    // The toggle redraws the button by itself, as the counts that follow come with no draw call
    // between.
    ui_control_toggle_enabled(button);
    const int grey = ui_greyed_ink(ui_style_back(kStyleButton));
    EXPECT_NE(grey, pen);
    EXPECT_EQ(count(grey), letters) << "every letter pixel, the hot key's line with them";
    EXPECT_EQ(count(pen), 0);
    ui_control_toggle_enabled(button);
    EXPECT_EQ(count(pen), letters);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(Kinds, TheEditorDrawsNoTextLists) {
    ControlRecord list;
    ui_textlist_init(list, {"one", "two"}, 10);
    ui_controls_offset({&list, 1}, 100, 100);
    const ToolkitOptions before = ui_options();
    ui_set_options(kEditorToolkit);
    // The picture is taken after the options change, so the draw call is the one thing that could
    // alter it.
    const Bitmap blank = gfx_screen_copy();
    ui_control_draw(list);
    EXPECT_EQ(gfx_screen_copy(), blank);
    ui_set_options(before);
    ui_control_draw(list);
    EXPECT_NE(gfx_screen_copy(), blank);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(Kinds, AnImageGridNeedsAnImageSet) {
    FormRecord grid{.controls = {ui_icon(1), ui_icon(2)}};
    // No image set has been loaded in this test, so there is no current one to size the cells by,
    // and the form must not count as laid out.
    EXPECT_FALSE(ui_form_build_image_grid(grid, kCurrentImageSet, {}, 2, 1));
    EXPECT_EQ(ui_error_code(), UiError::NoImageSet);
    EXPECT_FALSE(grid.laid_out());
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(Kinds, AScrollersButtonsStepAndPageItsThumb) {
    std::vector<ControlRecord> controls(1);
    ui_scroller_init(controls[0], Orientation::Across, 16, 200);
    ui_controls_offset(controls, 100, 100);
    ui_scroller_draw(controls[0]);
    const ScrollerData& parts = *controls[0].as<ScrollerData>();
    // A scroller is one control with several parts, so the pointer's place tells which part is
    // pressed. The activation returns false because a press on a part does not end a loop.
    const auto press = [&](const UiRect& part) {
        ui_pointer_move(part.centre());
        EXPECT_FALSE(ui_control_activate(controls, 0));
        return ui_slider_percent(controls[0]);
    };
    EXPECT_EQ(press(parts.step_forward), 10);
    // A page is longer than the 90 percent that remain, or just as long, so the thumb stops at
    // 100. The way back stops at 0 in the same manner, and a further step stays there.
    EXPECT_EQ(press(parts.page_forward), 100);
    EXPECT_EQ(press(parts.step_back), 90);
    EXPECT_EQ(press(parts.page_back), 0);
    EXPECT_EQ(press(parts.step_back), 0);
}

}  // namespace
}  // namespace kestrel
