// The report texts, read as a printer would get them.
#include <gtest/gtest.h>

#include <fstream>

#include "base/text.h"
#include "edl/mix/mix_file.h"
#include "edl/overlay/overlay_file.h"
#include "edl/storage/edl_table.h"
#include "job/job_files.h"
#include "job/scene_table.h"
#include "mainmenu/utilities/reports.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Fills small tables and list files in a job, asks for a report, and compares its lines and page
// breaks. Making the text and sending it are separate steps: the report functions return a string,
// or nothing when there is no EDL, and rep_write passes a string to a printer or file. Positions
// are stored as frame counts and printed as hours, minutes, seconds and frames at 30 frames a
// second, so frame 100 reads 00:00:03:10.
struct Reports : testing::Test {
    TestWorkstation workstation;
    // The date ends with a line break, as ctime gives it, and the heading must still come out as
    // one line. A fixed date keeps the expected text the same on each run.
    const ReportContext context{"C:\\JOB", "Mon Dec 21 05:53:05 2026\n"};
    void SetUp() override { ASSERT_TRUE(job_create_files()); }
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string_view line : split(text, '\n')) lines.emplace_back(line);
    return lines;
}

// Compares whole lines, so a column shifted by one blank or a stray blank at the end counts as a
// difference.
bool has_line(const std::string& text, std::string_view line) {
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}

TEST_F(Reports, AnEdlReportListsEventsOverlaysAndMixPointsInRecordOrder) {
    // The freeze holds source frame 500, so source in and out both print as 00:00:16:20, while the
    // record side still runs its 30 frames from 90 to 120.
    EdlEvent frozen = edl_cut_event(kVideoTrack, 7, 500, 90, 30);
    frozen.freeze = true;
    // Reel 999 prints as BLK, and its source times count from zero: the 150 given here is dropped
    // and the 60 frames read 00:00:00:00 to 00:00:02:00.
    ASSERT_TRUE(edl_db_write_all(edl_table_name(3),
                                 std::vector<EdlEvent>{edl_cut_event(kVideoTrack, 4, 100, 0, 90), frozen,
                                                       edl_cut_event(kVideoTrack, 999, 150, 120, 60)}));
    // An overlay is listed after the event it falls in, so the one at 90 follows event 2. The one
    // without a still number gives no line. The one at 500 starts after the last event has ended
    // at 180, and is listed at the end instead of being lost.
    OverlayEvent still{.record_in = 90, .record_out = 120, .still = 12, .hold = 30};
    OverlayEvent black{.record_in = 120, .record_out = 130, .hold = 10};
    OverlayEvent late{.record_in = 500, .record_out = 510, .still = 13, .hold = 10, .transition = 255};
    ASSERT_TRUE(dos_write_text(ed_overlay_file_name(3), ed_overlay_text(std::vector{still, black, late})));
    // The second number is a level, printed as its distance from 70, so 58 gives -12. The last
    // number prints as NO or YES. Position 1079999 prints as End of EDL, and the line after it
    // gives no row.
    ASSERT_TRUE(dos_write_text(ed_mix_file_name(1, 3), "0 70 50 0\n60 58 50 1\n1079999 70 50 0\n5 5 5 5\n"));

    const std::optional<std::string> text = rep_edl_report_text(3, true, false, context);
    ASSERT_TRUE(text);
    const std::vector<std::string> lines = lines_of(*text);
    const std::vector<std::string> expected = {
        "    1   004   V     C    0  00:00:03:10  00:00:06:10  00:00:00:00  00:00:03:00",
        " Freeze frame effect:",
        "    2   007   V     C    0  00:00:16:20  00:00:16:20  00:00:03:00  00:00:04:00",
        " OVLY   012         C       00:00:00:00  00:00:01:00  00:00:03:00  00:00:04:00",
        "    3   BLK   V     C    0  00:00:00:00  00:00:02:00  00:00:04:00  00:00:06:00",
        " OVLY   013         D       00:00:00:00  00:00:00:10  00:00:16:20  00:00:17:00",
        "     1      00:00:00:00         +0        50    NO ",
        "     1      00:00:02:00        -12        50    YES",
        "     1      End of EDL          +0        50    NO ",
    };
    std::vector<std::string> body;
    // Page headings also begin with blanks, so they are left out by the words they contain before
    // the line starts are tested.
    for (const std::string& line : lines)
        if (line.find("Page") == std::string::npos && line.find("Job:") == std::string::npos &&
            (line.starts_with("    ") || line.starts_with(" OVLY") || line.starts_with(" Freeze")))
            body.push_back(line);
    EXPECT_EQ(body, expected) << *text;
    EXPECT_TRUE(has_line(*text, "             EDL: 003        Job: C:\\JOB        Mon Dec 21 05:53:05 2026"));
    EXPECT_TRUE(text->starts_with("\n\n\n\n             Kestrel Editing System               Page 1\n"));
    EXPECT_NE(text->find("Page 2"), std::string::npos) << "the mix points start a page of their own";
    EXPECT_TRUE(text->ends_with("\f"));
    // No EDL 4 was written, so there is no text at all, not a report with empty pages.
    EXPECT_FALSE(rep_edl_report_text(4, true, true, context));
}

// The empty line before each further channel is an item of the page like a point: when the page is full it
// opens the next page, under its header.
TEST_F(Reports, AChannelThatFollowsAFullPageBeginsTheNextPage) {
    ASSERT_TRUE(
        edl_db_write_all(edl_table_name(3), std::vector<EdlEvent>{edl_cut_event(kVideoTrack, 4, 0, 0, 90)}));
    std::string points;
    // The event takes page 1 and these 49 points fill page 2 to its last line, so the empty line
    // before channel 2 finds no room there.
    for (int point = 0; point < 49; ++point) points += format_text("%d 70 50 0\n", point);
    ASSERT_TRUE(dos_write_text(ed_mix_file_name(1, 3), points));
    ASSERT_TRUE(dos_write_text(ed_mix_file_name(2, 3), "0 60 50 0\n"));
    const std::optional<std::string> text = rep_edl_report_text(3, true, false, context);
    ASSERT_TRUE(text);
    const std::size_t third = text->find("Page 3");
    ASSERT_NE(third, std::string::npos) << *text;
    const std::string_view last_page = std::string_view(*text).substr(third);
    // The empty line is carried over and not dropped at the page break, so two empty lines stand
    // between the rule and channel 2. Its level of 60 prints as -10.
    EXPECT_NE(last_page.find("----\n\n\n     2      00:00:00:00        -10"), std::string::npos) << last_page;
}

TEST_F(Reports, TheScenesReportListsTheChosenTapeOrScene) {
    {
        // The table lives in this block and is closed at its end, so that the takes are stored
        // before the report opens the same log.
        std::optional<Table> scenes = log_open_scene_table(SceneIndex::Rebuild);
        ASSERT_TRUE(scenes);
        ASSERT_TRUE(log_write_scene(*scenes, {.roll = 12,
                                              .prefix = "A",
                                              .scene = 5,
                                              .take = "2",
                                              .description = "Harbour at dawn",
                                              .camera_angle = "B",
                                              .play_in = 300}));
        ASSERT_TRUE(log_write_scene(*scenes, {.roll = 14, .scene = 5, .take = "1", .play_in = 30}));
        // A two-letter prefix, a four-digit scene and a two-letter angle fill the eight columns
        // before the dash, where A5B leaves five blank.
        ASSERT_TRUE(log_write_scene(
            *scenes,
            {.roll = 12, .prefix = "AB", .scene = 1234, .take = "9", .camera_angle = "CD", .play_in = 900}));
        ASSERT_TRUE(scenes->close());
    }
    // A -1 leaves that choice open: here tape 12 is listed whatever the scene, and further down
    // scene 5 whatever the tape.
    const std::string tape = rep_scenes_report_text(-1, 12, context).value_or("");
    EXPECT_TRUE(has_line(tape, "    A5B     -2    Harbour at dawn                   12  00:00:10:00"))
        << tape;
    EXPECT_TRUE(has_line(tape, "    AB1234CD-9                                      12  00:00:30:00"))
        << tape;
    EXPECT_EQ(tape.find("  14  "), std::string::npos);
    const std::string scene = rep_scenes_report_text(5, -1, context).value_or("");
    EXPECT_NE(scene.find("  14  00:00:01:00"), std::string::npos) << scene;
    EXPECT_NE(scene.find("Scene    5"), std::string::npos);
    EXPECT_EQ(scene.find("AB1234CD"), std::string::npos);
}

TEST_F(Reports, APrinterGetsTheReportAndAnUnwritableFileIsRefused) {
    EXPECT_TRUE(rep_write("LPT2", "page\f"));
    // What is sent to LPT2 is collected in this file. It is read in binary mode so that the form
    // feed and line ends are compared unchanged.
    std::ifstream printed(workstation.studio() / "printer" / "lpt2.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printed), {}), "page\f");
    EXPECT_FALSE(rep_write("NOSUCHDR\\OUT.LST", "page\f"));
}

}  // namespace
}  // namespace kestrel
