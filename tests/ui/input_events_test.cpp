/*
 * Checks how keys and mouse actions posted to the graphics layer come out as toolkit events. The
 * fixture starts graphics and input on a test workstation and puts the shared settings back
 * afterwards. Most tests post input first and then take the resulting events in order, so one left
 * in the queue would be mistaken for the next. Where input must arrive during a wait, the steps
 * post it from the workstation's idle callback.
 */
#include <gtest/gtest.h>

#include "platform/graphics/keys.h"
#include "platform/graphics/outside.h"
#include "platform/machine/clock.h"
#include "support/test_workstation.h"
#include "ui/input/input.h"
#include "ui/input_steps.h"
#include "ui/program/startup.h"

namespace kestrel {
namespace {

class InputLayer : public testing::Test {
protected:
    // The members are built before this body runs, so the workstation is in place when graphics
    // start. Input is started after graphics.
    InputLayer() {
        ui_graphics_start({});
        ui_input_start();
    }
    // Some tests turn pointer keys or translation off, and these settings outlast the fixture.
    // This body runs before the members are destroyed, so input stops while the workstation still
    // exists.
    ~InputLayer() override {
        ui_set_pointer_keys(true);
        ui_set_key_translation(true);
        ui_input_stop();
    }

    // Returns the next event in the queue, which is this key's only if earlier events have been
    // taken. A key that yields no event, such as Shift with an arrow while pointer keys are on,
    // must not be sent through here.
    InputEvent after_key(std::string_view name) {
        EXPECT_TRUE(gfx_post_key(key_from_name(name).value())) << name;
        return ui_event_wait();
    }

    TestWorkstation workstation{SupportFiles::Installed};
    // Declared after the workstation because it is built from it.
    InputSteps steps{workstation};
};

struct Translation {
    std::string_view key;
    unsigned held;  // shift and lock keys
    int kind;
    int code;
};

TEST_F(InputLayer, KeysBecomeKindsAndCodes) {
    // Num Lock turns Pad8 from arrow 72 into the character '8', but leaves the separate Up key an
    // arrow. Ctrl and Alt with a letter give the capital, while a plain letter keeps its case.
    const Translation cases[] = {
        {"Ctrl+A", 0, EVENT_KEY_CHAR, 'A'},
        {"Alt+1", 0, EVENT_KEY_CHAR, 2},  // the scan code of a key that is no letter
        {"Alt+F", 0, EVENT_KEY_CHAR, 'F'},
        {"a", 0, EVENT_KEY_CHAR, 'a'},
        {"Shift+F3", 0, EVENT_KEY_FUNCTION, 3},
        {"Ctrl+F3", 0, EVENT_KEY_FUNCTION, 3},
        {"Alt+F3", 0, EVENT_KEY_FUNCTION, 3},
        {"F10", 0, EVENT_KEY_FUNCTION, 10},
        {"Pad8", 0, EVENT_KEY_ARROW, 72},
        {"Pad8", kStateNumLock, EVENT_KEY_CHAR, '8'},
        {"Up", kStateNumLock, EVENT_KEY_ARROW, 72},
        {"Tab", 0, EVENT_KEY_CONTROL, 10},
        {"Shift+Tab", 0, EVENT_KEY_CONTROL, 9},
        {"Ctrl+Left", 0, EVENT_KEY_ARROW, 75},
        {"Ctrl+PgDn", 0, EVENT_KEY_PAGING, 81},
        {"Ctrl+Enter", 0, EVENT_KEY_CONTROL, 13},
        {"Alt+Esc", 0, EVENT_KEY_CONTROL, 27},
        {"Del", 0, EVENT_KEY_CONTROL, 131},
        {"Ins", 0, EVENT_KEY_CONTROL, 130},
        {"End", 0, EVENT_KEY_PAGING, 79},
        {"Space", 0, EVENT_KEY_CHAR, ' '},
    };
    for (const Translation& c : cases) {
        // Posted for each row, even when 0, so that Num Lock from one row does not change how the
        // next is read.
        gfx_post_shift_flags(static_cast<std::uint8_t>(c.held));
        const InputEvent event = after_key(c.key);
        EXPECT_EQ(event.source, EVENT_SOURCE_KEYBOARD) << c.key;
        EXPECT_EQ(event.kind, c.kind) << c.key;
        EXPECT_EQ(event.code, c.code) << c.key;
    }
}

TEST_F(InputLayer, InsFlipsTheInsertBitWhichTheHeldKeysLeaveAlone) {
    const auto insert = [] { return (ui_event_shift_state() & kStateInsert) != 0; };
    EXPECT_FALSE(insert());
    EXPECT_TRUE(after_key("Ins").state & kStateInsert);
    // The held keys are reported twice, the second time with no bits set, and the insert bit must
    // survive both.
    gfx_post_shift_flags(kStateLeftShift);
    gfx_post_shift_flags(0);
    EXPECT_TRUE(insert());
    // Near relatives of the plain Ins key, none of which may flip the bit.
    for (const std::string_view other : {"Ctrl+Ins", "Alt+Ins", "Shift+Pad0", "Del"}) {
        after_key(other);
        EXPECT_TRUE(insert()) << other;
    }
    after_key("Ins");
    EXPECT_FALSE(insert());
}

TEST_F(InputLayer, PlusAndStarAlwaysReadAsShifted) {
    // No shift key is held here: the bit comes with the character, and the "x" below shows that it
    // does not stay on.
    const InputEvent plus = after_key("Pad+");
    EXPECT_TRUE(plus.is_char('+'));
    EXPECT_TRUE(plus.state & kStateLeftShift);
    EXPECT_TRUE(after_key("Pad*").with_shift());
    EXPECT_FALSE(after_key("x").with_shift());
}

TEST_F(InputLayer, WithoutTranslationAKeyIsItsAsciiAndScanCode) {
    ui_set_key_translation(false);
    const InputEvent enter = after_key("Enter");
    // Untranslated, the kind holds the character code, 13, and the code holds the scan code, 28.
    EXPECT_EQ(enter.kind, 13);
    EXPECT_EQ(enter.code, 28);
}

TEST_F(InputLayer, ShiftWithTheArrowsMovesThePointerWithinTheScreen) {
    ui_pointer_move({100, 100});
    for (std::string_view name : {"RShift+Left", "Shift+Down", "Shift+Down"}) {
        ASSERT_TRUE(gfx_post_key(key_from_name(name).value()));
    }
    // One call for each posted key: the key moves the pointer and is used up without becoming an
    // event. Right Shift moves by 1, from 100 to 99, and the two left Shift strokes together move
    // 16 down, to 116.
    EXPECT_FALSE(ui_event_pending());
    EXPECT_FALSE(ui_event_pending());
    EXPECT_FALSE(ui_event_pending());
    EXPECT_EQ(ui_pointer_pos(), (UiPoint{99, 116}));

    // Starts 3 above the bottom and at the left edge, so both moves would leave the screen and are
    // held at its edges.
    ui_pointer_move({0, kScreenRect.bottom - 3});
    for (std::string_view name : {"Shift+Down", "RShift+Left"}) gfx_post_key(key_from_name(name).value());
    EXPECT_FALSE(ui_event_pending());
    EXPECT_FALSE(ui_event_pending());
    EXPECT_EQ(ui_pointer_pos(), (UiPoint{0, kScreenRect.bottom}));

    // With pointer keys off, the same stroke reaches the program as an ordinary Down.
    ui_set_pointer_keys(false);
    EXPECT_TRUE(after_key("Shift+Down").is(Key::Down));
}

TEST_F(InputLayer, ShiftWithThePagingKeysAndEnterWorksTheButtons) {
    const InputEvent press = after_key("Shift+PgDn");
    EXPECT_TRUE(press.is_press(kStateLeftButton));
    // The button stays down in the keyboard's and buttons' state until Shift+PgUp, so that a drag that
    // watches the buttons goes on while Shift with the arrows moves the pointer.
    EXPECT_NE(ui_event_shift_state() & kStateLeftButton, 0u);
    gfx_post_key(key_from_name("Shift+Right").value());
    EXPECT_NE(ui_event_shift_state() & kStateLeftButton, 0u);
    EXPECT_TRUE(after_key("Shift+PgUp").is_release());
    EXPECT_EQ(ui_event_shift_state() & kStateButtons, 0u);

    // One stroke yields two events, a press and a release of the right button, so two waits are
    // needed to empty the queue.
    gfx_post_key(key_from_name("RShift+Enter").value());
    const InputEvent click = ui_event_wait();
    EXPECT_TRUE(click.is_press(kStateRightButton));
    EXPECT_TRUE(ui_event_wait().is_release());
}

TEST_F(InputLayer, ASecondPressWithinSixTicksIsADoubleClick) {
    struct Case {
        std::uint32_t ticks_between;
        bool double_click;
    };
    // Six ticks still count and seven do not; two presses in the same tick do not count either.
    const Case cases[] = {{6, true}, {1, true}, {7, false}, {0, false}};
    for (const Case& c : cases) {
        // Puts more than six ticks between this case and the last, so that its first press does
        // not pair with an earlier one.
        sys_wait_ticks(20);
        const std::uint32_t first = sys_ticks();
        gfx_post_button(kStateLeftButton, true);
        gfx_post_button(kStateLeftButton, false);
        while (sys_ticks() < first + c.ticks_between) machine_wait_fields(1);
        gfx_post_button(kStateLeftButton, true);
        gfx_post_button(kStateLeftButton, false);
        // The events are taken after both clicks have been posted, so the time that counts is when
        // a press was posted, not when it was read. The four waits empty the queue for the next
        // case.
        EXPECT_EQ(ui_event_wait().kind, EVENT_MOUSE_PRESS);
        EXPECT_TRUE(ui_event_wait().is_release());
        const InputEvent second = ui_event_wait();
        EXPECT_TRUE(second.is_press());
        EXPECT_EQ(second.is_double_click(), c.double_click) << c.ticks_between << " ticks";
        ui_event_wait();
    }
}

TEST_F(InputLayer, AFullRingDropsTheNewest) {
    // The state serves as a serial number. Of 0 to 39, the events 0 to 30 come out in order, 31 in
    // number, and the later nine are lost.
    for (int i = 0; i < 40; ++i) ui_event_post(InputEvent::of(Key::Enter, static_cast<unsigned>(i)));
    int taken = 0;
    while (ui_event_pending()) {
        EXPECT_EQ(ui_event_wait().state, static_cast<unsigned>(taken));
        ++taken;
    }
    EXPECT_EQ(taken, 31);
}

TEST(HotKeys, MatchWithoutCaseAndByTheirShiftBits) {
    struct Case {
        HotKey control;
        HotKey pressed;
        bool match;
    };
    // Shift and Alt must agree between the two keys, while Num Lock is ignored: 'A' with Num Lock
    // matches a plain 'a', but with left Shift added it does not.
    const Case cases[] = {
        {{'a'}, {'a'}, true},
        {{'a'}, {'A', kStateLeftShift | kStateNumLock}, false},
        {{'a'}, {'A', kStateNumLock}, true},
        {{'a'}, {'A', kStateAlt}, false},
        {{'a', kStateAlt}, {'A', kStateAlt}, true},
        {{'a', kStateAlt}, {'a'}, false},
        {{'a'}, {'b'}, false},
        {{'1'}, {'1'}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui_hotkey_match(c.control, c.pressed), c.match)
            << char(c.control.key) << " " << c.control.shift << " / " << char(c.pressed.key) << " "
            << c.pressed.shift;
    }
}

TEST_F(InputLayer, EscOrThePointerOutsideDismissesADialog) {
    const UiRect dialog{100, 100, 200, 200};
    ui_pointer_move({150, 150});
    after_key("x");
    EXPECT_TRUE(ui_event_in_dialog(dialog));
    // The pointer is still inside at (150, 150), so the answer comes from the key.
    after_key("Esc");
    EXPECT_FALSE(ui_event_in_dialog(dialog));
    ui_pointer_move({250, 150});
    // Another key takes the place of Esc as the last event, so this time the pointer, at 250 and
    // beyond the right edge of 200, decides.
    after_key("x");
    EXPECT_FALSE(ui_event_in_dialog(dialog));
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(InputLayer, WaitingForADoubleClickEndsWithTheSecondPressOrTheTime) {
    // Two presses in the same tick are no double click, so the second comes a little later.
    steps.click({10, 10}).then([] { sys_wait_ticks(2); }).click({10, 10});
    EXPECT_TRUE(ui_wait_double_click());
    // Clears what is left of the second click; the 20 ticks that follow keep the single click
    // below from pairing with it.
    ui_input_flush();
    sys_wait_ticks(20);
    steps.click({10, 10});
    EXPECT_FALSE(ui_wait_double_click());
}

}  // namespace
}  // namespace kestrel
