// Changes made over a whole table of controls, walks within a group, label measures, placing a form, what is
// saved under it, the hooks that see every form drawn and every pop-up opened, a field edited without its
// working copy, and a wait for one kind of event.
#include <gtest/gtest.h>

#include "platform/graphics/draw.h"
#include "ui/forms_fixture.h"

namespace kestrel {
namespace {

using FormTables = ToolkitTest;

// Gives a button with an empty label, for tests about flags, groups, navigation and style; they
// pass an empty rectangle because these do not depend on where a control lies.
ControlRecord box(UiRect rect) {
    return ui_button("").at(rect);
}

TEST_F(FormTables, FlagsNavigationAndStyleAreSetOverATableAndCounted) {
    // The first control is disabled and the other two carry one extra bit each, so the counts
    // below show which bits were matched.
    std::vector<ControlRecord> controls = {box({}).without(kControlEnabled), box({}).with(kControlToggle),
                                           box({}).with(kControlRadio)};
    // The new bit is added to those a control has: the first stays disabled and the second keeps
    // its toggle bit.
    ui_controls_set_flags(controls, kControlHighlight);
    for (const ControlRecord& control : controls) EXPECT_TRUE(control.has(kControlHighlight));
    EXPECT_FALSE(controls[0].enabled());
    EXPECT_TRUE(controls[1].has(kControlToggle));

    // A control counts when it has any of the bits.
    EXPECT_EQ(ui_controls_count_flags(controls, kControlToggle | kControlRadio), 2);
    // The last two controls are enabled and the first is not, which makes 2.
    EXPECT_EQ(ui_controls_count_flags(controls, kControlEnabled), 2);
    EXPECT_EQ(ui_controls_count_flags(controls, kControlEditOnSelect), 0);

    // Navigation and style are replaced where flags are added to. The last control starts with
    // kNavAll, and must end with exactly kNavColumn.
    controls[2].navigation = kNavAll;
    ui_controls_put_nav(controls, kNavColumn);
    ui_controls_put_style(controls, kStyleTextField);
    for (const ControlRecord& control : controls) {
        EXPECT_EQ(control.navigation, kNavColumn);
        EXPECT_EQ(control.style, kStyleTextField);
    }
}

TEST_F(FormTables, AGroupIsWalkedOverItsEnabledControlsWrappingRound) {
    // Group 1 holds controls 0, 2 and 4, with 2 disabled; group 2 holds 1 and 3.
    std::vector<ControlRecord> controls = {box({}).in_group(1), box({}).in_group(2),
                                           box({}).in_group(1).without(kControlEnabled), box({}).in_group(2),
                                           box({}).in_group(1)};
    // From 0 the walk passes 1 and 3, which are of the other group, and 2, which is disabled, and
    // stops at 4. From 4 it runs off the end and comes round to 0.
    EXPECT_EQ(ui_controls_next_in_group(controls, 0), 4);
    EXPECT_EQ(ui_controls_next_in_group(controls, 4), 0);
    EXPECT_EQ(ui_controls_prev_in_group(controls, 0), 4);
    // With two enabled members, forward and backward both lead to the other one.
    EXPECT_EQ(ui_controls_next_in_group(controls, 1), 3);
    EXPECT_EQ(ui_controls_prev_in_group(controls, 1), 3);
    // Alone in its group, a control stays where it is.
    controls[4] = controls[4].without(kControlEnabled);
    EXPECT_EQ(ui_controls_next_in_group(controls, 0), 0);
    EXPECT_EQ(ui_controls_prev_in_group(controls, 0), 0);
}

TEST_F(FormTables, LabelsAreMeasuredInCharactersAndLinesOfTheFont) {
    const std::vector<ControlRecord> controls = {ui_button("Open"), ui_button("Save\nas copy"),
                                                 ui_button("")};
    // The expected sizes are built from the font's own measures, so they hold whichever font the
    // fixture has loaded.
    const int w = ui_char_width();
    const int h = ui_line_height();
    // A label is as wide as its longest line: "Open" is 4, "as copy" is 7 and the empty label adds
    // nothing. The heights below add up as 1 + 2 + 0 lines.
    EXPECT_EQ(ui_labels_sum_width(controls), (4 + 7) * w);
    EXPECT_EQ(ui_labels_max_height(controls), 2 * h);
    EXPECT_EQ(ui_labels_sum_height(controls), 3 * h);
    EXPECT_EQ(ui_labels_sum_width({}), 0);
}

TEST_F(FormTables, APlacedFormHasTheAlignedPointOfItsFrameThere) {
    FormRecord form{.text = "Message", .controls = {ui_button("Okay", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    // Rectangles include their right and bottom edges, so an end-aligned form of width w covers
    // 300 - w to 299. The table measures the built form, which is why building comes first.
    const struct {
        Alignment alignment;
        UiPoint corner;  // of the outer rectangle, for a form placed at (300, 200)
    } cases[] = {
        {{Align::Start, Align::Start}, {300, 200}},
        {{Align::End, Align::End},
         {300 - ui_form_outer_rect(form).width(), 200 - ui_form_outer_rect(form).height()}},
        {{Align::Centre, Align::Start}, {300 - ui_form_outer_rect(form).width() / 2, 200}},
    };
    for (const auto& c : cases) {
        ui_form_set_alignment(c.alignment);
        // The form is not put back between cases, so its place is noted afresh each time and the
        // controls are checked by how far the form moved.
        const UiRect title = form.rect;
        const UiPoint control = form.controls[0].rect.top_left();
        ui_form_place(form, 300, 200);
        EXPECT_EQ(ui_form_outer_rect(form).top_left(), c.corner);
        // The controls move with it.
        const int dx = form.rect.left - title.left;
        const int dy = form.rect.top - title.top;
        EXPECT_EQ(form.controls[0].rect.top_left(), (UiPoint{control.x + dx, control.y + dy}));
    }
    // The alignment is kept apart from the form and outlasts it, so it is put back to the start
    // for whatever is placed next.
    ui_form_set_alignment({Align::Start, Align::Start});
}

TEST_F(FormTables, WhatIsSavedUnderAShownFormCanBePutBackOrTakenAgain) {
    const Bitmap before = gfx_screen_copy();
    FormRecord form{.text = "Message", .controls = {ui_button("Okay", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    ASSERT_TRUE(ui_form_show(form));
    const UiRect outer = ui_form_outer_rect(form);

    // The pixels under the form come back, but the form still counts as shown, so it can be drawn
    // again and must still be hidden.
    ui_form_restore_under(form);
    EXPECT_TRUE(form.shown);
    EXPECT_EQ(gfx_screen_copy(), before);

    // What lies under the form changes; taken again, it is what hiding the form puts back.
    gfx_paint_rect(outer, 9);
    const Bitmap changed = gfx_screen_copy();
    // This has to happen while the form is off the screen. Taken after the drawing, the saved
    // pixels would hold the form itself, and hiding it would leave it standing.
    ui_form_resave(form);
    ui_form_draw(form);
    // Without this check, the comparison after hiding would also pass if the form had not been
    // drawn at all.
    EXPECT_NE(gfx_screen_copy(), changed);
    ui_form_hide(form);
    EXPECT_EQ(gfx_screen_copy(), changed);
}

TEST_F(FormTables, TheDrawHookSeesEveryFormAfterItsFrameAndBeforeItsControls) {
    FormRecord form{.text = "Message", .controls = {ui_button("Okay", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    // Addresses are kept, so the comparison below shows that the hook is given the form itself and
    // not a copy.
    std::vector<const FormRecord*> drawn;
    ui_form_set_draw_hook([&](const FormRecord& shown) {
        drawn.push_back(&shown);
        gfx_paint_rect(shown.rect, 13);
    });
    ASSERT_TRUE(ui_form_show(form));
    // The hook refers to a local vector, so an empty function takes its place once the form has
    // been drawn.
    ui_form_set_draw_hook({});
    ASSERT_EQ(drawn, std::vector<const FormRecord*>{&form});
    // The hook's paint lies over the form's ground and title, and the button is drawn over the paint.
    EXPECT_EQ(gfx_pixel({form.rect.left, form.rect.top}), 13);
    const UiRect& button = form.controls[0].rect;
    // Counts the pixels of the button that are no longer the hook's colour 13. Had the hook run
    // after the controls, its paint would cover the button and the count would be 0.
    int unpainted = 0;
    for (int y = button.top; y <= button.bottom; ++y) {
        for (int x = button.left; x <= button.right; ++x) unpainted += gfx_pixel({x, y}) != 13;
    }
    EXPECT_GT(unpainted, button.width() * button.height() / 4);
    ui_form_hide(form);

    ASSERT_TRUE(ui_form_show(form));
    EXPECT_EQ(drawn.size(), 1u);
    ui_form_hide(form);
}

TEST_F(FormTables, ThePopUpHookMayMoveAPopUpBeforeItOpens) {
    FormRecord popup{.controls = {ui_button("Open", 'O'), ui_button("Save", 'S')}};
    ui_form_build_bar(popup, Orientation::Down);
    FormRecord bar{.controls = {ui_button("File", 'F'), ui_button("Quit", 'Q')}};
    ui_form_build_bar(bar, Orientation::Across);
    ui_control_attach_popup(bar.controls[0], popup);
    const ShownForm shown(bar, 0, 0);
    // The corner is passed by reference, so writing to it changes where the pop-up opens.
    ui_form_set_popup_hook([](FormRecord&, UiPoint& corner) { corner = {300, 200}; });
    UiPoint opened_at{};
    // "f" opens the pop-up of File. The next step runs when the toolkit waits again, with the
    // pop-up open, and notes its corner; "s" then chooses Save, which is item 1 of the pop-up.
    steps.key("f").then([&] { opened_at = ui_form_outer_rect(popup).top_left(); }).key("s");
    const int chosen = ui_form_select(bar.controls);
    ui_form_set_popup_hook({});
    ui_control_detach_popup(bar.controls[0]);
    EXPECT_EQ(ui_selected_item(chosen), 1);
    EXPECT_EQ(opened_at, (UiPoint{300, 200}));
}

TEST_F(FormTables, WaitingForAMatchSkipsTheEventsOfOtherSourcesAndKinds) {
    steps.key("a").key("F2").click({40, 40}).key("Enter");
    const InputEvent press = ui_event_wait_match(EVENT_SOURCE_MOUSE, EVENT_MOUSE_PRESS);
    EXPECT_TRUE(press.is_press());
    // The first wait has used up "a" and F2 on its way to the press. Had F2 been left in the queue
    // it would match here, so getting Enter shows that skipped events are gone; the release of the
    // click is skipped as well.
    const InputEvent key = ui_event_wait_match(EVENT_SOURCE_KEYBOARD, EVENT_KEY_CONTROL | EVENT_KEY_FUNCTION);
    EXPECT_EQ(key.kind, EVENT_KEY_CONTROL);
    EXPECT_EQ(key.code, static_cast<int>(Key::Enter));
}

TEST_F(FormTables, AFieldHookOnceClearedSeesNoMoreEvents) {
    std::string text = "abc";
    int seen = 0;
    // A hook that was still in place would count the keys and cancel the edit, and both would show
    // in the checks below.
    ui_field_set_hook([&](ControlRecord*) {
        ++seen;
        return HookResult::Cancel;
    });
    ui_field_clear_hook();
    steps.type("x").key("Enter");
    EXPECT_EQ(ui_field_edit(100, 100, text, 5, kStyleTextField), FIELD_EXIT_ENTER);
    // The first character typed replaces the old text, so "abc" becomes "x" and not "xabc" or
    // "abcx".
    EXPECT_EQ(text, "x");
    EXPECT_EQ(seen, 0);
}

TEST_F(FormTables, WithoutTheWorkingCopyAFieldEditsTheTextItselfAndEscKeepsIt) {
    for (const bool copy : {true, false}) {
        std::string text = "abc";
        ui_field_set_copy(copy);
        steps.type("xy").key("Esc");
        EXPECT_EQ(ui_field_edit(100, 100, text, 5, kStyleTextField), FIELD_EXIT_CANCEL);
        // The exit code is the same both ways. With the copy, Esc throws the typing away and "abc"
        // stays; without it, "xy" has already gone into the text.
        EXPECT_EQ(text, copy ? "abc" : "xy");
    }
    // The setting holds for later fields too, so it is turned on again.
    ui_field_set_copy(true);
}

}  // namespace
}  // namespace kestrel
