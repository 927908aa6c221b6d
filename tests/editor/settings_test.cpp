// The Configuration dialog's items.
#include <gtest/gtest.h>

#include "editor/settings/configuration.h"
#include "editor/settings/settings.h"

namespace kestrel {
namespace {

// Checks the items of the Configuration dialog and the comparison that tells what to redo after a
// change. Items are flipped by key letter and read back through is_on, while the comparison is run
// on two settings in both directions.
TEST(Configuration, ItemsFlipTheirOptionAndShowInversesAsSuch) {
    EXPECT_EQ(ed_configuration_items(false).size(), 11u);
    EXPECT_EQ(ed_configuration_items(true).size(), 10u);
    EXPECT_FALSE(ed_configuration_flip(*std::make_unique<EditorSettings>(), 'S', true));

    EditorSettings settings;
    // Taken by position, so a new item placed before it breaks this test.
    const auto full_screen = ed_configuration_items(false)[3];
    EXPECT_EQ(full_screen.label, " Video @ Full Screen ");
    EXPECT_FALSE(full_screen.is_on(settings));
    ASSERT_TRUE(ed_configuration_flip(settings, 'v', false));
    EXPECT_FALSE(settings.two_pictures);
    EXPECT_TRUE(full_screen.is_on(settings));
}

TEST(Configuration, ChangesTellWhatToRedo) {
    EditorSettings before;
    EditorSettings after = before;
    after.spfx_enabled = true;
    after.stream_muting = false;
    ConfigurationChanges changes = ed_configuration_changes(before, after);
    EXPECT_TRUE(changes.effects_marks && changes.build_effects && changes.stream_toggles);
    EXPECT_FALSE(changes.mixing || changes.source_picture || changes.layout);
    // Swapped, the same pair means effects being switched off: their marks change but nothing
    // needs building.
    changes = ed_configuration_changes(after, before);
    EXPECT_TRUE(changes.effects_marks);
    EXPECT_FALSE(changes.build_effects);
}

}  // namespace
}  // namespace kestrel
