// The lists of every format for one EDL that holds each kind of line the writer knows, against lists kept
// from an earlier run: a change of any column shows as a changed byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "edl/overlay/overlay_file.h"
#include "mainmenu/online/online_writer.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kRate = 30;
// Names the overlay file as well as the EDL in the options, so both have to use the same number.
constexpr int kEdl = 4;

EdlEvent shot(int track, int roll, TimeCode source_in, TimeCode record_in, int frames) {
    return edl_cut_event(track, roll, source_in, record_in, frames);
}

// Puts sound on a picture event: mode Both with channel 1 gives picture and first channel in one
// event.
EdlEvent with(EdlEvent event, EventMode mode, int channel) {
    event.mode = mode;
    event.channel = channel;
    return event;
}

EdlEvent blended(EdlEvent event, Transition transition, int length, int wipe = 0) {
    event.transition = transition;
    event.length = length;
    event.wipe = wipe;
    return event;
}

// Cuts, dissolves, wipes (one reversed), a key, a fade, black, a freeze, drop-frame sources, a shot that
// dissolves into its own reel, and audio on every channel, paired and alone.
EdlChains rich_edl() {
    // The picture events follow each other without a hole from 0 to 1545; a changed length has to
    // move the record times after it.
    EdlEvent freeze = shot(kVideoTrack, 8, 4000, 1260, 60);
    freeze.freeze = true;
    EdlEvent drop = with(shot(kVideoTrack, 9, 9000, 1320, 90), EventMode::Both, 1);
    drop.drop_frame = true;
    // The key has no named EventMode, so its mode is set from the letter.
    EdlEvent key = shot(kVideoTrack, 10, 700, 1410, 45);
    key.mode = static_cast<EventMode>('K');
    const std::vector<EdlEvent> events = {
        shot(kVideoTrack, 1, 1000, 0, 300),
        blended(with(shot(kVideoTrack, 2, 2000, 300, 300), EventMode::Both, 1), Transition::Dissolve, 30),
        blended(shot(kVideoTrack, 3, 3000, 600, 150), Transition::Wipe, 20, 4),
        blended(shot(kVideoTrack, 3, 6000, 750, 150), Transition::Wipe, 16, 52),
        shot(kVideoTrack, 12, 1000, 900, 120),
        blended(shot(kVideoTrack, 12, 5000, 1020, 120), Transition::Dissolve, 30),
        shot(kVideoTrack, kBlackRoll, 0, 1140, 60),
        blended(shot(kVideoTrack, 7, 100, 1200, 60), Transition::FadeOut, 10),
        freeze,
        drop,
        key,
        shot(1, 4, 500, 0, 90),
        shot(2, 4, 500, 0, 90),
        shot(2, 5, 800, 300, 90),
        shot(2, 5, 800, 1455, 90),
        shot(kVideoTrack, 5, 800, 1455, 90),
        shot(3, 6, 200, 90, 60),
        shot(4, 6, 260, 150, 60),
        shot(5, 6, 320, 210, 60),
        shot(6, 6, 380, 270, 60),
        shot(1, kBlackRoll, 0, 400, 30),
        shot(kVideoTrack, 11, 50, 1545, 0),
    };
    // The events are handed over grouped by kind, not by record time: the sound at 0 comes after
    // the picture at 1410.
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

// The name is written into the compared text as a heading, so changing it changes the expected
// lists too.
struct OptionSet {
    std::string_view name;
    OnlineEdlOptions options;
};

// Between them the sets use all three ways of handling a reel that is needed twice, both time code
// counts, and pictures or sound left out. A start time of 108000 frames is one hour at 30 frames a
// second.
std::vector<OptionSet> option_sets(OnlineEdlFormat format) {
    return {
        {"references, overlays, colour frame",
         {.effects = SpecialEffectOption::ReferenceBRolls,
          .start_time = 108000,
          .format = format,
          .edl_number = kEdl,
          .color_frame = true}},
        {"pre-read, drop frame, no black audio",
         {.drop_frame = true,
          .overlays = false,
          .leave_out_black_audio = true,
          .effects = SpecialEffectOption::PreRead,
          .format = format,
          .edl_number = kEdl}},
        {"B-roll list, drop frame",
         {.drop_frame = true,
          .effects = SpecialEffectOption::BRollEdl,
          .format = format,
          .edl_number = kEdl}},
        {"pictures only", {.audio = false, .overlays = false, .format = format, .edl_number = 12}},
        {"sound only", {.video = false, .overlays = false, .format = format, .edl_number = kEdl}},
    };
}

std::string lists_of(OnlineEdlFormat format) {
    const EdlChains edl = rich_edl();
    std::string text;
    for (const OptionSet& set : option_sets(format)) {
        const OnlineListTexts texts = onl_list_texts(edl, set.options, kRate);
        // One EDL serves each set, so differences between the sections come from the options
        // alone.
        text += "==== " + std::string(set.name) + "\n" + texts.list;
        // The B-roll section appears only where the writer made such a list, so one that turns up
        // or goes missing also shows as a difference.
        if (!texts.b_roll.empty()) text += "==== B-roll\n" + texts.b_roll;
    }
    return text;
}

std::string kept_lists(const std::string& path) {
    // Read in binary because the lists end their lines with a carriage return and a line feed,
    // which a text read could change. A file that cannot be opened gives an empty string, and the
    // comparison then fails.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(OnlineFormats, EveryFormatWritesTheListsItWroteBefore) {
    TestWorkstation workstation;
    // The overlays cover 0 to 1100 without a hole, with kNoStill where nothing is shown. For still
    // 4 the travel and hold times add up to its length: 10 + 100 + 10 = 120 frames, from 200 to
    // 320.
    std::vector<OverlayEvent> overlays = {
        {.record_in = 0, .record_out = 200, .still = kNoStill},
        {.record_in = 200, .record_out = 320, .still = 4, .in_travel = 10, .hold = 100, .out_travel = 10},
        {.record_in = 320, .record_out = 1000, .still = kNoStill},
        {.record_in = 1000, .record_out = 1100, .still = 7, .hold = 100},
    };
    // The writer is handed no overlays, only the EDL number, so the file must be in place before
    // the first list is made.
    ASSERT_TRUE(dos_write_text(ed_overlay_file_name(kEdl), ed_overlay_text(overlays)));
    for (int f = 0; f < kOnlineFormatCount; ++f) {
        const auto format = static_cast<OnlineEdlFormat>(f);
        // Formats count from 0 and their files from 1; the path is relative, so the test has to
        // run from the directory that holds tests.
        const std::string path = "tests/mainmenu/online_lists/format" + std::to_string(f + 1) + ".txt";
        SCOPED_TRACE(path);
        const std::string written = lists_of(format);
        const std::string kept = kept_lists(path);
        EXPECT_EQ(written, kept);
    }
}

}  // namespace
}  // namespace kestrel
