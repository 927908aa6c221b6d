// Controllers' lists as real ones come: long lines, source ranges of their own, sound that is cut apart from
// a dissolve, many gaps, and faults that the user is told about line by line.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/job_files.h"
#include "job/messages.h"
#include "mainmenu/online/event_line.h"
#include "mainmenu/transfer/cmx_import.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kRate = 30;
constexpr TimeCode kHour = 3600 * kRate;

TimeCode tc(int h, int m, int s, int f) {
    return ((h * 60 + m) * 60 + s) * kRate + f;
}

std::string list_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::optional<EdlChains> imported(const std::vector<std::string>& lines) {
    return onl_build_imported_edl(onl_parse_cmx_list(list_of(lines), kRate));
}

// The reel and source frame at each record frame of a track from the hour; {-1, t} at a gap or overlap.
std::vector<std::pair<int, TimeCode>> picture(const EdlChains& edl, int track) {
    std::vector<std::pair<int, TimeCode>> frames;
    for (EventIndex i : edl_track_events(edl, track)) {
        const EdlEvent& e = edl[i];
        for (TimeCode t = e.record_in; t < e.record_out; ++t) {
            if (t - kHour != static_cast<TimeCode>(frames.size())) return {{-1, t}};
            frames.emplace_back(e.roll, e.is_black() ? 0 : e.source_at(t));
        }
    }
    return frames;
}

std::vector<std::pair<int, TimeCode>> run(int roll, TimeCode from, int frames) {
    std::vector<std::pair<int, TimeCode>> out;
    for (int i = 0; i < frames; ++i) out.emplace_back(roll, from + i);
    return out;
}

template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CmxLists, ALongLineIsReadWholeAndTheSourceOutIsTheLists) {
    // Wide columns put the record out past the 80th character.
    const std::string wide =
        "001    005       V       C          00:00:01:00   00:00:03:00   01:00:10:00   01:00:10:17";
    ASSERT_GT(wide.size(), 80u);
    const std::vector<EdlEvent> events =
        onl_parse_cmx_list(list_of({"* FROM CLIP NAME: " + std::string(120, 'X') + " 002 003", wide}), kRate);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].record_out, tc(1, 0, 10, 17));

    const std::optional<EdlChains> edl = imported({wide});
    ASSERT_TRUE(edl);
    const EdlEvent& event = (*edl)[edl_track_events(*edl, kVideoTrack).front()];
    EXPECT_EQ(event.play_in, tc(0, 0, 1, 0));
    EXPECT_EQ(event.play_out, tc(0, 0, 3, 0));
}

// Black without source times, as some lists give it, still fills its record times.
TEST(CmxLists, BlackLastsAsLongAsItsRecordTimes) {
    const std::optional<EdlChains> edl = imported({
        "001  BL   V     C        00:00:00:00 00:00:00:00 01:00:00:00 01:00:05:00",
        "002  001  V     C        00:00:10:00 00:00:11:00 01:00:05:00 01:00:06:00",
    });
    ASSERT_TRUE(edl);
    std::vector<std::pair<int, TimeCode>> black(150, {kBlackRoll, 0});
    EXPECT_EQ(picture(*edl, kVideoTrack), black + run(1, tc(0, 0, 10, 0), 30));
    for (EventIndex i : edl_track_events(*edl, kVideoTrack))
        EXPECT_EQ((*edl)[i].duration(), (*edl)[i].record_out - (*edl)[i].record_in);
}

// A dissolve into a picture whose sound is cut elsewhere moves only the picture's cut; a dissolve of picture
// and sound moves both.
TEST(CmxLists, TransitionsNextToBothEventsKeepTheSoundInSync) {
    const std::optional<EdlChains> picture_only = imported({
        "001  001  B     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00",
        "002  002  V     D    030 00:00:20:00 00:00:25:00 01:00:02:00 01:00:07:00",
        "003  003  A     C        00:00:30:00 00:00:35:00 01:00:02:00 01:00:07:00",
    });
    ASSERT_TRUE(picture_only);
    EXPECT_EQ(picture(*picture_only, kVideoTrack),
              run(1, tc(0, 0, 10, 0), 75) + run(2, tc(0, 0, 20, 15), 135));
    EXPECT_EQ(picture(*picture_only, 1), run(1, tc(0, 0, 10, 0), 60) + run(3, tc(0, 0, 30, 0), 150));

    const std::optional<EdlChains> both = imported({
        "001  001  V     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00",
        "001  001  A     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00",
        "002  002  B     D    030 00:00:20:00 00:00:25:00 01:00:02:00 01:00:07:00",
    });
    ASSERT_TRUE(both);
    const auto expected = run(1, tc(0, 0, 10, 0), 75) + run(2, tc(0, 0, 20, 15), 135);
    EXPECT_EQ(picture(*both, kVideoTrack), expected);
    EXPECT_EQ(picture(*both, 1), expected);
}

// 600 shots, each after a gap.
std::vector<std::string> shots_with_gaps() {
    std::vector<std::string> lines;
    for (int i = 0; i < 600; ++i)
        lines.push_back(format_text("%03d  001  V     C        00:00:00:00 00:00:00:10 ", i % 1000) +
                        onl_time_text(kHour + 20 * i + 10, kRate, false) + " " +
                        onl_time_text(kHour + 20 * i + 20, kRate, false));
    return lines;
}

// The black between the shots is not counted as the list's events.
TEST(CmxLists, TheBlackOfTheGapsDoesNotCountAsEvents) {
    const std::optional<EdlChains> edl = imported(shots_with_gaps());
    ASSERT_TRUE(edl);
    int shots = 0;
    for (EventIndex i : edl_track_events(*edl, kVideoTrack)) shots += (*edl)[i].is_black() ? 0 : 1;
    EXPECT_EQ(shots, 600);
}

struct CmxFaults : testing::Test {
    TestWorkstation workstation;
    std::vector<std::string> messages;

    void SetUp() override {
        ASSERT_TRUE(job_create_files());
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " / " + std::string(text));
        });
    }
    bool convert(std::string_view text) {
        const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        EXPECT_TRUE(dos_write_file(kCmxWorkFile, bytes));
        return onl_convert_cmx(' ', 7);
    }
};

// The table as an outside reader finds it: the sound of the Both shot stays where the list cut it, the
// picture runs on into the dissolve, the gap on audio 1 before the later sound is black, and that sound keeps
// the list's source out.
TEST_F(CmxFaults, AnOutsideReaderFindsTheImportedEventsInRecordOrder) {
    ASSERT_TRUE(
        convert("001  001  B     C        00:00:10:00 00:00:12:00 01:00:00:00 01:00:02:00\r\n"
                "002  002  V     D    030 00:00:20:00 00:00:25:00 01:00:02:00 01:00:07:00\r\n"
                "003  003  A     C        00:00:30:00 00:00:35:00 01:00:03:00 01:00:07:00\r\n"));
    ASSERT_TRUE(dos_copy_file("REEL007.DBF", "A:\\REEL007.DBF"));
    const CommandResult dump = run_host_command({"dbf_dump", workstation.studio() / "floppy-a/reel007.dbf"});
    // EVENT ROLL MODE FXFILE TRANSITION WIPE LENGTH PLAYIN PLAYOUT RECORDIN RECORDOUT RECORDED
    EXPECT_EQ(dump.output,
              "1:1:A:0:C:0:0:300:360:108000:108060:\n"
              "2:1:V:0:C:0:0:300:375:108000:108075:\n"
              "3:999:A:0:C:0:0:150:180:108060:108090:\n"
              "4:2:V:0:D:0:30:615:750:108075:108210:\n"
              "5:3:A:0:C:0:0:900:1050:108090:108210:\n");
}

// The shots of a list said to be drop frame carry the drop mark, so that a list written from them says so.
TEST_F(CmxFaults, TheShotsOfADropFrameListAreMarkedDropFrame) {
    const std::string text =
        "001  BL   V     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00\r\n"
        "002  001  V     C        00:00:59:00 00:01:02:00 01:00:01:00 01:00:04:00\r\n";
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ASSERT_TRUE(dos_write_file(kCmxWorkFile, bytes));
    ASSERT_TRUE(onl_convert_cmx(kDropFrameTape, 7));
    const std::vector<EdlEvent> events = edl_db_read_all(edl_table_name(7)).value_or(std::vector<EdlEvent>{});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].drop_frame);
    EXPECT_TRUE(events[1].drop_frame);
    EXPECT_EQ(events[1].play_out, tc(0, 1, 2, 0));
}

// Where the black would not fit, the gaps stay as the list has them, and the user is told.
TEST_F(CmxFaults, AListWithMoreGapsThanRoomForBlackKeepsThemAndSaysSo) {
    ASSERT_TRUE(convert(list_of(shots_with_gaps())));
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Imported with Gaps / No room in the EDL for black between its shots"});
    const std::vector<EdlEvent> events = edl_db_read_all(edl_table_name(7)).value_or(std::vector<EdlEvent>{});
    ASSERT_EQ(events.size(), 600u);
    EXPECT_EQ(events.back().record_in - events.front().record_in, 20 * 599);
}

// Black that picture and sound 1 share is one event.
TEST(CmxLists, BlackSharedByPictureAndSoundIsOneEvent) {
    const std::optional<EdlChains> edl = imported({
        "001  001  B     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00",
        "002  002  B     C        00:00:00:00 00:00:01:00 01:00:02:00 01:00:03:00",
    });
    ASSERT_TRUE(edl);
    const std::vector<EventIndex> video = edl_track_events(*edl, kVideoTrack);
    ASSERT_EQ(video.size(), 3u);
    EXPECT_EQ((*edl)[video[1]].mode, EventMode::Both);
    EXPECT_TRUE((*edl)[video[1]].is_black());
    EXPECT_EQ(edl_track_events(*edl, 1), video);
}

TEST_F(CmxFaults, EachRefusalSaysWhy) {
    const std::string good = "001  005  V     C        00:00:01:00 00:00:02:00 01:00:00:00 01:00:01:00";
    std::string many;
    for (int i = 0; i <= kMaxEdlEvents; ++i)
        many += format_text("%03d  001  V     C        00:00:00:00 00:00:00:10 ", i % 1000) +
                onl_time_text(kHour + 10 * i, kRate, false) + " " +
                onl_time_text(kHour + 10 * i + 10, kRate, false) + "\r\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"TITLE: EMPTY\r\nFCM: NON-DROP FRAME\r\n", "Import Fails / No event lines in the list"},
        {"TITLE: MANY\r\n" + many, "Import Fails / Line 1002: more than 1000 events"},
        {"001  005  V     C        00:00:01:00 00:00:02:00 01:00:00:00 01:00:00:00\r\n",
         "Import Fails / No event in the list has frames"},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_FALSE(convert(c.text));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
    messages.clear();
    ASSERT_TRUE(convert(good + "\r\n"));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kestrel
