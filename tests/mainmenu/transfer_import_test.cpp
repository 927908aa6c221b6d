// Reading controllers' lists: the columns of one line, the EDL that a list becomes, lists written by our own
// on-line writer read back, and lists from elsewhere or of random bytes that must not harm an EDL.
#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "edl/edit/edit_state.h"
#include "edl/storage/edl_table.h"
#include "edl/storage/load_save.h"
#include "job/desttape.h"
#include "job/job_files.h"
#include "job/messages.h"
#include "mainmenu/online/event_line.h"
#include "mainmenu/online/online_writer.h"
#include "mainmenu/transfer/cmx_import.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Feeds controllers' lists to the importer at three depths: a line parsed into events, a list
// built into an EDL in memory, and a work file converted into a saved EDL. For the last, the
// fixture's convert() writes the text to kCmxWorkFile before the conversion reads it, and loaded()
// opens the result as the editor would. Times are plain frame counts at 30 a second. The
// round-trip and damaged-list tests generate their input from fixed seeds, and the round trip
// compares what each track shows frame by frame instead of comparing events.
constexpr int kRate = 30;
constexpr TimeCode kHour = 3600 * kRate;

TimeCode tc(int h, int m, int s, int f) {
    // Counts 30 frames to each second and skips no labels, so 01:00:05:00 is 108150. Expected
    // values are therefore non-drop counts, even for a time written with a semicolon.
    return ((h * 60 + m) * 60 + s) * kRate + f;
}

EdlEvent line_event(std::string_view line) {
    const std::vector<EdlEvent> events = onl_parse_cmx_line(line, kRate);
    EXPECT_EQ(events.size(), 1u) << line;
    // A wrong count is reported above without stopping the test, so an empty result has to yield a
    // default event here; indexing it would be undefined.
    return events.empty() ? EdlEvent{} : events[0];
}

TEST(CmxLine, ReadsTheColumnsOfAnEventLine) {
    const EdlEvent event =
        line_event("012  034  V     D    030 00:00:20:00 00:00:25:00 01:00:05:00 01:00:10:00");
    EXPECT_EQ(event.number, 12);
    EXPECT_EQ(event.roll, 34);
    EXPECT_EQ(event.mode, EventMode::Video);
    EXPECT_EQ(event.transition, Transition::Dissolve);
    EXPECT_EQ(event.length, 30);
    EXPECT_EQ(event.play_in, tc(0, 0, 20, 0));
    EXPECT_EQ(event.play_out, tc(0, 0, 25, 0));
    EXPECT_EQ(event.record_in, tc(1, 0, 5, 0));
    EXPECT_EQ(event.record_out, tc(1, 0, 10, 0));
}

TEST(CmxLine, ReelsWipesSeparatorsAndLongNumbers) {
    struct Case {
        std::string_view line;
        int number, roll, wipe, length;
        TimeCode play_in;
    };
    // Event numbers keep their first three digits, so 0001 gives 0 and 1234 gives 123. BL, BLK and
    // BLACK all mean reel 999, 007B gives reel 7, and a name without digits gives 0. A wipe code
    // may stand apart from its W, and W150 comes out as 100. Semicolons, full stops and a leading
    // plus are accepted in times.
    const Case cases[] = {
        {"001  BL   V     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00", 1, 999, 0, 0, 0},
        {"0001 BLK    V      C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00", 0, 999, 0, 0, 0},
        {"001  BLACK    V     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00", 1, 999, 0, 0, 0},
        {"002  CAM-A  V  C  00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00", 2, 0, 0, 0, 30},
        {"003  007B V     W012 030 00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00", 3, 7, 12, 30, 30},
        {"003  007  V     W 012 030 00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00", 3, 7, 12, 30, 30},
        {"004  007  V     W150 031 00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00", 4, 7, 100, 31, 30},
        {"005  008  V     C    01:02:03;04 +01:02:04.04 01:00:00:00 01:00:01:00", 5, 8, 0, 0, tc(1, 2, 3, 4)},
        {"1234 009  V     C        00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00", 123, 9, 0, 0, 30},
    };
    for (const Case& c : cases) {
        const EdlEvent event = line_event(c.line);
        EXPECT_EQ(event.number, c.number) << c.line;
        EXPECT_EQ(event.roll, c.roll) << c.line;
        EXPECT_EQ(event.wipe, c.wipe) << c.line;
        EXPECT_EQ(event.length, c.length) << c.line;
        EXPECT_EQ(event.play_in, c.play_in) << c.line;
        // Each line records from the hour, so a reel name or wipe code of unusual width that
        // shifted the later columns would show up here.
        EXPECT_EQ(event.record_in, kHour) << c.line;
    }
}

TEST(CmxLine, TrackCodesGiveTheModeAndAnyEventOnAudioTwo) {
    struct Case {
        std::string_view code;
        EventMode mode;
        int channel;
        bool with_audio_2;
    };
    // Audio 2 named together with another track becomes a second event, because one event holds
    // the picture, one sound channel, or both. Alone, as in 2, it is simply an Audio event on
    // channel 2. A code that is not recognised, such as XYZZY, is read as picture and audio 1.
    const Case cases[] = {
        {"V", EventMode::Video, 0, false},    {"A", EventMode::Audio, 1, false},
        {"A1", EventMode::Audio, 1, false},   {"2", EventMode::Audio, 2, false},
        {"A6", EventMode::Audio, 6, false},   {"12", EventMode::Audio, 1, true},
        {"AA", EventMode::Audio, 1, true},    {"A2/V", EventMode::Video, 0, true},
        {"V2", EventMode::Video, 0, true},    {"V 2", EventMode::Video, 0, true},
        {"A12V", EventMode::Both, 1, true},   {"V12", EventMode::Both, 1, true},
        {"B", EventMode::Both, 1, false},     {"V1", EventMode::Both, 1, false},
        {"XYZZY", EventMode::Both, 1, false},
    };
    for (const Case& c : cases) {
        const std::string line =
            "001  005  " + std::string(c.code) + "  C        00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00";
        const std::vector<EdlEvent> events = onl_parse_cmx_line(line, kRate);
        ASSERT_EQ(events.size(), c.with_audio_2 ? 2u : 1u) << c.code;
        EXPECT_EQ(events[0].mode, c.mode) << c.code;
        EXPECT_EQ(events[0].channel, c.channel) << c.code;
        // The source in must still be 30 when the code contains a space or digits, as V 2 does;
        // those must not be taken for the transition or a time.
        EXPECT_EQ(events[0].play_in, 30) << c.code;
        if (c.with_audio_2) {
            EXPECT_EQ(events[1].mode, EventMode::Audio);
            EXPECT_EQ(events[1].channel, 2);
            // The second event has to cover the same record range as the first, or the two sounds
            // would part.
            EXPECT_EQ(events[1].record_out, events[0].record_out);
        }
    }
}

TEST(CmxList, OnlyEventLinesCountWhateverTheirEndsAndWidths) {
    const std::string event = "001  005  V     C        00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00";
    // The event appears three times: padded with spaces and trailing numbers and ended by a bare
    // carriage return, ended by a bare line feed, and indented with no line end at all. The lines
    // before it contain numbers or times too, but do not have the form of an event.
    const std::string text =
        "TITLE: SOMETHING\r\nFCM: DROP FRAME\n* COMMENT 002 003\r\n\r\nM2   005  050.0  00:00:01:00\n" +
        event + std::string(40, ' ') + "99 99 99 99 99\r" + event + "\n   " + event;
    const std::vector<EdlEvent> events = onl_parse_cmx_list(text, kRate);
    ASSERT_EQ(events.size(), 3u);
    for (const EdlEvent& e : events) EXPECT_EQ(e, events[0]);
}

std::vector<EdlEvent> parsed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return onl_parse_cmx_list(text, kRate);
}

TEST(ImportedEdl, ATransitionIsCentredOnTheIncomingEvent) {
    // The list gives the start of the transition, while the EDL cuts at its middle, so the cut
    // moves on by half the length, rounded up: 15 frames for 30 and 16 for 31.
    for (const auto& [length, half] : {std::pair{30, 15}, std::pair{31, 16}}) {
        const std::string len = format_text("%03d", length);
        const std::optional<EdlChains> edl = onl_build_imported_edl(parsed({
            "001  001  V     C        00:00:10:00 00:00:10:00 01:00:05:00 01:00:05:00",
            "001  002  V     D    " + len + " 00:00:20:00 00:00:25:00 01:00:05:00 01:00:10:00",
        }));
        ASSERT_TRUE(edl);
        const std::vector<EventIndex> video = edl_track_events(*edl, kVideoTrack);
        ASSERT_EQ(video.size(), 2u);
        const EdlEvent& first = (*edl)[video[0]];
        const EdlEvent& second = (*edl)[video[1]];
        EXPECT_EQ(first.play_in, tc(0, 0, 10, 0));
        // The outgoing event has no frames in the list, so the ones it gets here are all from the
        // move: with length 30 it records 108150 to 108165. The incoming event gives up the same
        // 15 frames at its head, in source and record alike, which keeps its picture in sync.
        EXPECT_EQ(first.record_out, tc(1, 0, 5, 0) + half);
        EXPECT_EQ(first.play_out, tc(0, 0, 10, 0) + half);
        EXPECT_EQ(second.record_in, tc(1, 0, 5, 0) + half);
        EXPECT_EQ(second.play_in, tc(0, 0, 20, 0) + half);
        EXPECT_EQ(second.length, length);
    }
}

TEST(ImportedEdl, GapsAreBlackFromTheEarliestRecordTime) {
    // The lines are out of record order on purpose. The earliest record time is the hour, from the
    // second line, so audio 2 needs 60 frames of black before its event, and the picture needs 30
    // between its shots. Audio 1 has no event and must stay empty instead of being filled with
    // black.
    const std::optional<EdlChains> edl = onl_build_imported_edl(parsed({
        "002  002  A2    C        00:00:10:00 00:00:11:00 01:00:02:00 01:00:03:00",
        "001  001  V     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00",
        "003  003  V     C        00:00:00:00 00:00:01:00 01:00:02:00 01:00:03:00",
    }));
    ASSERT_TRUE(edl);
    const auto spans = [&](int track) {
        std::vector<std::pair<int, TimeCode>> out;
        for (EventIndex i : edl_track_events(*edl, track)) {
            // Inserted black must last as long in source as in record, just like a shot.
            EXPECT_EQ((*edl)[i].duration(), (*edl)[i].record_out - (*edl)[i].record_in);
            out.emplace_back((*edl)[i].roll, (*edl)[i].record_in - kHour);
        }
        return out;
    };
    using Spans = std::vector<std::pair<int, TimeCode>>;
    EXPECT_EQ(spans(kVideoTrack), (Spans{{1, 0}, {999, 30}, {3, 60}}));
    EXPECT_EQ(spans(2), (Spans{{999, 0}, {2, 60}}));
    EXPECT_TRUE(spans(1).empty());
}

TEST(ImportedEdl, ListsWithoutEventsOrWithTooManyAreRefused) {
    EXPECT_FALSE(onl_build_imported_edl({}));
    EXPECT_FALSE(onl_build_imported_edl(parsed({"TITLE: NOTHING", "FCM: NON-DROP FRAME"})));
    std::vector<std::string> lines;
    // The loop makes one event more than kMaxEdlEvents, and taking one away must be enough for the
    // list to pass. The shots follow each other without gaps, so black cannot affect the count.
    // The modulo keeps the number column three digits wide.
    for (int i = 0; i <= kMaxEdlEvents; ++i)
        lines.push_back(format_text("%03d  001  V     C        00:00:00:00 00:00:00:10 ", i % 1000) +
                        onl_time_text(kHour + 10 * i, kRate, false) + " " +
                        onl_time_text(kHour + 10 * i + 10, kRate, false));
    EXPECT_FALSE(onl_build_imported_edl(parsed(lines)));
    lines.pop_back();
    EXPECT_TRUE(onl_build_imported_edl(parsed(lines)));
}

// What a track shows at each of its frames: the reel, and the source frame unless it is black.
using TrackPicture = std::vector<std::pair<int, TimeCode>>;

// Positions count from the given start, so an EDL from 0 can be compared with its imported copy
// from the hour. Frames before that start are skipped. Reels are compared by their last three
// digits.
TrackPicture picture(const EdlChains& edl, int track, TimeCode from) {
    TrackPicture frames;
    for (EventIndex i : edl_track_events(edl, track)) {
        const EdlEvent& e = edl[i];
        for (TimeCode t = std::max(e.record_in, from); t < e.record_out; ++t) {
            // The frame's offset must equal the number of frames gathered so far: it is larger
            // after a gap and smaller at an overlap. The result is then the single entry {-1, t},
            // which no intact track gives.
            if (static_cast<std::size_t>(t - from) != frames.size()) return {{-1, t}};  // a gap or overlap
            frames.emplace_back(e.roll % 1000, e.is_black() ? 0 : e.source_at(t));
        }
    }
    return frames;
}

// A gapless EDL with dissolves and wipes on video, black, and audio cut apart from the video.
EdlChains random_edl(std::mt19937& random) {
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<EdlEvent> events;
    // Lays 2 to 7 events of 20 to 150 frames end to end from record frame 0, about one in six of
    // them black, so a track has no gaps of its own.
    const auto add_track = [&](int track, bool transitions) {
        TimeCode at = 0;
        int previous = 0;
        for (int n = pick(2, 7); n > 0; --n) {
            const int frames = pick(20, 150);
            const int roll = pick(0, 5) == 0 ? kBlackRoll : pick(1, 30);
            EdlEvent e =
                edl_cut_event(track, roll, roll == kBlackRoll ? kBlackSourceIn : pick(300, 5000), at, frames);
            // The first event has nothing to dissolve or wipe from, which is what previous > 0
            // guards.
            if (transitions && previous > 0 && pick(0, 2) > 0) {
                e.transition = pick(0, 1) ? Transition::Dissolve : Transition::Wipe;
                // Half of the shorter neighbour is the limit, so 20 frames next to 150 allow at
                // most 10. The cut can then move by half a transition at both ends of an event and
                // still leave it frames.
                e.length = pick(1, std::min(previous, frames) / 2);
                if (e.transition == Transition::Wipe) e.wipe = pick(0, 255);
            }
            events.push_back(e);
            at += frames;
            previous = frames;
        }
    };
    add_track(kVideoTrack, true);
    if (pick(0, 1)) {
        // Iterates over a copy, because push_back may reallocate the vector under the loop. Only
        // picture events exist at this point, so audio 1 gets the same shots, as straight cuts.
        for (EdlEvent e : std::vector<EdlEvent>(events)) {
            e.put_on_track(1);
            e.make_cut();
            events.push_back(e);
        }
    } else {
        add_track(1, false);
    }
    add_track(2, false);
    // The tracks were added one after another and are now merged by record time. Stable sorting
    // keeps picture ahead of sound where they start together.
    std::stable_sort(events.begin(), events.end(),
                     [](const EdlEvent& a, const EdlEvent& b) { return a.record_in < b.record_in; });
    EdlChains edl;
    edl_assign(edl, events);
    return edl;
}

TEST(ImportedEdl, OurOwnListsInEachControllersFormatReadBackAsTheSameEdit) {
    TestWorkstation workstation;
    // The generator is shared by all formats and rounds, so each round gets a different EDL, and
    // changing the rounds of one format changes the input of those after it.
    std::mt19937 random(12);
    for (OnlineEdlFormat format : {OnlineEdlFormat::Cmx3400New, OnlineEdlFormat::Cmx340X,
                                   OnlineEdlFormat::Cmx3600, OnlineEdlFormat::Cmx3400Old}) {
        for (int round = 0; round < 40; ++round) {
            const EdlChains edl = random_edl(random);
            // Start_time puts record frame 0 of the EDL at the hour, which is why the imported
            // side is compared from kHour below.
            const OnlineEdlOptions options{.overlays = false, .start_time = kHour, .format = format};
            const std::string list = onl_list_texts(edl, options, kRate).list;
            const std::optional<EdlChains> back = onl_build_imported_edl(onl_parse_cmx_list(list, kRate));
            ASSERT_TRUE(back) << list;
            for (int track = kVideoTrack; track <= 2; ++track)
                ASSERT_EQ(picture(edl, track, 0), picture(*back, track, kHour))
                    << "format " << static_cast<int>(format) << " track " << track << "\n"
                    << list;
        }
    }
}

struct CmxConversion : testing::Test {
    TestWorkstation workstation;
    std::vector<std::string> messages;

    void SetUp() override {
        ASSERT_TRUE(job_create_files());
        // Messages are kept as title and text joined by a slash, so a test can check the exact
        // wording and that a successful import says nothing.
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " / " + std::string(text));
        });
    }
    bool convert(std::string_view text, int number, char drop = ' ') {
        const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        // The conversion takes its input only from this work file, so the text has to be on disk
        // before the call.
        EXPECT_TRUE(dos_write_file(kCmxWorkFile, bytes));
        return onl_convert_cmx(drop, number);
    }
    std::optional<EdlChains> loaded(int number) {
        // Each call starts with a fresh editor state, so nothing from an EDL loaded earlier can
        // hide a failed load. No value means that the editor refused it.
        EditState editor;
        if (!edl_load_into_editor(editor, number)) return std::nullopt;
        return editor.edl;
    }
};

constexpr std::string_view kTwoShots =
    "TITLE: TWO SHOTS\r\n"
    "001  001  B     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00\r\n"
    "002  002  V     W012 030 00:00:20:00 00:00:25:00 01:00:02:00 01:00:07:00\r\n";

TEST_F(CmxConversion, SavesAnEdlThatTheEditorLoadsWithTheDropFlag) {
    ASSERT_TRUE(convert(kTwoShots, 7, kDropFrameTape));
    EXPECT_TRUE(messages.empty());
    const std::optional<EdlChains> edl = loaded(7);
    ASSERT_TRUE(edl);
    // 60 frames of the first shot and 150 of the second. The wipe moves the cut between them by 15
    // frames but leaves the total alone.
    EXPECT_EQ(picture(*edl, kVideoTrack, edl->start).size(), 210u);
    EXPECT_EQ(menu_desttape_flag(7), kDropFrameTape);
}

TEST_F(CmxConversion, AFailedImportLeavesTheOldEdlAndAReplacementRemovesItsCompanions) {
    ASSERT_TRUE(convert(kTwoShots, 7));
    const std::optional<std::vector<EdlEvent>> before = edl_db_read_all(edl_table_name(7));
    // A list without event lines and an empty file are refused alike. The table must be unchanged
    // after each refusal, so the old EDL may be replaced only once the new one is known to be
    // usable.
    for (std::string_view bad : {std::string_view("TITLE: EMPTY\r\n"), std::string_view("")}) {
        EXPECT_FALSE(convert(bad, 7));
        EXPECT_EQ(messages, (std::vector<std::string>{"Import Fails / No event lines in the list"}));
        EXPECT_EQ(edl_db_read_all(edl_table_name(7)), before);
        messages.clear();
    }
    // With no work file there is nothing to read, and the old table must survive that as well.
    ASSERT_TRUE(dos_remove(kCmxWorkFile));
    EXPECT_FALSE(onl_convert_cmx(' ', 7));
    EXPECT_EQ(edl_db_read_all(edl_table_name(7)), before);

    // Companion files describe the EDL they were made with, so they must not outlive its
    // replacement. Empty ones are enough, since only their presence is checked.
    for (const std::string& file : edl_companion_files(7)) ASSERT_TRUE(dos_write_file(file, {}));
    ASSERT_TRUE(convert("001  003  V     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00\n", 7));
    for (const std::string& file : edl_companion_files(7)) EXPECT_FALSE(dos_file_exists(file)) << file;
}

// Lines from other systems, cut and mixed up, and random bytes: each list is refused or gives an EDL that the
// editor loads.
TEST_F(CmxConversion, DamagedAndForeignListsNeverGiveAnEdlTheEditorRefuses) {
    std::mt19937 random(7);
    // Some pieces are sound events and others break one rule each or more: a reel name of 15
    // characters, a record out before the record in, fields of 99, a lone number, or a transition
    // longer than its shot. Mixed at random, they also give overlaps and repeats.
    const std::vector<std::string> pieces = {
        "003  AX       V     K B    00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00",
        "004  CAMERA_ONE_REEL A/V  D    999 00:00:01:00 00:00:02:00 01:00:01:00 01:00:00:00",
        "M2   CAMERA   -025.0                00:00:01:00",
        "005  012  V     W 200   99:99:99:99 00:00:00:00 99:59:59:29 00:00:00:00 more",
        "FCM: DROP FRAME",
        "* FROM CLIP NAME: X",
        "00",
        "1",
        "12345678901234567890",
        "006  001  A12V  D    010 00:00:00:00 00:00:00:05 01:00:00:00 01:00:00:05",
    };
    int accepted = 0;
    for (int round = 0; round < 60; ++round) {
        std::string text;
        // Odd rounds are up to 400 random bytes, possibly none; even rounds are 1 to 12 pieces.
        if (round % 2) {
            for (int n = std::uniform_int_distribution<int>(0, 400)(random); n > 0; --n)
                text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        } else {
            for (int n = std::uniform_int_distribution<int>(1, 12)(random); n > 0; --n) {
                std::string line = pieces[random() % pieces.size()];
                // The replacement byte can be anything, including a line end that cuts the piece
                // in two. No piece is empty, so the modulo never divides by zero.
                if (random() % 3 == 0) line[random() % line.size()] = static_cast<char>(random());
                if (random() % 4 == 0) line += std::string(90, '7');
                text += line + (random() % 2 ? "\r\n" : "\n");
            }
        }
        messages.clear();
        // Three EDL numbers are reused in turn, so accepted lists also replace earlier ones. A
        // refusal is a valid outcome and ends the round.
        if (!convert(text, 20 + round % 3)) continue;
        ++accepted;
        EXPECT_TRUE(loaded(20 + round % 3)) << text;
    }
    // Without this the test would pass even if the importer refused everything and no EDL ever
    // reached the editor.
    EXPECT_GT(accepted, 10);
}

}  // namespace
}  // namespace kestrel
