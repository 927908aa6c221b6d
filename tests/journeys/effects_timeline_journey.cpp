// The time line of an EDL with overlays, fades, a freeze and pieces in sync, and the trim panel over it, in
// both layouts: pictures to be looked at, and the marks that the strip must show.
#include <gtest/gtest.h>

#include "driver/screenshot.h"
#include "edl/storage/load_save.h"
#include "media/still_file.h"
#include "platform/machine/settings.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// Video and audio 1 in sync through two takes, a dissolve, a wipe, a freeze and a fade to black; audio 2 out
// of sync; a fading title, a gap and a wiping title on the overlay track.
void save_timeline_edl() {
    EditState state;
    const auto cut = [](int track, int roll, TimeCode source, TimeCode record, int32_t frames) {
        return edl_cut_event(track, roll, source, record, frames);
    };
    std::vector<EdlEvent> events = {
        cut(kVideoTrack, 1, 0, 0, 90),
        cut(1, 1, 0, 0, 90),
        cut(2, 2, 0, 0, 120),
        cut(kVideoTrack, 2, 100, 90, 90),
        cut(1, 2, 100, 90, 90),
        cut(kVideoTrack, 1, 200, 180, 60),
        cut(kVideoTrack, 2, 50, 240, 30),
        cut(kVideoTrack, kBlackRoll, kBlackSourceIn, 270, 30),
    };
    events[3].transition = Transition::Dissolve;
    events[3].length = 20;
    events[5].transition = Transition::Wipe;
    events[5].wipe = 1;
    events[5].length = 16;
    events[6].freeze = true;
    events[7].transition = Transition::Dissolve;
    events[7].length = 20;
    edl_assign(state.edl, events);
    const OverlayEvent overlays[] = {
        {.still = 1, .hold = 150, .transition = kOverlayFade, .in_length = 10, .out_length = 10},
        {.still = kNoStill, .hold = 20},
        {.still = 2, .hold = 110, .transition = 1, .in_length = 12},
        {.still = kNoStill, .hold = 40, .transition = 1, .in_length = 12},
    };
    ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, overlays));
    ASSERT_TRUE(edl_save_from_editor(state, 1));
}

void keep_picture(std::string_view name) {
    save_screenshot((std::filesystem::path(machine_share_path()) / ".." / name).lexically_normal());
}

struct Layout {
    int monitors;
    int audio_channels;
    const char* name;
};

class EffectsTimeline : public testing::TestWithParam<Layout> {};

TEST_P(EffectsTimeline, ShowsTheMarksOfAnEdl) {
    StudioSettings settings;
    settings.monitors = GetParam().monitors;
    settings.audio_channels = GetParam().audio_channels;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
    make_test_still(1, marked_picture({7, 1}), "Opening");
    make_test_still(2, marked_picture({7, 2}), "Harbour");
    save_timeline_edl();
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run(
        "see \"EDL 000 New\"\nkey F\nkey L\nsee \"Select EDL to Load\"\nclick \"001\"\nclick \"Okay\"\n"
        "see \"EDL 001\"\nwait 10\n"));
    keep_picture(std::string("effects-timeline-") + GetParam().name + ".png");
    // The overlays show their stills' labels, the first as well; a take in sync on video and audio 1 is
    // labelled once, under its bar, and the one on audio 2 alone has its label.
    for (const char* step :
         {"see \"Opening\"", "see \"Harbour\"", "gone \"?? 3.\"", "see \"?? 1.\"", "see \"?? 2.\""})
        EXPECT_TRUE(journey.run(step));
    // One monitor shows the record time under its picture, not beside the time line.
    EXPECT_TRUE(journey.run(GetParam().monitors == 1 ? "gone \"Rec Time\"\n" : "see \"Rec Time\"\n"));
    if (GetParam().monitors == 2) {
        // Zoomed in about the middle, the events that the window cuts show their edge ticks.
        ASSERT_TRUE(
            journey.run("key C\nkey T\ntype 00000500\nkey Enter\nkey Enter\nwait 5\n"
                        "click 417 235\nwait 5\nclick 417 235\nwait 5\n"));
        keep_picture(std::string("effects-timeline-zoomed-") + GetParam().name + ".png");
    }
    ASSERT_TRUE(
        journey.run("key C\nkey T\ntype 00000310\nkey Enter\nkey Enter\nwait 5\nkey V 1\nkey T\n"
                    "see \"Use Jog icons to Trim: \"\nwait 5\n"));
    keep_picture(std::string("effects-timeline-trim-") + GetParam().name + ".png");
    // The sync counters follow the amount while the panel is up.
    ASSERT_TRUE(journey.run("see \"Sync 2: 6:00\"\nkey L\nkey O\ntype 00010\nkey Enter\nwait 2\n"));
    EXPECT_TRUE(journey.run("gone \"Sync 2: 6:00\"\n"));
    keep_picture(std::string("effects-timeline-trim-sync-") + GetParam().name + ".png");
    ASSERT_TRUE(journey.run("key L\n"));
    // A typed amount beyond ten minutes counts, and shows, as ten minutes.
    ASSERT_TRUE(journey.run("key O\ntype 99999\nkey Enter\nsee \" 10:00:00\"\nsee \"-10:00:00\"\n"));
    keep_picture(std::string("effects-timeline-trim-longest-") + GetParam().name + ".png");
    // Esc leaves the panel and the EDL as they were.
    ASSERT_TRUE(journey.run("key Esc\ngone \"Use Jog icons to Trim: \"\n"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, EffectsTimeline,
                         testing::Values(Layout{2, 6, "two-monitors"}, Layout{1, 6, "one-monitor"},
                                         Layout{2, 2, "two-tracks"}),
                         [](const auto& info) { return std::string(info.param.name).erase(3, 1); });

}  // namespace
}  // namespace kestrel
