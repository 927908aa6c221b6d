// The number and time-code entries, driven through the keyboard.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "dialogs/entries.h"
#include "edl/storage/edl_table.h"
#include "job/job_files.h"
#include "platform/graphics/keys.h"
#include "platform/graphics/outside.h"
#include "support/test_workstation.h"
#include "ui/ui.h"

namespace kestrel {
namespace {

// Each waiting moment of the dialog takes the next key.
struct EntryDialogs : testing::Test {
    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // screen opens and closes while the workstation still stands.
    TestWorkstation workstation{SupportFiles::Installed};
    std::deque<std::string> keys;

    EntryDialogs() {
        ui_graphics_start(std::vector<std::string>{});
        ui_load_look("ksc.att");
        ui_open_desktop("Desktop");
        ui_input_start();
        // One key goes out per idle call, so the dialog has dealt with a key before the next
        // arrives. With the queue empty nothing is posted.
        workstation.when_idle([this] {
            if (keys.empty()) return;
            const std::string key = keys.front();
            keys.pop_front();
            const std::optional<KeyStroke> stroke = key_from_name(key);
            // A failing ASSERT returns from this lambda only: the test is marked as failed but
            // runs on, with the key already gone from the queue.
            ASSERT_TRUE(stroke && gfx_post_key(*stroke)) << key;
        });
    }
    ~EntryDialogs() override {
        ui_input_stop();
        ui_screen_close();
    }

    // The entry functions return only when the dialog is over, so the keys must be queued before
    // the call that consumes them.
    void press(std::initializer_list<const char*> names) {
        keys.insert(keys.end(), names.begin(), names.end());
    }
};

TEST_F(EntryDialogs, TimeCodeIsTypedFromTheRight) {
    press({"1", "0", "0", "0", "0", "0", "0", "Enter", "Enter"});
    EXPECT_EQ(menu_timecode_entry("Go to"), 108000);
    // Backspace takes the 2 away again and leaves 00:00:00:01, a single frame.
    press({"1", "2", "Backspace", "Enter", "Enter"});
    EXPECT_EQ(menu_timecode_entry("Go to"), 1);
    press({"Esc", "Esc"});
    // Giving up yields no value at all, which differs from an entry of 0.
    EXPECT_FALSE(menu_timecode_entry("Go to"));
}

TEST_F(EntryDialogs, ANumberThatNamesAnEdlAsksFirst) {
    ASSERT_TRUE(job_create_files());
    // One event is enough to make EDL 12 exist, so that typing 012 meets a number in use.
    const EdlEvent event{.number = 1, .roll = 1, .play_out = 30, .record_out = 30};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(12), std::span(&event, 1)));
    press({"Enter"});
    // Enter alone takes the number 0, and no further key is needed because no question comes up.
    EXPECT_EQ(menu_number_entry("Enter New EDL#", "EDL#", EdlCheck::WarnIfItExists), 0);
    // At the question C abandons the entry and returns nothing, while O below accepts the existing
    // number.
    press({"0", "1", "2", "Enter", "C"});
    EXPECT_FALSE(menu_number_entry("Enter New EDL#", "EDL#", EdlCheck::WarnIfItExists));
    press({"0", "1", "2", "Enter", "O"});
    EXPECT_EQ(menu_number_entry("Enter New EDL#", "EDL#", EdlCheck::WarnIfItExists), 12);
    press({"Esc"});
    EXPECT_FALSE(menu_number_entry("Enter New EDL#", "EDL#"));
}

}  // namespace
}  // namespace kestrel
