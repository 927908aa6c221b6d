// Choosing an effect through scripted answers: the order of the questions, the refusals, the wipe picker's
// cells and directions, the fade lengths, and the overlay placement that is written back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "edit_fixture.h"
#include "editor/effects/effect_choice.h"

namespace kestrel {
namespace {

// Answers the effect dialogs from preset values and notes what was asked. An answer left empty
// stands for the user cancelling that dialog.
struct Script {
    std::optional<FxMode> mode;
    std::optional<FxMenuItem> item;
    std::optional<int> cell;
    std::optional<bool> reversed;
    std::optional<int> length;
    std::optional<OverlayPosition> placed_home;  // the placement editor moves the overlay there; none cancels

    // Questions and messages share one list, so a test can check their order against each other.
    // Each entry is added before the answer is given, so a cancelled question is still listed.
    std::vector<std::string> asked;
    // The flags that the effect menu was last opened with; they stay false if it never opens.
    bool freeze_enabled = false;
    bool overlay_enabled = false;

    // The functions hold a pointer to this script, so it must outlive the dialogs and not be moved
    // while they are in use.
    FxDialogs dialogs() {
        return {.message =
                    [this](std::string_view title, std::string_view text) {
                        asked.push_back(std::string(title) + " / " + std::string(text));
                    },
                .mode =
                    [this] {
                        asked.push_back("mode");
                        return mode;
                    },
                .effect =
                    [this](bool freeze, bool overlay) {
                        asked.push_back("effect");
                        freeze_enabled = freeze;
                        overlay_enabled = overlay;
                        return item;
                    },
                .wipe_cell =
                    [this] {
                        asked.push_back("wipe");
                        return cell;
                    },
                .reversed =
                    [this] {
                        asked.push_back("direction");
                        return reversed;
                    },
                .length =
                    [this] {
                        asked.push_back("length");
                        return length;
                    },
                .overlay_placement =
                    [this](OverlayEvent& event) {
                        asked.push_back("placement");
                        // Edits the caller's event directly. Without a preset position the event
                        // is left as it was, and the false below reports the cancel.
                        if (placed_home) event.home = *placed_home;
                        return placed_home.has_value();
                    }};
    }
};

using Asked = std::vector<std::string>;

// Starts each test with video as the only enabled track. With the overlay button off, the mode
// question does not come up, so most scripts need no mode.
struct EffectChoiceTest : EditorFixture {
    void SetUp() override {
        // The override replaces the base SetUp, which makes the job directory and sets the message
        // hook, so it has to be called here.
        EditorFixture::SetUp();
        state.record_enable = {};
        state.record_enable[kVideoTrack] = true;
    }
    std::optional<FxChoice> choose(Script& script) { return ed_fx_choose(state, script.dialogs()); }
};

TEST_F(EffectChoiceTest, EveryPickerCellGivesItsPatternInBothDirections) {
    // The index is the picker's cell and the value is the wipe pattern. The reversed direction
    // adds 50, so cell 3 gives 23 or 73.
    const int patterns[] = {4, 0, 3, 23, 1, 10, 11, 20, 30, 33};
    for (int cell = 0; cell < 10; ++cell) {
        for (const bool reversed : {false, true}) {
            Script script{.item = FxMenuItem::Wipe, .cell = cell, .reversed = reversed, .length = 12};
            const std::optional<FxChoice> choice = choose(script);
            ASSERT_TRUE(choice) << cell;
            EXPECT_EQ(choice->kind, EffectKind::Wipe);
            EXPECT_EQ(choice->wipe, patterns[cell] + (reversed ? 50 : 0)) << cell;
            EXPECT_EQ(choice->length, 12);
        }
    }
}

TEST_F(EffectChoiceTest, CancellingAnyStepCancelsTheEffect) {
    // The length is supplied although it comes later, so the missing cell alone accounts for the
    // cancel. The next script does the same for the direction.
    Script wipe_cell{.item = FxMenuItem::Wipe, .length = 10};
    EXPECT_FALSE(choose(wipe_cell));
    EXPECT_EQ(wipe_cell.asked, (Asked{"effect", "wipe"}));

    Script direction{.item = FxMenuItem::Wipe, .cell = 3, .length = 10};
    EXPECT_FALSE(choose(direction));
    EXPECT_EQ(direction.asked, (Asked{"effect", "wipe", "direction"}));

    Script length{.item = FxMenuItem::Dissolve};
    EXPECT_FALSE(choose(length));
    EXPECT_EQ(length.asked, (Asked{"effect", "length"}));

    // With no answers at all, the effect menu itself is cancelled.
    Script menu;
    EXPECT_FALSE(choose(menu));
}

TEST_F(EffectChoiceTest, CutAndFreezeAskNoLength) {
    for (const auto& [item, kind] :
         {std::pair{FxMenuItem::Cut, EffectKind::Cut}, {FxMenuItem::Freeze, EffectKind::Freeze}}) {
        // The script has a length of 9 ready, so a result of 0 shows that it was not used.
        Script script{.item = item, .length = 9};
        const std::optional<FxChoice> choice = choose(script);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->kind, kind);
        EXPECT_EQ(choice->length, 0);
        EXPECT_EQ(script.asked, (Asked{"effect"}));
    }
}

TEST_F(EffectChoiceTest, FadesShorterThanTwoFramesAreRefused) {
    for (const FxMenuItem item : {FxMenuItem::FadeIn, FxMenuItem::FadeOut}) {
        Script one{.item = item, .length = 1};
        EXPECT_FALSE(choose(one));
        // The length is asked for first and refused afterwards, so the message is the last entry.
        EXPECT_EQ(one.asked.back(), "FX cancelled: illegal length / Fades must be at least 2 frames");

        Script two{.item = item, .length = 2};
        const std::optional<FxChoice> choice = choose(two);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->kind, item == FxMenuItem::FadeIn ? EffectKind::FadeIn : EffectKind::FadeOut);
        EXPECT_EQ(choice->length, 2);
    }
    // A one-frame dissolve is allowed.
    Script dissolve{.item = FxMenuItem::Dissolve, .length = 1};
    ASSERT_TRUE(choose(dissolve));
}

TEST_F(EffectChoiceTest, RefusedWhileLiftingOrRecordingWithoutAsking) {
    state.lift_pending = true;
    Script lifting{.item = FxMenuItem::Dissolve, .length = 5};
    EXPECT_FALSE(choose(lifting));
    // The message is the only entry, so the refusal comes before any question.
    EXPECT_EQ(lifting.asked, (Asked{"Cannot Enter SPFX / Lift in Progress"}));

    // Cleared so that the open record event is the only reason left to refuse.
    state.lift_pending = false;
    // An open event on the overlay track is enough, although only video is enabled for recording.
    state.record_open[kOverlayTrack] = true;
    Script recording{.item = FxMenuItem::Dissolve, .length = 5};
    EXPECT_FALSE(choose(recording));
    EXPECT_EQ(recording.asked, (Asked{"Cannot Enter SPFX / Record Event is Active"}));
}

TEST_F(EffectChoiceTest, ModeIsAskedOnlyWhenVideoAndOverlayButtonsAgree) {
    Script one_on{.item = FxMenuItem::Cut};
    ASSERT_TRUE(choose(one_on));
    EXPECT_EQ(one_on.asked, (Asked{"effect"}));
    // With video as the target, the menu offers freeze and not overlay.
    EXPECT_TRUE(one_on.freeze_enabled);
    EXPECT_FALSE(one_on.overlay_enabled);

    // Now both buttons are on, so they do not tell which track is meant and the mode has to be
    // asked.
    state.record_enable[kOverlayTrack] = true;
    Script cancelled{.item = FxMenuItem::Cut};
    EXPECT_FALSE(choose(cancelled));
    EXPECT_EQ(cancelled.asked, (Asked{"mode"}));
    // Cancelling the mode leaves both buttons as they were.
    EXPECT_TRUE(state.record_enable[kVideoTrack] && state.record_enable[kOverlayTrack]);

    // Choosing a mode also sets the buttons: video goes off, overlay stays on, and the menu offers
    // overlay in place of freeze.
    Script overlay{.mode = FxMode::Overlay, .item = FxMenuItem::Cut};
    ASSERT_TRUE(choose(overlay));
    EXPECT_FALSE(state.record_enable[kVideoTrack]);
    EXPECT_TRUE(state.record_enable[kOverlayTrack]);
    EXPECT_FALSE(overlay.freeze_enabled);
    EXPECT_TRUE(overlay.overlay_enabled);

    // Video was switched off by the overlay mode above, so now both buttons are off. That counts
    // as agreeing too, and the video mode turns its button on.
    state.record_enable[kOverlayTrack] = false;
    Script video{.mode = FxMode::Video, .item = FxMenuItem::Cut};
    ASSERT_TRUE(choose(video));
    EXPECT_TRUE(state.record_enable[kVideoTrack]);
    EXPECT_FALSE(state.record_enable[kOverlayTrack]);
}

TEST_F(EffectChoiceTest, OverlayPlacementIsWrittenBackAndBackedUp) {
    // Only the overlay button is on, so the effect menu opens without the mode question and offers
    // the overlay item.
    state.record_enable = {};
    state.record_enable[kOverlayTrack] = true;
    state.overlays.events = {{.record_in = 0, .record_out = 50, .still = 1, .hold = 50},
                             {.record_in = 50, .record_out = 90, .still = 2, .hold = 40}};
    // Frame 60 lies in the second overlay, 50 to 90, so events[1] is the one to be placed.
    state.record_cursor = 60;
    const OverlayList before = state.overlays;

    Script cancelled{.item = FxMenuItem::Overlay};
    EXPECT_FALSE(choose(cancelled));
    EXPECT_EQ(cancelled.asked, (Asked{"effect", "placement"}));
    EXPECT_EQ(state.overlays, before);

    // Read after the cancelled run, so the increase of one below belongs to the accepted placement
    // alone.
    const int backups = state.undo.counter;
    Script accepted{.item = FxMenuItem::Overlay, .placed_home = OverlayPosition{.x = 30, .y = 40}};
    // No choice comes back even when the placement is accepted, so callers cannot take an empty
    // result to mean that nothing changed. The edit shows in the state instead.
    EXPECT_FALSE(choose(accepted));
    EXPECT_EQ(state.overlays.events[1].home, (OverlayPosition{.x = 30, .y = 40}));
    EXPECT_EQ(state.overlays.events[0], before.events[0]);
    EXPECT_EQ(state.undo.counter, backups + 1);
    EXPECT_TRUE(state.changes_made);

    // Past the last overlay there is nothing to place.
    state.record_cursor = 95;
    // The script would accept a placement, so the missing "placement" entry shows that the editor
    // was not opened at all.
    Script none{.item = FxMenuItem::Overlay, .placed_home = OverlayPosition{}};
    EXPECT_FALSE(choose(none));
    EXPECT_EQ(none.asked, (Asked{"effect"}));
}

}  // namespace
}  // namespace kestrel
