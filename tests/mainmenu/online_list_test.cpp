/*
 * Checks the online edit lists, from single rules up to whole lists in every format. Small EDLs
 * are built from cuts, blends and picture-with-sound events and passed to onl_list_texts, and
 * event_lines keeps just the numbered lines of the result for comparison by column. One case looks
 * at the lines from onl_build_lines before they become text, and another compares the main list
 * with the B-roll list made beside it. The last test compares complete lists, byte for byte, with
 * kept files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/text.h"
#include "edl/overlay/overlay_file.h"
#include "mainmenu/online/event_line.h"
#include "mainmenu/online/online_list.h"
#include "mainmenu/online/online_writer.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kRate = 30;

EdlEvent shot(int track, int roll, TimeCode source_in, TimeCode record_in, int frames) {
    return edl_cut_event(track, roll, source_in, record_in, frames);
}

// A picture event that carries its own sound on channel 1, so it takes one line of the list where
// separate events would take two.
EdlEvent both(int roll, TimeCode source_in, TimeCode record_in, int frames) {
    EdlEvent event = shot(kVideoTrack, roll, source_in, record_in, frames);
    event.mode = EventMode::Both;
    event.channel = 1;
    return event;
}

// The length is that of the transition, not of the event. A wipe number matters for
// Transition::Wipe alone and stays 0 for the others.
EdlEvent blended(EdlEvent event, Transition transition, int length, int wipe = 0) {
    event.transition = transition;
    event.length = length;
    event.wipe = wipe;
    return event;
}

EdlChains edl_of(std::vector<EdlEvent> events) {
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

// Leaves out sound and overlays, so the line count depends on the picture events only and no
// overlay file is needed.
OnlineEdlOptions video_only(SpecialEffectOption effects = SpecialEffectOption::ReferenceBRolls) {
    return {.audio = false, .overlays = false, .effects = effects};
}

std::vector<std::string> event_lines(const EdlChains& edl, const OnlineEdlOptions& options) {
    const std::string text = onl_list_texts(edl, options, kRate).list;
    std::vector<std::string> lines;
    for (std::string_view line : split(text, '\n')) {
        // Lines end in a carriage return and a line feed. The split takes away the line feed only,
        // and the return would spoil comparisons of whole lines.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Event lines begin with their number, while titles, FCM lines and remarks begin with a
        // letter and drop out here.
        if (!line.empty() && is_digit(line[0])) lines.emplace_back(line);
    }
    return lines;
}

TEST(OnlineList, ADissolveCutsTheOutgoingShotAtItsStartOnALineOfTheSameNumber) {
    // The 30 frames are centred on the cut at 300, so the transition starts at 285, or
    // 00:00:09:15. Reel 1 plays 1000 to 1285 and then appears again with no length as the start of
    // event 002. Reel 2 comes in 15 frames early, at 1985 (00:01:06:05), and runs to 2300.
    const EdlChains edl = edl_of({shot(kVideoTrack, 1, 1000, 0, 300),
                                  blended(shot(kVideoTrack, 2, 2000, 300, 300), Transition::Dissolve, 30)});
    EXPECT_EQ(event_lines(edl, video_only()),
              (std::vector<std::string>{
                  "001  001  V     C        00:00:33:10 00:00:42:25 00:00:00:00 00:00:09:15",
                  "002  001  V     C        00:00:42:25 00:00:42:25 00:00:09:15 00:00:09:15",
                  "002  002  V     D    030 00:01:06:05 00:01:16:20 00:00:09:15 00:00:20:00",
              }));
}

TEST(OnlineList, AWipeOfAReversedPatternReadsAHundredAndUp) {
    // Wipe 52 is stored for a reversed pattern and reads W102. The third line is checked because a
    // transition follows the outgoing shot's own line and its zero-length cut.
    const EdlChains edl = edl_of({shot(kVideoTrack, 1, 1000, 0, 300),
                                  blended(shot(kVideoTrack, 2, 2000, 300, 300), Transition::Wipe, 20, 52)});
    const std::vector<std::string> lines = event_lines(edl, video_only());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, 25), "002  002  V     W102 020 ");
}

TEST(OnlineList, TwoIdenticalAudioEventsBecomeOneLineForBothChannels) {
    // Both sound events use reel 4 from 500 at record time 0 for 90 frames and differ only in
    // their track, so they can share the channel column as 12.
    const EdlChains edl =
        edl_of({shot(kVideoTrack, 3, 0, 0, 90), shot(1, 4, 500, 0, 90), shot(2, 4, 500, 0, 90)});
    const std::vector<std::string> lines = event_lines(edl, {.overlays = false});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 16), "001  003  V     ");
    EXPECT_EQ(lines[1].substr(0, 16), "002  004  12    ");
}

TEST(OnlineList, ReferenceBRollsMarkTheSecondUseOfAReelInsideATransition) {
    // Reel 12 is on both sides of the dissolve, and one tape cannot play two places at once. The B
    // marks the incoming use as a copy. With pre-read it is the outgoing line, number 1 in the
    // vector, that changes and names AX as its source.
    const EdlChains edl = edl_of({shot(kVideoTrack, 12, 1000, 0, 300),
                                  blended(shot(kVideoTrack, 12, 5000, 300, 300), Transition::Dissolve, 30)});
    const std::vector<std::string> lines = event_lines(edl, video_only());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, 12), "002  012B V ");
    EXPECT_EQ(event_lines(edl, video_only(SpecialEffectOption::PreRead))[1].substr(0, 10), "002   AX  ");
}

TEST(OnlineList, AHandleNeverTakesASourceTimeBelowZero) {
    // Half of the dissolve would start reel 2 at 4 - 15 = -11, so its time has to be held at 0 or
    // above. The shots begin at 5 and 4 to leave less material than the transition asks for.
    const EdlChains edl = edl_of({shot(kVideoTrack, 1, 5, 0, 300),
                                  blended(shot(kVideoTrack, 2, 4, 300, 300), Transition::Dissolve, 30)});
    const OnlineLists lists = onl_build_lines(edl, video_only(), kRate);
    for (const OnlineLine& line : lists.lines) {
        EXPECT_GE(line.event.play_in, 0);
        EXPECT_GE(line.event.play_out, 0);
    }
}

// One Both event on channel 1 and one audio event on channel 7, in every format.
TEST(OnlineList, EachFormatWritesItsOwnColumns) {
    // The picture line is compared in full, but the sound line only up to its channel column, as
    // its times follow the same layout.
    struct Case {
        OnlineEdlFormat format;
        std::string both_line;
        std::string audio_prefix;
    };
    const std::vector<Case> cases = {
        {OnlineEdlFormat::Cmx3400New,
         "001  005  V1    C        00:00:10:00 00:00:13:00 00:00:00:00 00:00:03:00", "002  006  12    C"},
        {OnlineEdlFormat::Cmx340X, "001  005  B     C        00:00:10:00 00:00:13:00 00:00:00:00 00:00:03:00",
         "002  006  AA    C"},
        {OnlineEdlFormat::GrassValley,
         "0001 005    A1V    C        00:00:10:00 00:00:13:00  00:00:00:00 00:00:03:00",
         "0002 006    A12    C"},
        {OnlineEdlFormat::Convergence,
         "001  005  V1    C        00:00:10:00 00:00:13:00 00:00:00:00 00:00:03:00  NN", "002  006  A12   C"},
        {OnlineEdlFormat::Cmx3600,
         "001  005      V1    C        00:00:10:00 00:00:13:00 00:00:00:00 00:00:03:00",
         "002  006       12   C"},
        {OnlineEdlFormat::Cmx3400Old,
         "001  005  B     C        00:00:10:00 00:00:13:00 00:00:00:00 00:00:03:00", "002  006  AA    C"},
        {OnlineEdlFormat::Ascii,
         "001  005    V1     C        00:00:10:00 00:00:13:00 00:00:00:00 00:00:03:00",
         "002  006    A12    C"},
        {OnlineEdlFormat::UnitedMedia,
         "0001 000005 V1      C        00:00:10:00  00:00:13:00  00:00:00:00  00:00:03:00",
         "0002 000006  12     C"},
    };
    EdlEvent audio = shot(1, 6, 0, 90, 30);
    // Channel 7 stands for both sound channels at once, which the formats write as 12, AA or A12.
    audio.channel = 7;
    // Reel 5 runs from 300 to 390, which gives 10:00 to 13:00 in seconds and frames, and the sound
    // follows it at 90 so that the lines keep this order.
    const EdlChains edl = edl_of({both(5, 300, 0, 90), audio});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(onl_format_short_name(c.format)));
        const std::vector<std::string> lines = event_lines(edl, {.overlays = false, .format = c.format});
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.both_line);
        EXPECT_EQ(lines[1].substr(0, c.audio_prefix.size()), c.audio_prefix);
    }
}

TEST(OnlineList, GrassValleyMarksDropFrameSourcesWithASemicolon) {
    // 108000 / 30 is 3600 seconds, so the digits read one hour exactly. The flag changes the last
    // separator and does not renumber the time.
    EdlEvent event = shot(kVideoTrack, 5, 108000, 0, 90);
    event.drop_frame = true;
    const std::vector<std::string> lines =
        event_lines(edl_of({event}), {.overlays = false, .format = OnlineEdlFormat::GrassValley});
    ASSERT_EQ(lines.size(), 1u);
    // The blanks on both sides make sure that a whole time field was found.
    EXPECT_NE(lines[0].find(" 01:00:00;00 "), std::string::npos);
}

TEST(OnlineList, AnEdlOfEmptyEventsGivesTheHeaderAlone) {
    TestWorkstation workstation;
    // The event has a length of 0 and gives no line. Default options do not switch overlays off as
    // the tests above do, which is why there is a workstation here.
    const std::string text = onl_list_texts(edl_of({shot(kVideoTrack, 5, 100, 0, 0)}), {}, kRate).list;
    EXPECT_EQ(text,
              "TITLE: KESTREL EDL 000\r\nFCM: NON-DROP FRAME\r\nFCM: NON-DROP FRAME\r\n"
              "REM   RECORD TIMES ARE NON-DROP\r\nREM   SYSTEM TIMECODE FLAG MUST BE NON-DROP\r\n");
}

TEST(OnlineList, InDropFrameTheBRollListAndTheMainListLabelReel990Alike) {
    // Long enough that the B-roll copies cross a drop-frame minute.
    const EdlChains edl =
        edl_of({shot(kVideoTrack, 12, 1000, 0, 2000),
                blended(shot(kVideoTrack, 12, 9000, 2000, 2000), Transition::Dissolve, 30),
                shot(kVideoTrack, 13, 1000, 4000, 2000),
                blended(shot(kVideoTrack, 13, 20000, 6000, 2000), Transition::Dissolve, 30)});
    // B-roll copies are what this case needs: the second use of reels 12 and 13 inside their own
    // dissolves is copied to reel 990, one copy for each dissolve.
    const OnlineEdlOptions options{
        .drop_frame = true, .audio = false, .overlays = false, .effects = SpecialEffectOption::BRollEdl};
    const OnlineListTexts texts = onl_list_texts(edl, options, kRate);
    // Must hold before the lists are compared, since the loop at the end pairs the two copies by
    // position.
    ASSERT_EQ(texts.b_roll_events.size(), 2u);
    std::vector<std::string> main_sources;
    for (std::string_view line : split(texts.list, '\n')) {
        // Column 5 holds the reel and column 25 the source in. The length is tested first because
        // substr throws when its start lies past the end of a short line.
        if (line.size() > 40 && line.substr(5, 3) == "990") main_sources.emplace_back(line.substr(25, 11));
    }
    std::vector<std::string> b_roll_records;
    for (std::string_view line : split(texts.b_roll, '\n')) {
        // Column 49 is the record in: source in, source out and the record times each take 12
        // columns from 25 on. It tells where the copy lies on the new reel.
        if (!line.empty() && is_digit(line[0])) b_roll_records.emplace_back(line.substr(49, 11));
    }
    // Ends the test on a wrong count, as the loop below indexes both vectors up to 2.
    ASSERT_EQ(main_sources.size(), 2u);
    ASSERT_EQ(b_roll_records.size(), 2u);
    // Each 990 shot starts its copy's handle (its own length + 90 frames) after the copy's start, less the
    // half of its dissolve that the list plays before its record in.
    for (std::size_t i = 0; i < 2; ++i) {
        const TimeCode copy_start = *tc_parse(b_roll_records[i], kRate);
        // The main list starts 30 + 90 - 15 = 105 frames into the copy. tc_add_frames does the sum
        // because drop-frame labels skip numbers at most minutes, so plain addition would be off
        // once a copy crosses one.
        EXPECT_EQ(*tc_parse(main_sources[i], kRate), tc_add_frames(copy_start, 30 + 90 - 15, kRate)) << i;
    }
}

constexpr int kEdl = 4;

// Cuts, dissolves, wipes (one reversed), a key, a fade, black, a freeze, drop-frame sources, a shot that
// dissolves into its own reel, and audio on every channel, paired and alone.
EdlChains rich_edl() {
    // A still frame from reel 8 that lasts 60 frames on the record side, with a black stretch and
    // a fade before it in the picture chain.
    EdlEvent freeze = shot(kVideoTrack, 8, 4000, 1260, 60);
    freeze.freeze = true;
    // Sound and drop-frame source in one event, so the channel column and the source time count
    // are both put to use on the same line.
    EdlEvent drop = both(9, 9000, 1320, 90);
    drop.drop_frame = true;
    EdlEvent key = shot(kVideoTrack, 10, 700, 1410, 45);
    key.mode = static_cast<EventMode>('K');
    // The sound covers several cases: tracks 1 and 2 have a matching pair at 0, track 2 is alone
    // at 300, and at 1455 it matches the picture of reel 5. Tracks 3 to 6 follow one another,
    // black sound lies at 400, and the last event has no length.
    const std::vector<EdlEvent> events = {
        shot(kVideoTrack, 1, 1000, 0, 300),
        blended(both(2, 2000, 300, 300), Transition::Dissolve, 30),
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
    return edl_of(events);
}

struct OptionSet {
    std::string_view name;
    OnlineEdlOptions options;
};

// The options differ in more than one point per set, so a difference is best traced by the heading
// above it. The number 12 goes with overlays switched off, as the overlay file is written for kEdl
// only.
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
        // The heading goes in before each list and is part of the kept text, in the order of the
        // sets; a new set therefore also needs new kept files.
        text += "==== " + std::string(set.name) + "\n" + texts.list;
        if (!texts.b_roll.empty()) text += "==== B-roll\n" + texts.b_roll;
    }
    return text;
}

std::string kept_lists(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(OnlineFormats, EveryFormatWritesTheListsItWroteBefore) {
    TestWorkstation workstation;
    // Still 7 has only a hold of 100 frames, the whole of 1000 to 1100, while still 4 also travels
    // in and out. This gives the writer an overlay with and one without movement.
    std::vector<OverlayEvent> overlays = {
        {.record_in = 0, .record_out = 200, .still = kNoStill},
        {.record_in = 200, .record_out = 320, .still = 4, .in_travel = 10, .hold = 100, .out_travel = 10},
        {.record_in = 320, .record_out = 1000, .still = kNoStill},
        {.record_in = 1000, .record_out = 1100, .still = 7, .hold = 100},
    };
    ASSERT_TRUE(dos_write_text(ed_overlay_file_name(kEdl), ed_overlay_text(overlays)));
    for (int f = 0; f < kOnlineFormatCount; ++f) {
        const auto format = static_cast<OnlineEdlFormat>(f);
        const std::string path = "tests/mainmenu/online_lists/format" + std::to_string(f + 1) + ".txt";
        // Adds the path to a failure message, so the format that changed can be told from the
        // others in the loop.
        SCOPED_TRACE(path);
        const std::string written = lists_of(format);
        const std::string kept = kept_lists(path);
        EXPECT_EQ(written, kept);
    }
}

}  // namespace
}  // namespace kestrel
