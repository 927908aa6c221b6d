/*
 * Checks the scrolling list picker by feeding it queued input. Clicks, keys and the steps given to
 * then are queued first; the call that runs the dialog works through them in order and returns
 * once one of them closes it, so a queue must end in something that does. The form holds the top
 * line as control 0, the entry lines from 1, one control that answers for a double click, two
 * buttons and then the scroll bar. Top index, selection and marks live in the caller's variables,
 * which are read after the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/graphics/draw.h"
#include "ui/screen_fixture.h"

namespace kestrel {
namespace {

std::vector<std::string> entries(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(format_text("Entry %02d", i));
    return names;
}

class Picker : public ScreenTest {
protected:
    Picker() { ui_form_show(form, kCentred, kCentred); }
    ~Picker() override { ui_form_hide(form); }

    // k counts from 1, as control 0 is the top line: with the list at its start, line(3) is the
    // entry of index 2.
    UiPoint line(int k) const { return form.controls[k].rect.centre(); }
    // With seven lines the first button is control 9; control 0 and the double-click control are
    // taken off.
    int lines() const { return ui_list_first_button(form) - 2; }

    FormRecord form = ui_list_form_create({.title = "Select AVS File", .lines = 7, .width = 20});
};

TEST_F(Picker, ItsControlsComeInTheirOrder) {
    EXPECT_EQ(lines(), 7);
    EXPECT_EQ(ui_list_scrollbar(form), ui_list_first_button(form) + 2);
    EXPECT_EQ(form.controls.count(), 1 + 7 + 1 + 2 + ScrollBarPartCount);
    EXPECT_EQ(form.controls[ui_list_first_button(form)].label, " Okay ");
    EXPECT_TRUE(shows("Select AVS File"));
}

TEST_F(Picker, ADoubleClickChoosesAnEntry) {
    std::vector<std::string> items = entries(20);
    ListPosition position{};
    double_click(line(3));
    // This is 8, the control between the lines and the buttons; it tells a double click from Okay,
    // which would return 9.
    EXPECT_EQ(ui_list_form_run(form, items, position), lines() + 1);
    EXPECT_EQ(position.selected, 2);
    EXPECT_TRUE(shows("Entry 03"));
}

TEST_F(Picker, LinesPastTheEndCannotBeChosen) {
    std::vector<std::string> items = entries(3);
    ListPosition position{0, -1};
    click(line(5));
    click(line(2));
    key("o");
    EXPECT_EQ(ui_list_form_run(form, items, position), ui_list_first_button(form));
    EXPECT_EQ(position.selected, 1);
    EXPECT_FALSE(form.controls[5].enabled());
}

TEST_F(Picker, PagingKeysMoveTheTop) {
    std::vector<std::string> items = entries(20);
    ListPosition position{};
    key("PgDn");
    key("PgDn");
    // This step runs while the dialog is open and posts the next key itself after looking at the
    // screen. The two PgDn presses have put entries 03 to 09 on the seven lines.
    then([this] {
        EXPECT_TRUE(shows("Entry 03"));
        EXPECT_FALSE(shows("Entry 02"));
        EXPECT_TRUE(shows("Entry 09"));
        gfx_post_key(*key_from_name("End"));
    });
    then([this] {
        EXPECT_TRUE(shows("Entry 20"));
        gfx_post_key(*key_from_name("Home"));
    });
    key("Esc");
    EXPECT_EQ(ui_list_form_run(form, items, position), kNoControl);
    EXPECT_EQ(position.top, 0);
}

// The picker has more controls than the loop's item shift counts: the last ones come back whole.
TEST_F(Picker, TheScrollBarsEndButtonsGoToTheEnds) {
    std::vector<std::string> items = entries(20);
    ListPosition position{};
    const int bar = ui_list_scrollbar(form);
    // The bar starts at control 11, after the top line, seven lines, the double-click control and
    // two buttons; its end button is 5 further on.
    EXPECT_EQ(bar + ScrollBarToEnd, 16);
    click(form.controls[bar + ScrollBarToEnd].rect.centre());
    then([this] { EXPECT_TRUE(shows("Entry 20")); });
    click(form.controls[bar + ScrollBarToStart].rect.centre());
    then([this] { EXPECT_TRUE(shows("Entry 01")); });
    click(form.controls[bar + ScrollBarToEnd].rect.centre());
    key("Esc");
    EXPECT_EQ(ui_list_form_run(form, items, position), kNoControl);
    // The end button puts the last entry on the first line, so the top index is 20 - 1. It is
    // written back even though Esc cancelled.
    EXPECT_EQ(position.top, 19);
}

// Up leaves the row of buttons for the lines, Right goes from a line to the scroll bar, and Space works a
// button as Enter does.
TEST_F(Picker, TheKeysGoEveryWayBetweenItsParts) {
    const Controls controls = form.controls.slice(0, form.controls.count());
    const int okay = ui_list_first_button(form);
    const int up = ui_controls_navigate(controls, okay, Key::Up);
    EXPECT_GE(up, 1);
    EXPECT_LE(up, lines());
    EXPECT_GE(ui_controls_navigate(controls, 3, Key::Right), ui_list_scrollbar(form));

    std::vector<std::string> items = entries(20);
    ListPosition position{};
    click(line(2));
    // Space acts on the control under the pointer, here the second button, and the entry clicked
    // before stays selected.
    then([this] { gfx_post_position(form.controls[ui_list_first_button(form) + 1].rect.centre()); });
    key("Space");
    EXPECT_EQ(ui_list_form_run(form, items, position), okay + 1);
    EXPECT_EQ(position.selected, 1);
}

TEST_F(Picker, EscCancelsUnderAnyLoopOption) {
    std::vector<std::string> items = entries(3);
    ListPosition position{};
    const ScopedValue options(ui_loop_settings().options, kLoopOutsideCancels | kLoopOtherKeyCancels);
    key("Esc");
    EXPECT_EQ(ui_list_form_run(form, items, position), kNoControl);
}

TEST_F(Picker, ScrollingStopsAtTheEndsOfAShortList) {
    std::vector<std::string> items = entries(1);
    ListPosition position{};
    key("PgDn");
    key("PgUp");
    key("c");
    EXPECT_EQ(ui_list_form_run(form, items, position), ui_list_first_button(form) + 1);
    EXPECT_EQ(position.top, 0);
}

TEST_F(Picker, MarksToggleByClicks) {
    std::vector<std::string> items = entries(5);
    std::string marks(5, kListUnmarked);
    int top = 0;
    click(line(1));
    click(line(1));
    click(line(4));
    key("o");
    EXPECT_EQ(ui_list_form_run_multi(form, items, marks, top), ui_list_first_button(form));
    EXPECT_EQ(marks, "   + ");
}

// Space does what Enter does.
TEST_F(Picker, EnterAndSpaceMarkAndMoveOnScrollingAtTheLastLine) {
    std::vector<std::string> items = entries(10);
    std::string marks(10, kListUnmarked);
    int top = 0;
    then([this] { gfx_post_position(line(1)); });
    key("Enter");
    key("Space");
    // From the last line there is no line to move on to, so the list scrolls under the pointer:
    // the marks go to indexes 6 and 7, and the two scrolls leave top at 2.
    then([this] { gfx_post_position(line(7)); });
    key("Space");
    key("Enter");
    key("o");
    EXPECT_EQ(ui_list_form_run_multi(form, items, marks, top), ui_list_first_button(form));
    EXPECT_EQ(marks, "++    ++  ");
    EXPECT_EQ(top, 2);
}

TEST_F(Picker, OtherMarksAreShownButNotChanged) {
    std::vector<std::string> items = entries(3);
    std::string marks = "\x81 L";
    int top = 0;
    click(line(2));
    key("o");
    ui_list_form_run_multi(form, items, marks, top);
    EXPECT_EQ(marks, "\x81 L");
    EXPECT_TRUE(form.controls[1].is_on());
    EXPECT_FALSE(form.controls[2].is_on());
}

class EditablePicker : public ScreenTest {
protected:
    EditablePicker() { ui_form_show(form, kCentred, kCentred); }
    ~EditablePicker() override { ui_form_hide(form); }

    FormRecord form = ui_list_form_create(
        {.title = "Rename", .lines = 5, .width = 20, .top_line = ListTopLine::Editable, .edit_length = 10});
};

TEST_F(EditablePicker, TheTopLineEditsTheSelectedEntry) {
    std::vector<std::string> items = entries(4);
    ListPosition position{0, -1};
    // Apart enough in time that no two presses make a double click.
    const auto pause = [this] {
        for (int field = 0; field < 30; ++field) then([] {});
    };
    click(form.controls[0].rect.centre());  // nothing selected yet: a beep
    pause();
    click(form.controls[2].rect.centre());
    pause();
    click(form.controls[0].rect.centre());
    type("Renamed");
    // Enter closes the edit field first, so that "o" then reaches the Okay button instead of the
    // text.
    key("Enter");
    key("o");
    EXPECT_EQ(ui_list_form_run(form, items, position), ui_list_first_button(form));
    EXPECT_EQ(position.selected, 1);
    EXPECT_EQ(items[1], "Renamed");
    EXPECT_EQ(items[0], "Entry 01");
    EXPECT_TRUE(shows("Renamed"));
}

class Picking : public ScreenTest {};

TEST_F(Picking, AChosenEntryOrNothing) {
    const Bitmap before = gfx_screen_copy();
    key("Esc");
    EXPECT_EQ(ui_list_pick({.title = "Destination Job", .width = 14}, entries(4)), std::nullopt);
    EXPECT_EQ(gfx_screen_copy(), before);
    key("o");
    // The last argument is the entry selected at the start, so Okay alone returns it.
    EXPECT_EQ(ui_list_pick({.title = "Destination Job", .width = 14}, entries(4), 2), 2);
}

TEST_F(Picking, ManyMarkedEntries) {
    const ListPicker picker{.title = "Reels", .width = 14};
    // Where the picker's lines will be: it is made and placed the same way each time.
    ListPicker with_marks = picker;
    // The probe needs the same top line as the form that ui_list_pick_many builds, or its
    // rectangles may not match.
    with_marks.top_line = ListTopLine::Marks;
    FormRecord probe = ui_list_form_create(with_marks);
    ui_form_show(probe, kCentred, kCentred);
    const UiPoint second = probe.controls[2].rect.centre();
    const UiPoint fourth = probe.controls[4].rect.centre();
    ui_form_hide(probe);
    click(second);
    click(fourth);
    key("o");
    EXPECT_THAT(ui_list_pick_many(picker, entries(6)), testing::ElementsAre(1, 3));
    // Cancel drops the mark made by this click and gives an empty list.
    click(second);
    key("c");
    EXPECT_THAT(ui_list_pick_many(picker, entries(6)), testing::IsEmpty());
}

}  // namespace
}  // namespace kestrel
