/*
 * Checks how controls are found by point, hot key and arrow, how the select and run loops end, and
 * how forms are shown and hidden. Keys and clicks are queued on steps first, and the loop called
 * next takes them one by one, so a step left over shows that the loop ended early. The loop
 * settings and the form alignment are shared state that outlasts a single call, which is why tests
 * change options and hooks through a ScopedValue. A ShownForm keeps its form on the screen to the
 * end of its scope.
 */
#include <gtest/gtest.h>

#include "platform/graphics/screen.h"
#include "platform/machine/arithmetic.h"
#include "ui/forms_fixture.h"
#include "ui/scoped_value.h"

namespace kestrel {
namespace {

using Forms = ToolkitTest;

// A button without a label, for tests where only place and key matter. The default key matches no
// event.
ControlRecord box(UiRect rect, HotKey key = {}) {
    return ui_button("", key).at(rect);
}

TEST_F(Forms, AHitIsTheFirstEnabledControlThereAndASliderOnlyByItsThumb) {
    ControlRecord slider;
    ui_slider_setup(slider, {200, 0, 299, 9}, Orientation::Across);
    std::vector<ControlRecord> controls = {box({0, 0, 49, 49}).without(kControlEnabled),
                                           box({10, 10, 59, 59}), box({20, 20, 69, 69}), slider};
    // The point lies in controls 0 and 1. Control 0 comes first but is disabled, so it is passed
    // over rather than blocking the one beneath.
    EXPECT_EQ(ui_controls_hit_test(controls, {15, 15}), 1);
    EXPECT_EQ(ui_controls_hit_test(controls, {5, 5}), kNoControl);
    EXPECT_EQ(ui_controls_hit_test(controls, {65, 65}), 2);
    EXPECT_EQ(ui_controls_hit_test(controls, {210, 5}), 3);
    // Both points are within the slider's rectangle, but 290 is on the bare track. A loop
    // therefore treats a press there as a press on no control.
    EXPECT_EQ(ui_controls_hit_test(controls, {290, 5}), kNoControl);
}

TEST_F(Forms, HotKeysFindTheFirstEnabledMatch) {
    // The order matters, as the search stops at the first match. The disabled entry comes before
    // an equal one, and the plain 'a' comes before the one with Alt, so a search that ignored
    // either difference would return too low an index.
    std::vector<ControlRecord> controls = {box({}, 'a').without(kControlEnabled),
                                           box({}, 'a'),
                                           box({}, {'a', kStateAlt}),
                                           box({}, 3),
                                           box({}, {0, kHotKeyAlsoEnter}),
                                           box({}, {'s', kHotKeyAlsoSpace})};
    const auto found = [&](InputEvent event) { return ui_controls_find_hotkey(controls, event); };
    EXPECT_EQ(found({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, 'A', 0}), 1);
    EXPECT_EQ(found({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, 'a', 0}), 1);
    // Letters match in either case, but the Alt state must agree, so control 1 is passed over
    // here.
    EXPECT_EQ(found({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, 'A', kStateAlt}), 2);
    // A hot key below the printable characters names a function key, so 3 answers to F3.
    EXPECT_EQ(found({EVENT_SOURCE_KEYBOARD, EVENT_KEY_FUNCTION, 3, 0}), 3);
    // Control 4 has no character of its own and is reached by its Enter flag alone. Control 5
    // answers to the space as well as to its letter.
    EXPECT_EQ(found(InputEvent::of(Key::Enter)), 4);
    EXPECT_EQ(found({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, ' ', 0}), 5);
    EXPECT_EQ(found({EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, 'q', 0}), kNoControl);
}

TEST_F(Forms, AnArrowPrefersAnOverlappingNeighbourThenTheNearestThenThePrevious) {
    std::vector<ControlRecord> controls = {box({0, 0, 10, 10}), box({20, 50, 30, 60}), box({40, 0, 50, 10}),
                                           box({60, 0, 70, 10})};
    // Control 1 is nearer, but its rows 50 to 60 do not meet rows 0 to 10 of control 2. Control 0
    // shares those rows and wins.
    EXPECT_EQ(ui_controls_navigate(controls, 2, Key::Left), 0);
    // The move takes the pointer along, to one pixel inside the bottom right corner of the control
    // found.
    EXPECT_EQ(ui_pointer_pos(), (UiPoint{9, 9}));
    controls[0].set(kControlEnabled, false);
    EXPECT_EQ(ui_controls_navigate(controls, 2, Key::Left), 1);
    controls[1].set(kControlEnabled, false);
    // With 0 and 1 disabled nothing usable lies to the left, so the search goes by table order
    // instead of direction and comes to 3, on the right.
    EXPECT_EQ(ui_controls_navigate(controls, 2, Key::Left), 3);
    EXPECT_EQ(ui_controls_navigate(controls, 2, Key::Right), 3);
    EXPECT_EQ(ui_controls_navigate(controls, 3, Key::Down), 2);
    // A control that moves only along a row refuses Up outright, with no fall back on table order.
    controls[2].navigation = kNavRow;
    EXPECT_EQ(ui_controls_navigate(controls, 2, Key::Up), kNoControl);
}

TEST_F(Forms, ATableWithPopUpsGivesTheChosenItemBesideTheIndex) {
    FormRecord popup{.controls = {ui_button("Open", 'O'), ui_button("Save", 'S')}};
    ui_form_build_bar(popup, Orientation::Down);
    FormRecord bar{.controls = {ui_button("File", 'F'), ui_button("Quit", 'Q')}};
    ui_form_build_bar(bar, Orientation::Across);
    ui_control_attach_popup(bar.controls[0], popup);
    const ShownForm shown(bar, 0, 0);
    const Controls controls = bar.controls.slice(0, 2);

    steps.key("q");
    const int plain = ui_form_select(controls);
    EXPECT_EQ(ui_selected_index(plain), 1);
    EXPECT_EQ(ui_selected_item(plain), -1);
    // In a short table with a pop-up the index takes the low four bits and the item the bits
    // above. No item is -1, so the low 16 bits read 0xFFF1 for control 1.
    EXPECT_EQ(plain & 0xFFFF, 0xFFF1);

    steps.keys({"f", "s"});
    const int item = ui_form_select(controls);
    // Index 0 with item 1 makes 16, which must be taken apart by the two ui_selected functions and
    // not used as an index.
    EXPECT_EQ(item, 0 | (1 << 4));
    EXPECT_FALSE(popup.shown);

    ui_control_detach_popup(bar.controls[0]);
    steps.key("f");
    // Once no control has a pop-up, the result is the bare index, and F chooses File instead of
    // opening anything.
    EXPECT_EQ(ui_form_select(controls), 0);
}

// Tables longer than the item shift: no index is cut short, with or without pop-ups.
TEST_F(Forms, EveryControlOfALongTableComesBackWhole) {
    FormRecord popup{.controls = {ui_button("Open", 'O'), ui_button("Save", 'S')}};
    ui_form_build_bar(popup, Orientation::Down);
    for (const bool with_popup : {false, true}) {
        // Four bits hold the indices 0 to 15, so 16 controls just fit and 20 and 40 do not.
        for (const int count : {16, 20, 40}) {
            std::vector<ControlRecord> controls;
            for (int i = 0; i < count; ++i) controls.push_back(box({i * 10, 0, i * 10 + 9, 9}, 'a' + i % 26));
            if (with_popup) {
                // Takes the place of control 0 below the row and with a key of its own, so no
                // letter reaches it.
                controls[0] = ui_button("File", '0').at({0, 20, 40, 30});
                ui_control_attach_popup(controls[0], popup);
            }
            for (const int last : {count - 1, 16 % count, 15}) {
                // Index 0 comes from 16 % 16, and its letter no longer belongs to it once File is
                // there. From 26 on the letters repeat, so the key for 39 would find control 13
                // first.
                if (last == 0 || last >= 26) continue;
                steps.key(std::string(1, static_cast<char>('a' + last)));
                const int chosen = ui_form_select(controls);
                EXPECT_NE(chosen, kNoControl) << count << " " << last;
                EXPECT_EQ(ui_selected_index(chosen), last) << count << (with_popup ? " with a pop-up" : "");
                // A table with a pop-up marks a missing item as -1, while one without has no item
                // bits and reads 0, even for index 16.
                EXPECT_EQ(ui_selected_item(chosen), with_popup ? -1 : 0);
            }
            // The same pop-up is attached to a new table in the next round, so it is let go before
            // this table is destroyed.
            if (with_popup) ui_control_detach_popup(controls[0]);
        }
    }
}

TEST_F(Forms, LeftInAPopUpOfARowBarMovesTheBarAndUpOnItsFirstItemClosesIt) {
    FormRecord popup{.controls = {ui_button("Cut", 'T'), ui_button("Copy", 'C')}};
    ui_form_build_bar(popup, Orientation::Down);
    FormRecord bar{.controls = {ui_button("File", 'F'), ui_button("Edit", 'E')}};
    ui_form_build_bar(bar, Orientation::Across);
    ui_control_attach_popup(bar.controls[1], popup);
    // Attaching writes the bar's direction into the items of the pop-up, above their own. That is
    // how a pop-up knows which arrows belong to its parent, so the bar must be built before the
    // pop-up is attached.
    EXPECT_EQ(popup.controls[0].navigation, kNavColumn | (kNavRow << kNavParentShift));
    const ShownForm shown(bar, 0, 0);

    // E opens the pop-up and Down moves inside it. Left means nothing in a column, so it goes to
    // the bar and moves it to File, which Enter chooses.
    steps.keys({"e", "Down", "Left", "Enter"});
    EXPECT_EQ(ui_selected_index(ui_form_select(bar.controls)), 0);

    // Up on the first item closes the pop-up, which leaves Esc for the bar's own loop.
    steps.keys({"e", "Up", "Esc"});
    EXPECT_EQ(ui_form_select(bar.controls), kNoControl);
    EXPECT_TRUE(steps.done());
}

TEST_F(Forms, EscEndsTheSelectLoopOnlyWithItsOption) {
    std::vector<ControlRecord> controls = {box({0, 0, 10, 10}, 'a'), box({20, 0, 30, 10}, 'b')};
    {
        // With no options set Esc is just a key that matches nothing, and the loop goes on to b.
        // The default options come back at the end of the block, before the second Esc is queued.
        const ScopedValue options(ui_loop_settings().options, 0u);
        steps.keys({"Esc", "b"});
        EXPECT_EQ(ui_form_select(controls), 1);
    }
    steps.key("Esc");
    EXPECT_EQ(ui_form_select(controls), kNoControl);
}

TEST_F(Forms, AnEventHookSeesEachEventFirst) {
    std::vector<ControlRecord> controls = {box({0, 0, 10, 10}, 'a'), box({20, 0, 30, 10}, 'b')};
    int seen = 0;
    const ScopedValue hook(ui_loop_settings().event_hook, EventHook([&](ControlRecord*) {
                               ++seen;
                               // A handled event goes no further, so the hot key of control 0
                               // never fires and the loop stays open for b.
                               if (ui_event_last().is_char('a')) return HookResult::Handled;
                               // The loop returns the given number as it is. No control has the
                               // index 42, so the result can only come from the hook.
                               if (ui_event_last().is_char('x')) return ui_hook_stop_with(42);
                               return HookResult::Pass;
                           }));
    steps.keys({"a", "b"});
    EXPECT_EQ(ui_form_select(controls), 1);
    steps.key("x");
    EXPECT_EQ(ui_form_select(controls), 42);
    EXPECT_EQ(seen, 3);
}

TEST_F(Forms, ARadioItemTurnsOffOnlyTheOtherToggledItemsOfItsGroup) {
    std::vector<ControlRecord> controls = {
        ui_radio_item("One", '1', true).in_group(1).at({0, 0, 15, 15}),
        ui_radio_item("Two", '2').in_group(1).at({0, 20, 15, 35}),
        ui_check_item("Three", '3', true).in_group(1).at({0, 40, 15, 55}),
        ui_radio_item("Four", '4', true).in_group(2).at({0, 60, 15, 75}),
    };
    // The group decides, not the kind: the check item in group 1 goes off with the first radio
    // item, while the item in group 2 stays on.
    ui_control_toggle(controls, 1);
    EXPECT_FALSE(controls[0].is_on());
    EXPECT_TRUE(controls[1].is_on());
    EXPECT_FALSE(controls[2].is_on());
    EXPECT_TRUE(controls[3].is_on());
    // A second toggle turns the item itself off, so a group may end with nothing on.
    ui_control_toggle(controls, 1);
    EXPECT_FALSE(controls[1].is_on());
    // Radio items that their dialog flips itself, without the toggle flag, still turn each other off.
    controls[0] = controls[0].without(kControlToggle);
    controls[1] = controls[1].without(kControlToggle);
    ui_control_toggle(controls, 0);
    ui_control_toggle(controls, 1);
    EXPECT_FALSE(controls[0].is_on());
    EXPECT_TRUE(controls[1].is_on());
}

TEST_F(Forms, TheRunLoopActivatesInPlaceUntilAControlEndsIt) {
    FormRecord form{.text = "Options",
                    .controls = {ui_check_item("Limit", 'L'), ui_check_item("Loop", 'P'),
                                 ui_button("Okay", 'O'), ui_button("Cancel", 'C')}};
    ASSERT_TRUE(ui_form_build_toggles(form));
    const ShownForm shown(form);
    // Limit is flipped three times and ends on, Loop once. Only Okay ends the loop, and its index
    // is the result.
    steps.keys({"l", "p", "l", "l"}).key("o");
    EXPECT_EQ(ui_form_run_dialog(form), 2);
    EXPECT_TRUE(form.controls[0].is_on());
    EXPECT_TRUE(form.controls[1].is_on());

    // The marks last from one run to the next, so this click turns Loop off again. Esc ends the
    // dialog but does not undo the click.
    steps.click(form.controls[1].rect.centre()).key("Esc");
    EXPECT_EQ(ui_form_run_dialog(form), kNoControl);
    EXPECT_FALSE(form.controls[1].is_on());

    // The first click is within the form but on no control, and the dialog goes on. The second is
    // outside the form and ends it. The result would be the same if the first had ended it, so the
    // check on steps is the one that tells them apart.
    steps.click({form.rect.left + 2, form.rect.bottom - 2}).click({2, kScreenRect.bottom - 2});
    EXPECT_EQ(ui_form_run_dialog(form), kNoControl);
    EXPECT_TRUE(steps.done());
}

// A press on no control ends a loop under the option for presses outside; the select loop also takes it
// as a key that names no control, which the option for other keys ends, but the run loop does not.
TEST_F(Forms, APressOnNoControlEndsALoopAsItsOptionsSay) {
    std::vector<ControlRecord> controls = {
        ui_button("Okay", 'O').with(kControlEndsDialog).at({100, 100, 160, 120})};
    // A result of 0 means that the press on no control was passed over and the loop went on to a
    // second click, on Okay.
    const struct {
        bool run;
        unsigned options;
        int result;
    } cases[] = {{true, kLoopOtherKeyCancels, 0},
                 {true, kLoopOutsideCancels, kNoControl},
                 {false, kLoopOtherKeyCancels, kNoControl},
                 {false, kLoopEscCancels, 0}};
    for (const auto& c : cases) {
        const ScopedValue options(ui_loop_settings().options, c.options);
        steps.click({300, 300});
        // The click on Okay is queued only where the loop should still be running. Otherwise it
        // would stay behind and be taken by the next case.
        if (c.result != kNoControl) steps.click({130, 110});
        const int result = c.run ? ui_form_run(controls) : ui_form_select(controls);
        EXPECT_EQ(result, c.result) << c.run << " " << c.options;
        // Stops the test at once, since a step left over would make the cases after it fail for
        // the wrong reason.
        ASSERT_TRUE(steps.done()) << c.run << " " << c.options;
    }
}

TEST_F(Forms, InTheRunLoopAPopUpItemLetsTheDialogGoOnAndDismissingThePopUpEndsIt) {
    FormRecord popup{.controls = {ui_button("NTSC", 'N').with(kControlEndsDialog),
                                  ui_button("PAL", 'P').with(kControlEndsDialog)}};
    ui_form_build_bar(popup, Orientation::Down);
    FormRecord form{
        .text = "Standard",
        .controls = {ui_button("Standard", 'S').without(kControlEndsDialog), ui_button("Okay", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    ui_control_attach_popup(form.controls[0], popup);
    const ShownForm shown(form);

    // PAL ends the pop-up it stands in, though it carries the flag that ends a dialog, and the
    // form's own loop then still takes the o.
    steps.keys({"s", "p", "o"});
    EXPECT_EQ(ui_form_run_dialog(form), 1) << "an item chosen, the dialog went on to Okay";
    steps.keys({"s", "Esc", "o"});
    EXPECT_EQ(ui_form_run_dialog(form), 0) << "the pop-up dismissed, the dialog ended with it";
    EXPECT_FALSE(popup.shown);
    EXPECT_FALSE(steps.done()) << "Okay was never reached";
    // The o from the second run is still waiting and is thrown away here.
    ui_input_flush();
}

TEST_F(Forms, AFormIsShownOnceCentredAndLeavesTheScreenAsItWas) {
    const Bitmap before = gfx_screen_copy();
    FormRecord form{.text = "Message", .controls = {ui_button("Okay", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    const int width = form.rect.width();
    {
        const ShownForm shown(form);
        ASSERT_TRUE(form.shown);
        const UiRect client = ui_client_rect();
        const UiRect outer = ui_form_outer_rect(form);
        EXPECT_LE(std::abs((outer.left - client.left) - (client.right - outer.right)), 1);
        EXPECT_LE(std::abs((outer.top - client.top) - (client.bottom - outer.bottom)), 1);
        EXPECT_NE(gfx_screen_copy(), before);
        const UiRect where = form.rect;
        // A second show must fail before it places anything, so the form's rectangle stays where
        // the first show put it.
        EXPECT_FALSE(ui_form_show(form));
        EXPECT_EQ(ui_error_code(), UiError::FormAlreadyShown);
        EXPECT_EQ(form.rect, where);
    }
    EXPECT_FALSE(form.shown);
    // Showing moves the form but must not change its size, so it can be shown again without being
    // built again.
    EXPECT_EQ(form.rect.width(), width);
    EXPECT_EQ(gfx_screen_copy(), before);

    // No build function has been called for this form, so its controls have no places yet.
    FormRecord unlaid{.controls = {ui_button("Okay")}};
    EXPECT_FALSE(ui_form_show(unlaid));
    EXPECT_EQ(ui_error_code(), UiError::FormNotLaidOut);
}

TEST_F(Forms, AFormWithADesignCellIsScaledToTheFont) {
    FormRecord form{.style = kStyleHidden,
                    .rect = {0, 0, 159, 79},
                    .controls = {box({16, 16, 31, 31})},
                    .text_items = {{8, 40, "x"}},
                    .design_cell = {16, 16}};
    ASSERT_TRUE(ui_form_show_in_place(form));
    const int w = ui_char_width();
    const int h = ui_line_height();
    EXPECT_EQ(form.controls[0].rect.left, w);
    EXPECT_EQ(form.controls[0].rect.top, h);
    EXPECT_EQ(form.text_items[0].y, sys_mul_div_round(40, h, 16));
    ui_form_hide(form);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(Forms, AnEndAlignedFormStopsJustShortOfThePositionAndEveryFormStaysOnTheScreen) {
    FormRecord form{.text = "Message", .controls = {ui_button("Okay", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    // The alignment holds for later shows too, until it is set again, so it is changed back before
    // the second show below.
    ui_form_set_alignment({Align::End, Align::End});
    ASSERT_TRUE(ui_form_show(form, 300, 200));
    // With Align::End the position is the first pixel past the frame, so 300 gives a right edge of
    // 299.
    EXPECT_EQ(ui_form_outer_rect(form).right, 299);
    EXPECT_EQ(ui_form_outer_rect(form).bottom, 199);
    ui_form_hide(form);
    ui_form_set_alignment({Align::Start, Align::Start});
    // From 630 the form would run off the right of the screen, and from -50 off the top. It is
    // pushed back until its outer frame, not just its inner rectangle, touches those edges.
    ASSERT_TRUE(ui_form_show(form, 630, -50));
    EXPECT_EQ(ui_form_outer_rect(form).right, kScreenRect.right);
    EXPECT_EQ(ui_form_outer_rect(form).top, 0);
    ui_form_hide(form);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(Forms, APressOnAnotherBarItemWhileAPopUpIsOpenOpensThatOne) {
    FormRecord file{.controls = {ui_button("Open", 'O'), ui_button("Save", 'S')}};
    FormRecord edit{.controls = {ui_button("Cut", 'T'), ui_button("Copy", 'C')}};
    ui_form_build_bar(file, Orientation::Down);
    ui_form_build_bar(edit, Orientation::Down);
    FormRecord bar{.controls = {ui_button("File", 'F'), ui_button("Edit", 'E')}};
    ui_form_build_bar(bar, Orientation::Across);
    ui_control_attach_popup(bar.controls[0], file);
    ui_control_attach_popup(bar.controls[1], edit);
    const ShownForm shown(bar, 100, 100);
    // Taken with the bar shown and both pop-ups closed, so the comparison at the end also proves
    // that each pop-up put back what it covered.
    const Bitmap before = gfx_screen_copy();
    // The checks run between the clicks, inside the select loop, since the pop-ups are closed
    // again by the time it returns. The last click works out its point only when its turn comes,
    // because the items of Edit get their place on the screen when that pop-up opens.
    steps.click(bar.controls[0].rect.centre())
        .then([&] { EXPECT_TRUE(file.shown); })
        .click(bar.controls[1].rect.centre())
        .then([&] {
            EXPECT_FALSE(file.shown);
            EXPECT_TRUE(edit.shown);
        })
        .click([&] { return edit.controls[1].rect.centre(); });
    const int chosen = ui_form_select(bar.controls);
    EXPECT_EQ(ui_selected_index(chosen), 1);
    EXPECT_EQ(ui_selected_item(chosen), 1);
    EXPECT_EQ(gfx_screen_copy(), before);
}

// In an icon menu a caption stands for its icon to the event hook, as the help hook needs for F1; a press
// on the caption still chooses nothing.
TEST_F(Forms, AnIconMenuTellsTheHookOfTheIconUnderThePointerOrItsCaption) {
    // The menu shows icons, so a set has to be loaded before it is built.
    ASSERT_NE(ui_iss_load("C:\\KESTREL\\KS1C.ICN"), kNoImageSet);
    bool chosen = false;
    FormRecord menu = ui_icon_menu(
        "Menu", {120, 100, 519, 339}, 2,
        {{"Edit", 'E', 1, 7, {}}, {"Prepare", 'P', 2, 8, [&](const UiRect&) { chosen = true; }}});
    const ShownForm shown(menu);
    std::vector<int> topics;
    const ScopedValue hook(ui_loop_settings().event_hook, EventHook([&](ControlRecord* under) {
                               // Only F1 is kept from the loop. The click and Esc pass through, so
                               // the menu still handles them and can end.
                               if (!ui_event_last().is_function(1)) return HookResult::Pass;
                               topics.push_back(under ? under->user_value : 0);
                               return HookResult::Handled;
                           }));
    const FormTextItem& caption = menu.text_items[1];
    const int h = ui_line_height();
    // A caption's y is its bottom row, so it covers the rows y - h + 1 to y. Its last column is
    // one less than x plus the width: seven characters of 8 pixels end at x + 55.
    const int right = caption.x + static_cast<int>(caption.text.size()) * ui_char_width() - 1;
    const UiPoint points[] = {menu.controls[0].rect.centre(),
                              {caption.x, caption.y - h + 1},  // the caption's first cell, both corners
                              {right, caption.y},
                              {caption.x, caption.y - h},  // just above it, and just right of it
                              {right + 1, caption.y}};
    // Each point gives one topic, in this order. The 7 and 8 are the user values of the two icons,
    // and 0 stands for no control under the pointer.
    for (const UiPoint point : points) steps.move(point).key("F1");
    // The click lands on the caption of the one entry that has an action, so the flag would be set
    // if a caption could choose its icon.
    steps.click({caption.x + 1, caption.y - 1}).key("Esc");
    ui_icon_menu_run(menu);
    EXPECT_EQ(topics, (std::vector<int>{7, 8, 8, 0, 0}));
    EXPECT_FALSE(chosen);
}

}  // namespace
}  // namespace kestrel
