// The editor's settings file, which the sound tool reads too.
#include "job/editor_settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestrel {
namespace {

// Five lines are given, and the comparison with a default object shows that the missing ones
// disturb no other field.
TEST(EditorSettings, ShortFileKeepsDefaultsOfMissingLines) {
    const EditorSettings settings = ed_settings_parse("1\n1\n0\n1\n1\n");
    EXPECT_TRUE(settings.edl_list_view && settings.precue_after_trim && settings.hide_time_code &&
                settings.keep_sync_on_rec);
    EXPECT_FALSE(settings.two_pictures);
    EditorSettings expected;
    expected.edl_list_view = expected.precue_after_trim = expected.hide_time_code = true;
    expected.keep_sync_on_rec = true;
    expected.two_pictures = false;
    EXPECT_EQ(settings, expected);  // lines 6 to 25: 0, 1, 0 x 7, 100, 100, 0, 0, -, 0, 0, 0, 0, 1, 0
}

TEST(EditorSettings, RoundTripsExceptTheYcOutput) {
    EditorSettings settings;
    settings.saved_enable_audio[3] = true;
    settings.master_level_left = 80;
    settings.saved_follow_source = true;
    settings.stream_muting = false;
    settings.yc_output = true;
    const std::string text = ed_settings_text(settings);
    EXPECT_EQ(text, "0\n0\n1\n0\n0\n0\n1\n0\n0\n0\n0\n1\n0\n0\n80\n100\n0\n0\n1\n0\n0\n0\n0\n0\n1\n");
    EditorSettings expected = settings;
    // The YC output is written as 1 but comes back false, so it is the one field that differs.
    expected.yc_output = false;
    EXPECT_EQ(ed_settings_parse(text), expected);
}

TEST(EditorSettings, LevelsAreKeptInRange) {
    std::string text;
    for (int line = 1; line <= 14; ++line) text += "0\n";
    EXPECT_EQ(ed_settings_parse(text + "9999\n-5\n").master_level_left, kHighestMasterLevel);
    EXPECT_EQ(ed_settings_parse(text + "9999\n-5\n").master_level_right, 0);
}

}  // namespace
}  // namespace kestrel
