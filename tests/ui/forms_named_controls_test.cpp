#include <gtest/gtest.h>

#include "ui/forms/named_controls.h"

namespace kestrel {
namespace {

enum class Sample { Okay, Cancel, Name, Extra, Count };

TEST(NamedControls, EachControlTakesItsNamesPlaceWhateverTheOrderItIsListedIn) {
    const std::vector<ControlRecord> controls = ui_controls_by_name<Sample>({
        {Sample::Name, ui_text_field("File", "EDL001", 12)},
        {Sample::Extra, ui_button("More", 'M')},
        {Sample::Okay, ui_button("Okay", 'O')},
        {Sample::Cancel, ui_button("Cancel", 'C')},
    });
    ASSERT_EQ(controls.size(), 4U);
    EXPECT_EQ(controls[index_of(Sample::Okay)].label, "Okay");
    EXPECT_EQ(controls[index_of(Sample::Cancel)].label, "Cancel");
    EXPECT_EQ(controls[index_of(Sample::Name)].text(), "EDL001");
    EXPECT_EQ(ui_control_name<Sample>(3), Sample::Extra);
    EXPECT_EQ(ui_name_after(Sample::Cancel, 2), Sample::Extra);
}

// A variant of a form that leaves its last controls out ends before them; one that forgets a name leaves a
// gap that shows nothing and cannot be chosen, and the controls after it keep their places.
TEST(NamedControls, AShorterVariantEndsEarlyAndAForgottenNameLeavesAGap) {
    const std::vector<ControlRecord> shorter = ui_controls_by_name<Sample>(
        {{Sample::Okay, ui_button("Okay")}, {Sample::Extra, ui_button("More")}}, Sample::Name);
    ASSERT_EQ(shorter.size(), 2U);
    EXPECT_EQ(shorter[0].label, "Okay");
    EXPECT_FALSE(shorter[1].enabled());
    EXPECT_EQ(shorter[1].look, Look::Nothing);

    const std::vector<ControlRecord> gap =
        ui_controls_by_name<Sample>({{Sample::Okay, ui_button("Okay")}, {Sample::Extra, ui_button("More")}});
    ASSERT_EQ(gap.size(), 4U);
    EXPECT_EQ(gap[index_of(Sample::Extra)].label, "More");
    EXPECT_FALSE(gap[index_of(Sample::Name)].enabled());
}

}  // namespace
}  // namespace kestrel
