/*
 * Plays scripted keys and mouse clicks into a text field or an entry form and checks how it was
 * left, what text it holds and what the screen shows. The script is queued in the fixture's
 * `steps` before the call, because ui_field_edit() and ui_form_run_entry() return only once the
 * input has ended them. Steps may also carry a callback, which lets a test look at the caret in
 * the middle of an edit. Toolkit options and shift flags outlast an edit, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/outside.h"
#include "ui/forms_fixture.h"

namespace kestrel {
namespace {

using Fields = ToolkitTest;

// The left end of the field's text and its base line: points in the text lie a few rows above this
// y, and the overwrite caret just below it.
constexpr UiPoint kBase = {100, 100};

// One run of a field: the text it starts with, the script that is played, and the exit and text
// expected afterwards.
struct Edit {
    std::string_view name;
    std::string initial;
    std::function<void(InputSteps&)> input;
    FieldExit exit;
    std::string text;
};

// All fields here are five characters wide. A character typed as the very first key replaces the
// whole text, so cases that mean to edit it begin with a cursor key, Ins or a click. Insert at
// cell 1 of "12345" gives "102345", cut to "10234".
TEST_F(Fields, EditingGivesHowTheFieldWasLeftAndWhatItHolds) {
    const int w = ui_char_width();
    const UiPoint inside = {kBase.x + w / 2, kBase.y - 2};
    const Edit edits[] = {
        {"the first key replaces all", "12345", [](InputSteps& s) { s.type("7").key("Enter"); },
         FIELD_EXIT_ENTER, "7"},
        {"overwrite at the last cell", "12345", [](InputSteps& s) { s.key("End").type("9").key("Enter"); },
         FIELD_EXIT_ENTER, "12349"},
        {"insert drops the last", "12345",
         [](InputSteps& s) { s.key("Ins").key("Right").type("0").key("Ins").key("Enter"); }, FIELD_EXIT_ENTER,
         "10234"},
        {"typing appends at the end", "ab", [](InputSteps& s) { s.key("End").type("cd").key("Tab"); },
         FIELD_EXIT_FORWARD, "abcd"},
        {"left at the start", "abc", [](InputSteps& s) { s.key("Left"); }, FIELD_EXIT_BACK, "abc"},
        {"right at the end", "ab",
         [](InputSteps& s) {
             // The caret passes cells 0 and 1 and stands after the "b"; only the third press has
             // nowhere to go and leaves the field.
             s.keys({"Right", "Right", "Right"});
         },
         FIELD_EXIT_FORWARD, "ab"},
        {"Esc restores", "abc", [](InputSteps& s) { s.type("xy").key("Esc"); }, FIELD_EXIT_CANCEL, "abc"},
        {"the right button keeps", "abc",
         [&](InputSteps& s) { s.type("xy").click(inside, kStateRightButton); }, FIELD_EXIT_CANCEL, "xy"},
        {"backspace at the start", "abc",
         [](InputSteps& s) {
             s.keys({"Home", "Backspace", "Enter"});
         },
         FIELD_EXIT_ENTER, "abc"},
        {"backspace and delete", "abcd",
         [](InputSteps& s) {
             // Backspace at the end leaves "abc", and Del at the start then takes the "a".
             s.keys({"End", "Backspace", "Home", "Del", "Enter"});
         },
         FIELD_EXIT_ENTER, "bc"},
        {"a click moves the caret", "abcd",
         [&](InputSteps& s) {
             // The click falls in the third cell, so X overwrites the "c". As it comes before the
             // typing, the text is not replaced as a whole.
             s.click({kBase.x + 2 * w + 1, kBase.y - 2}).type("X").key("Enter");
         },
         FIELD_EXIT_ENTER, "abXd"},
        {"a press outside", "abc",
         [](InputSteps& s) {
             s.type("q").click({400, 300});
         },
         FIELD_EXIT_FORWARD, "q"},
        {"ctrl with enter", "abc", [](InputSteps& s) { s.key("Ctrl+Enter"); }, FIELD_EXIT_CTRL_ENTER, "abc"},
        {"shift with tab", "abc", [](InputSteps& s) { s.key("Shift+Tab"); }, FIELD_EXIT_BACK, "abc"},
        {"up", "abc", [](InputSteps& s) { s.key("Up"); }, FIELD_EXIT_UP, "abc"},
        {"ctrl with down", "abc", [](InputSteps& s) { s.key("Ctrl+Down"); }, FIELD_EXIT_CTRL_DOWN, "abc"},
    };
    for (const Edit& edit : edits) {
        std::string text = edit.initial;
        edit.input(steps);
        EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), edit.exit) << edit.name;
        EXPECT_EQ(text, edit.text) << edit.name;
        EXPECT_TRUE(steps.done()) << edit.name;
        // Ins, Ctrl or Shift state and unread input from one case would change how the next one is
        // edited.
        gfx_post_shift_flags(0);
        ui_input_flush();
    }
}

TEST_F(Fields, EscRestoresTheFieldOnTheScreen) {
    std::string text = "abc";
    steps.key("Esc");
    // An edit ended at once by Esc gives the screen to compare with. The second edit changes the
    // text first and must end with the same pixels.
    ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField);
    const Bitmap shown = gfx_screen_copy();
    steps.type("xyz").key("Esc");
    ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField);
    EXPECT_EQ(gfx_screen_copy(), shown);
}

TEST_F(Fields, AHookMayEndTheEdit) {
    std::string text = "abc";
    // The hook reads the last event and not its argument. Cancel brings the old text back, Accept
    // keeps what was typed and leaves forward, and Pass hands the key on to the field.
    const ScopedValue hook(ui_field_hook(), FieldHook([](ControlRecord*) {
                               if (ui_event_last().is_function(2)) return HookResult::Cancel;
                               if (ui_event_last().is_function(3)) return HookResult::Accept;
                               return HookResult::Pass;
                           }));
    steps.type("x").key("F2");
    EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_CANCEL);
    EXPECT_EQ(text, "abc");
    steps.type("x").key("F3");
    EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_FORWARD);
    EXPECT_EQ(text, "x");
}

TEST_F(Fields, WithPlainExitsAFieldIsDoneOrCancelled) {
    const ToolkitOptions before = ui_options();
    ToolkitOptions options = before;
    options.plain_field_exits = true;
    ui_set_options(options);
    const ScopedValue hook(ui_field_hook(), FieldHook([](ControlRecord*) {
                               return ui_event_last().is_function(2) ? HookResult::Cancel : HookResult::Pass;
                           }));
    std::string text = "abc";
    for (const std::string_view key : {"Enter", "Tab"}) {
        steps.key(key);
        EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_FORWARD) << key;
    }
    // A cursor key that the field cannot follow ends it only while a text list is edited.
    steps.keys({"Up", "Left", "Down", "x", "Enter"});
    EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_FORWARD);
    EXPECT_EQ(text, "xbc") << "the keys passed over were the first, so x only overwrote";
    text = "abc";
    {
        // The same key now ends the field, because the loop's options say that a text list is
        // being edited.
        const ScopedValue options(ui_loop_settings().options, ui_loop_settings().options | kLoopInTextList);
        steps.key("Up");
        EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_FORWARD);
    }
    steps.type("x").key("Esc");
    EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_CANCEL);
    steps.type("x").key("F2");
    // With plain exits a hook's Cancel gives BACK, which tells it apart from Esc. The text is
    // restored in both cases.
    EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_BACK);
    EXPECT_EQ(text, "abc");
    ui_set_options(before);
}

// The order fixes the indices that the tests use: 0 and 1 are the fields, 2 is "Okay" and 3 is
// "Cancel".
FormRecord two_fields() {
    return {.text = "Tape",
            .controls = {ui_text_field("Name", "one", 6), ui_text_field("Reel", "two", 6),
                         ui_button("Okay", 'O'), ui_button("Cancel", 'C')}};
}

TEST_F(Fields, AnEntryFormMovesBetweenItsFields) {
    FormRecord form = two_fields();
    steps.type("x").key("Down").type("y").key("Enter");
    // Enter in the second field ends the form with 0, which is neither that field's index nor that
    // of "Okay".
    EXPECT_EQ(ui_form_run_entry(form), 0);
    EXPECT_EQ(form.controls[0].text(), "x");
    EXPECT_EQ(form.controls[1].text(), "y");

    form = two_fields();
    steps.key("Tab").key("Shift+Tab").type("z").key("Alt+C");
    // Alt with the hot key letter of "Cancel" ends the form with that button's index, and the text
    // typed before it is kept.
    EXPECT_EQ(ui_form_run_entry(form), 3);
    EXPECT_EQ(form.controls[0].text(), "z");  // the first key in a field that is entered again replaces all

    form = two_fields();
    steps.type("x").key("Esc");
    EXPECT_EQ(ui_form_run_entry(form), kNoControl);
    EXPECT_EQ(form.controls[0].text(), "one");

    form = two_fields();
    ASSERT_TRUE(ui_form_build_entry(form));
    // A press inside the frame on no control is passed over; one outside it cancels.
    steps.type("a")
        .click([&] { return form.controls[1].rect.centre(); })
        .type("b")
        .click([&] {
            return UiPoint{form.rect.left + 2, form.rect.top + 2};
        })
        .type("c")
        .click({2, 470});
    EXPECT_EQ(ui_form_run_entry(form), kNoControl);
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(form.controls[0].text(), "a");
    // Cancelling undoes only the field being edited. The first field was left by the click on the
    // second, so its "a" stays.
    EXPECT_EQ(form.controls[1].text(), "two");
}

TEST_F(Fields, AnEntryFormLaysItsFieldsOutRightOfTheLabels) {
    FormRecord form = two_fields();
    ASSERT_TRUE(ui_form_build_entry(form));
    const int w = ui_char_width();
    // Both labels have four letters. The fields start two characters and 6 pixels after them,
    // which is 54 for characters 8 pixels wide.
    EXPECT_EQ(form.controls[0].rect.left, 4 * w + 2 * w + 6);
    EXPECT_EQ(form.controls[0].rect.width(), 6 * w);
    EXPECT_EQ(form.controls[1].rect.left, form.controls[0].rect.left);
    EXPECT_GT(form.controls[1].rect.top, form.controls[0].rect.bottom);
    EXPECT_GT(form.controls[2].rect.top, form.controls[1].rect.bottom);
    EXPECT_LT(form.controls[3].rect.right, form.rect.right);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(Fields, TheOverwriteCaretIsThreeRowsDeepOrOneWhenThin) {
    const auto caret_rows = [&] {
        // Read before the edit starts and from below the caret's rows, so it gives the plain
        // colour to compare them with.
        const Colour face = gfx_pixel({kBase.x + 1, kBase.y + 6});
        int rows = 0;
        steps.then([&] {
            // Four rows are looked at, one more than the deepest caret expected, so a caret that
            // is too deep fails as well.
            for (int y = kBase.y + 1; y <= kBase.y + 4; ++y)
                rows += gfx_pixel({kBase.x + 1, y}) != face ? 1 : 0;
        });
        steps.key("Enter");
        std::string text = "abc";
        ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField);
        return rows;
    };
    EXPECT_EQ(caret_rows(), 3);
    const ToolkitOptions before = ui_options();
    // The options with the thin caret are used for one measurement only and then put back.
    ui_set_options(kCaptureToolkit);
    EXPECT_EQ(caret_rows(), 1);
    ui_set_options(before);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(Fields, InsSwitchesBetweenOverwriteAndInsertAndTheCaretShowsWhich) {
    const int w = ui_char_width();
    // The caret in the empty cell after "ab": an I-beam down the cell's middle, or a bar below the cell.
    // Cell 4 stays empty and shows the same places without a caret.
    const auto middle = [&](int cell) { return UiPoint{kBase.x + cell * w + (w - 1) / 2, kBase.y - 3}; };
    const auto below = [&](int cell) { return UiPoint{kBase.x + cell * w + 1, kBase.y + 2}; };
    struct Caret {
        bool beam;
        bool bar;
        bool insert;
    };
    std::vector<Caret> carets;
    const auto look = [&] {
        carets.push_back({gfx_pixel(middle(2)) != gfx_pixel(middle(4)),
                          gfx_pixel(below(2)) != gfx_pixel(below(4)),
                          (ui_event_shift_state() & kStateInsert) != 0});
    };
    // End and Home move the caret before anything is typed, so that "X" does not replace the whole
    // text. With insert on, X gives "Xab". After the second Ins the caret stands on the "a", which
    // Y overwrites.
    steps.key("End")
        .then(look)
        .key("Ins")
        .then(look)
        .key("Home")
        .type("X")
        .key("Ins")
        .then(look)
        .type("Y")
        .key("Enter");
    std::string text = "ab";
    EXPECT_EQ(ui_field_edit(kBase.x, kBase.y, text, 5, kStyleTextField), FIELD_EXIT_ENTER);
    EXPECT_EQ(text, "XYb");  // X went in before "ab", Y over the "a"
    ASSERT_EQ(carets.size(), 3U);
    EXPECT_TRUE(!carets[0].insert && carets[0].bar && !carets[0].beam);
    EXPECT_TRUE(carets[1].insert && carets[1].beam && !carets[1].bar);
    // By the third look the caret has moved away from cell 2, which now holds the "b", so only the
    // insert flag is checked.
    EXPECT_FALSE(carets[2].insert);
}

}  // namespace
}  // namespace kestrel
