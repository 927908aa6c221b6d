/*
 * Drives the message, confirm, input, choice, busy and progress boxes and the help viewer, and
 * reads the outcome from return values and from the screen. A modal box keeps its caller waiting
 * until an input closes it, so keys, clicks and steps are queued before the call; a step that
 * checks the open box can post the closing key itself. Busy and progress boxes take no answer and
 * stay until popped or destroyed. Many tests compare screen copies from before and after to show
 * that a box has put back what it covered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/input.h"
#include "platform/graphics/outside.h"
#include "platform/graphics/screen.h"
#include "ui/screen_fixture.h"

namespace kestrel {
namespace {

class Boxes : public ScreenTest {
protected:
    // Random colours in cells of 4 pixels let a wrongly restored area show, where a plain
    // background would hide it. The fixed seed paints the same pattern on each call.
    static void draw_noise() {
        std::mt19937 random(3);
        for (int y = 40; y < 440; y += 4) {
            for (int x = 40; x < 600; x += 4) gfx_paint_rect({x, y, x + 3, y + 3}, random() % 16);
        }
    }
};

TEST_F(Boxes, TheAnswerOfATwoButtonBox) {
    const struct {
        std::function<void(Boxes&)> input;
        ButtonPair pair;
        BoxAnswer answer;
    } cases[] = {
        {[](Boxes& t) { t.key("Esc"); }, ButtonPair::OkayCancel, BoxAnswer::Dismissed},
        {[](Boxes& t) { t.key("c"); }, ButtonPair::OkayCancel, BoxAnswer::Cancel},
        // Enter answers for the first button, unless the pointer rests on another.
        {[](Boxes& t) {
             // The corner holds no button, so Enter falls to the first one.
             t.then([] { gfx_post_position({5, 5}); });
             t.key("Enter");
         },
         ButtonPair::OkayCancel, BoxAnswer::Okay},
        {[](Boxes& t) { t.key("R"); }, ButtonPair::NormalReverse, BoxAnswer::Reverse},
        {[](Boxes& t) {
             // A press outside the box dismisses it, as Esc does.
             t.click({5, 470});
         },
         ButtonPair::OkayCancel, BoxAnswer::Dismissed},
        // A press inside the box on no button is no answer.
        {[](Boxes& t) {
             t.click({320, 235});
             t.key("o");
         },
         ButtonPair::OkayCancel, BoxAnswer::Okay},
    };
    for (const auto& c : cases) {
        c.input(*this);
        EXPECT_EQ(ui_confirm_box(kCentred, kCentred, "Exit Logging", "Are You Sure?", c.pair), c.answer);
    }
}

TEST_F(Boxes, AConfirmBoxShowsItsHeadingQuestionAndButtons) {
    then([this] {
        EXPECT_TRUE(shows("Exit Logging"));
        EXPECT_TRUE(shows("Are You Sure?"));
        EXPECT_TRUE(shows("Okay"));
        EXPECT_TRUE(shows("Cancel"));
        gfx_post_key(*key_from_name("Esc"));
    });
    ui_confirm_box("Exit Logging", "Are You Sure?");
    then([this] {
        EXPECT_TRUE(shows("Yes"));
        gfx_post_key(*key_from_name("n"));
    });
    EXPECT_EQ(ui_yes_no_box("Exit Logging", "Are You Sure?"), BoxAnswer::No);
}

TEST_F(Boxes, ClosingABoxRestoresTheScreenFromEachStore) {
    // One store is enabled at a time, so that no other can stand in for it.
    for (const unsigned store : {kStoreEms, kStoreMemory, kStoreDisk}) {
        ui_saveunder_set_stores(store);
        draw_noise();
        const Bitmap before = gfx_screen_copy();
        key("Enter");
        EXPECT_EQ(ui_message_box("Saved", "The EDL is saved\nas REEL001"), BoxAnswer::Okay);
        EXPECT_EQ(gfx_screen_copy(), before) << store;
        std::string text = "JOB";
        key("Esc");
        ui_input_box(kCentred, kCentred, "Job Name", text, 8);
        EXPECT_EQ(gfx_screen_copy(), before) << store;
        key("Esc");
        ui_choice_box({.text = "Select Drive", .buttons = {ui_button("A:", 'A'), ui_button("B:", 'B')}});
        EXPECT_EQ(gfx_screen_copy(), before) << store;
        key("Esc");
        ui_list_pick({.title = "Destination Job", .width = 14}, {"DEMO", "NEWS"});
        EXPECT_EQ(gfx_screen_copy(), before) << store;
        {
            // These three are open together and are destroyed in reverse order, the progress box
            // first, so each puts back the screen that it found.
            const BusyBox first("Getting Ready...");
            const BusyBox second(100, 100, "Removing marked EDLs");
            ProgressBox progress(kCentred, 300, "Copying", "50%:0%:100%");
            progress.set(40);
        }
        EXPECT_EQ(gfx_screen_copy(), before) << store;
    }
}

TEST_F(Boxes, ABusyBoxFitsItsText) {
    const Bitmap before = gfx_screen_copy();
    ui_saveunder_set_stores(kStoreMemory);
    ASSERT_TRUE(ui_busy_push(100, 100, "Getting Ready..."));
    const UiRect drawn = changed_area(before, gfx_screen_copy());
    // The text has 16 characters; two more cells make 18 of 8 pixels, and the height is 3 rows of
    // 13. The style's frame comes on top of that.
    EXPECT_EQ(drawn, ui_style_outer_rect(UiRect::sized({100, 100}, 18 * 8, 3 * 13), kStyleBox));
    EXPECT_TRUE(shows("Getting Ready..."));
    ui_busy_pop();
    EXPECT_EQ(gfx_screen_copy(), before);
}

TEST_F(Boxes, AProgressBoxIsAsWideAsItsLabelsNeed) {
    const ProgressBox narrow(kCentred, kCentred, "Go",
                             "a:bb:ccc:dd");  // six characters before the third colon
    EXPECT_EQ(narrow.rect().width(), 16 * 8);
    // Here the title of 30 characters sets the width: with two more cells it is 32 cells of 8
    // pixels.
    const ProgressBox wide(kCentred, 50, "Assembling the video of EDL 12", "50:0:100");
    EXPECT_EQ(wide.rect().width(), 32 * 8);
}

TEST_F(Boxes, TheNinthBusyBoxIsRefused) {
    // Eight boxes may be open at once. The refused ninth takes no place, so the pops below must
    // number eight.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(ui_busy_push(kCentred, kCentred, "Busy"));
    const Bitmap eight = gfx_screen_copy();
    EXPECT_FALSE(ui_busy_push(kCentred, kCentred, "One too many"));
    EXPECT_EQ(ui_error_code(), UiError::TooManyBusyBoxes);
    EXPECT_EQ(gfx_screen_copy(), eight);
    for (int i = 0; i < 8; ++i) ui_busy_pop();
}

TEST_F(Boxes, TheInputBoxEditsTheCallersText) {
    std::string text = "OLD";
    // The first typed character replaces the old text rather than adding to it, hence NEW7 and not
    // OLDNEW7.
    type("NEW7");
    key("Enter");
    EXPECT_EQ(ui_input_box(kCentred, kCentred, "New Job Name", text, 8), FIELD_EXIT_ENTER);
    EXPECT_EQ(text, "NEW7");
    type("XY");
    // Esc throws away what was typed: the caller's string keeps the value from the last Enter.
    key("Esc");
    EXPECT_EQ(ui_input_box(kCentred, kCentred, "New Job Name", text, 8), FIELD_EXIT_CANCEL);
    EXPECT_EQ(text, "NEW7");
}

TEST_F(Boxes, AChoiceBoxGivesTheButtonChosen) {
    const ChoiceBox box{.text = "Select Drive", .buttons = {ui_button("A:", 'A'), ui_button("B:", 'B')}};
    key("b");
    EXPECT_EQ(ui_choice_box(box), 1);
    key("Esc");
    EXPECT_EQ(ui_choice_box(box), std::nullopt);
}

TEST_F(Boxes, WideChoiceButtonsTakeMoreRoom) {
    const Bitmap before = gfx_screen_copy();
    int widths[2] = {};
    for (const bool wide : {false, true}) {
        then([&, wide] {
            widths[wide] = changed_area(before, gfx_screen_copy()).width();
            gfx_post_key(*key_from_name("Esc"));
        });
        ui_choice_box(
            {.text = "Drive", .buttons = {ui_button("A:", 'A'), ui_button("B:", 'B')}, .wide = wide});
    }
    // Each of the two buttons grows from 64 to 88 pixels, 48 in all.
    EXPECT_EQ(widths[1] - widths[0], 2 * (88 - 64));
}

TEST_F(Boxes, TheDatabaseReportShowsTheFault) {
    then([this] {
        EXPECT_TRUE(shows("Database Error"));
        EXPECT_TRUE(shows("Write error: Disk full"));
        gfx_post_key(*key_from_name("Enter"));
    });
    // The hook opens the report itself and returns once it is closed, so the step that answers it
    // must be queued first.
    EXPECT_EQ(sys_db_error_hook(160), 0);
    EXPECT_EQ(sys_db_error_report().last_error, 160);
}

class Help : public Boxes {
protected:
    static std::vector<uint32_t> composed() {
        std::vector<uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        gfx_compose_screen(pixels);
        return pixels;
    }
    // Hides the pointer for just one composition and shows it again, so a difference from
    // composed() means that the pointer is visible.
    static std::vector<uint32_t> composed_without_pointer() {
        gfx_hide_pointer();
        std::vector<uint32_t> pixels = composed();
        gfx_show_pointer();
        return pixels;
    }

    Help() {
        // A line with a number and a title opens a topic, whose text runs to the next such line.
        // The numbers may leave gaps, as between 2 and 7.
        std::string text = "0 Index\nType a topic number.\n";
        text += "1 Short\nOnly line of topic one.\n";
        text += "2 Long\n";
        for (int i = 1; i <= 40; ++i) text += format_text("Line %d of topic two.\n", i);
        text += "7 Seven\nTopic seven.\n";
        EXPECT_TRUE(dos_write_text("C:\\KESTREL\\TEST.HLP", text));
        // 30 is the highest topic number of the book; asking for 31 opens the index.
        ui_help_book() = {"test.hlp", 30};
    }
};

TEST_F(Help, PagesScrollWithinTheTopic) {
    then([this] {
        EXPECT_TRUE(shows("Line 16 of topic two."));
        EXPECT_FALSE(shows("Line 17 of topic two."));
        gfx_post_key(*key_from_name("PgDn"));
    });
    then([this] {
        EXPECT_TRUE(shows("Line 16 of topic two."));
        EXPECT_TRUE(shows("Line 30 of topic two."));
        gfx_post_key(*key_from_name("End"));
    });
    then([this] {
        EXPECT_TRUE(shows("Line 40 of topic two."));
        EXPECT_FALSE(shows("Line 24 of topic two."));
        EXPECT_FALSE(shows("Topic seven."));
        gfx_post_key(*key_from_name("Esc"));
    });
    const Bitmap before = gfx_screen_copy();
    EXPECT_TRUE(ui_help_show(2));
    EXPECT_EQ(gfx_screen_copy(), before);
}

TEST_F(Help, TheIndexOpensATopicByItsNumber) {
    then([this] {
        EXPECT_TRUE(shows("Only line of topic one."));
        // A topic that fits on one page does not scroll, so its line must still be there in the
        // next step.
        gfx_post_key(*key_from_name("PgDn"));
    });
    then([this] {
        EXPECT_TRUE(shows("Only line of topic one."));
        gfx_post_key(*key_from_name("t"));
    });
    then([this] {
        EXPECT_TRUE(shows("Type a topic number."));
        gfx_post_key(*key_from_name("7"));
    });
    key("Enter");
    then([this] {
        EXPECT_TRUE(shows("Topic seven."));
        gfx_post_key(*key_from_name("t"));
    });
    key("Esc");
    EXPECT_TRUE(ui_help_show(1));
}

TEST_F(Help, F1OpensTheTopicOfTheControlUnderThePointer) {
    FormRecord form{.text = "Options",
                    .controls = {ui_button("Seven", 'S').help(7), ui_button("Other", 'O')}};
    ASSERT_TRUE(ui_form_build_message(form));
    const ShownForm shown(form);
    // F1 is answered through this hook, which takes the topic from the control under the pointer;
    // hence the pointer is moved before the key.
    const ScopedValue hook(ui_loop_settings().event_hook, EventHook(ui_help_hook));
    then([&] { gfx_post_position(form.controls[0].rect.centre()); });
    key("F1");
    then([this] {
        EXPECT_TRUE(shows("Topic seven."));
        // The viewer takes keys only, so no pointer stands over its text.
        EXPECT_TRUE(composed() == composed_without_pointer());
        gfx_post_key(*key_from_name("Esc"));
    });
    key("o");
    EXPECT_EQ(ui_form_select_dialog(form), 1);
    EXPECT_FALSE(composed() == composed_without_pointer());
}

TEST_F(Help, AMissingFileShowsNothing) {
    ui_help_book() = {"none.hlp", 30};
    const Bitmap before = gfx_screen_copy();
    EXPECT_FALSE(ui_help_show(1));
    EXPECT_EQ(gfx_screen_copy(), before);
}

TEST_F(Help, ARandomFileIsShownAsText) {
    std::string noise;
    // The bytes run from 1 to 251, so no zero byte can end the text early.
    for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 7919) % 251 + 1);
    ASSERT_TRUE(dos_write_text("C:\\KESTREL\\TEST.HLP", noise));
    key("Esc");
    key("Esc");
    EXPECT_TRUE(ui_help_show(3));
}

TEST_F(Help, TopicsOutOfRangeOpenTheIndex) {
    then([this] {
        EXPECT_TRUE(shows("Type a topic number."));
        gfx_post_key(*key_from_name("Esc"));
    });
    EXPECT_TRUE(ui_help_show(31));
}

}  // namespace
}  // namespace kestrel
