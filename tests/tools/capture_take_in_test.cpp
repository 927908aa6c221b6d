// ks5sv's taking in of the capture logs: labels, reel EDLs, destination-tape lines and scenes.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "job/job_files.h"
#include "job/labels.h"
#include "job/scene_table.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"
#include "tools/ks5sv/catalog_rebuild.h"
#include "tools/ks5sv/take_in.h"

namespace kestrel {
namespace {

// Every test starts in a fresh job at C:\JOB. The logs are named without a path, so they land in
// the current directory, and the change of directory has to come before anything that writes or
// reads them.
struct TakeIn : testing::Test {
    TestWorkstation workstation;

    void SetUp() override {
        ASSERT_TRUE(dos_make_dir("C:\\JOB"));
        ASSERT_TRUE(dos_change_dir("C:\\JOB"));
        ASSERT_TRUE(job_create_files());
    }

    // Adds to a log that may already exist, so a test can build one up or log a second capture
    // after a take-in. A failed assertion leaves only this helper, not the test that called it.
    static void append(std::string_view log, std::string_view lines) {
        std::optional<DosFile> file = DosFile::open(log, OpenMode::Append, FileKind::Text);
        ASSERT_TRUE(file && file->write(lines) && file->close());
    }

    // Gives the records in table order, counting from 1. Deleted records still count in
    // record_count(), so they are skipped here; a table that does not open gives an empty list.
    static std::vector<SceneRecord> scenes() {
        std::vector<SceneRecord> records;
        std::optional<Table> table = log_open_scene_table();
        for (RecordNumber n = 1; table && n <= table->record_count(); ++n) {
            table->go(n);
            if (!table->is_deleted()) records.push_back(log_read_scene(*table));
        }
        return records;
    }

    // "record_in-record_out>play_in" for each event of the reel's EDL.
    static std::string reel(int number) {
        // The roll follows a colon, and a space ends each event, so expected strings end in a
        // space too. An event over frames 0 to 300 from time code 108000 on tape 12 reads
        // "0-300>108000:12 ".
        std::string text;
        for (const EdlEvent& event : edl_reel_table_read(number, std::nullopt)) {
            text += format_text("%d-%d>%d:%d ", event.record_in, event.record_out, event.play_in, event.roll);
        }
        return text;
    }
};

TEST(CaptureLogLines, AreReadAsCaptureWritesThemAndDamagedOnesRefused) {
    // The last number, 7 here, says which streams were captured;
    // AReelEventCoversTheStreamsThatWereCaptured shows its effect.
    const std::optional<CapturedRun> run = cap_parse_code_line("007 012 000000010 000000450 000108000 1 7");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->record_file, 7);
    EXPECT_EQ(run->tape, 12);
    EXPECT_EQ(run->start, 10);
    EXPECT_EQ(run->end, 450);
    EXPECT_EQ(run->code, 108000);
    EXPECT_TRUE(run->drop_frame);

    // Only the first three bars divide the line. The description is all that follows the third, so
    // it may hold a bar itself, and the blanks that pad each field are dropped.
    const std::optional<CapturedTake> take =
        cap_parse_take_line("003 000000120 000000300 |12a    |1    |Wide | shot ");
    ASSERT_TRUE(take);
    EXPECT_EQ(take->scene, "12a");
    EXPECT_EQ(take->take, "1");
    EXPECT_EQ(take->description, "Wide | shot");

    const std::optional<CapturedName> name = cap_parse_name_line("005 Harbour at dawn     ");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->name, "Harbour at dawn");

    // Each line breaks one rule: an end (10) before its start (450), a line cut off inside the
    // time code, a reel number of four digits, and a drop-frame digit other than 0 or 1.
    for (const char* line :
         {"007 012 000000450 000000010 000108000 0 7", "007 012 000000010 000000450 0001",
          "1000 012 000000010 000000450 000108000 0 7", "007 012 000000010 000000450 000108000 2 7"}) {
        EXPECT_FALSE(cap_parse_code_line(line)) << line;
    }
    // Takes follow the same order of start and end, and need all three bars even when the rest of
    // the line is sound.
    EXPECT_FALSE(cap_parse_take_line("003 000000300 000000120 |1 |1 |x"));
    EXPECT_FALSE(cap_parse_take_line("003 000000120 000000300 |1 |1"));
    EXPECT_FALSE(cap_parse_name_line("x05 Harbour"));
}

TEST_F(TakeIn, EachLogBecomesWhatTheOtherProgramsRead) {
    append("captname.out", "002 Harbour             \n");
    // Reel 2 was captured in two runs that meet at frame 300 but come from different time codes,
    // so they must stay separate events. Reel 3 has a single run of picture alone.
    append("capttc.out",
           "002 012 000000000 000000300 000108000 0 7\n002 012 000000300 000000450 000216000 0 7\n"
           "003 004 000000000 000000100 000050000 1 1\n");
    append("captlog.out",
           "002 000000000 000000300 |4      |1    |Boats leave\n"
           "002 000000300 000000450 |4      |2    |Boats return\n");
    EXPECT_TRUE(cap_take_in_logs().empty());

    log_load_reel_labels();
    EXPECT_EQ(log_reel_label(2), "Harbour");
    // Each run of reel 2 shows twice, since a run with sound yields one event for each of the two
    // tracks.
    EXPECT_EQ(reel(2), "0-300>108000:12 0-300>108000:12 300-450>216000:12 300-450>216000:12 ");
    EXPECT_EQ(reel(3), "0-100>50000:4 ");
    // Reel 2's lines carry the drop-frame digit 0 and reel 3's carries 1, which come out as 'S'
    // and 'D'.
    EXPECT_EQ(menu_desttape_flag(2), 'S');
    EXPECT_EQ(menu_desttape_flag(3), 'D');
    const std::vector<SceneRecord> takes = scenes();
    ASSERT_EQ(takes.size(), 2u);
    // In a scene record the roll is the reel's number, 2, while in the reel's EDL above it is the
    // source tape, 12. The play range counts frames within the reel.
    EXPECT_EQ(takes[1].roll, 2);
    EXPECT_EQ(takes[1].scene, 4);
    EXPECT_EQ(takes[1].take, "2");
    EXPECT_EQ(takes[1].description, "Boats return");
    EXPECT_EQ(takes[1].play_in, 300);
    EXPECT_EQ(takes[1].play_out, 450);
    // A .tak file holds a log whose taking in has begun. One left behind would be taken in again
    // at the next run, so both names must be gone.
    for (const char* log :
         {"captname.out", "capttc.out", "captlog.out", "captname.tak", "capttc.tak", "captlog.tak"})
        EXPECT_FALSE(dos_file_exists(log)) << log;
}

// The tape's sound serves both tracks, so that a trace finds the tape whichever of them an edit used.
TEST_F(TakeIn, AReelEventCoversTheStreamsThatWereCaptured) {
    // The last digit differs from reel to reel: 1 is picture alone, 2 is sound alone, and 3 and 7
    // hold both.
    append("capttc.out",
           "002 012 000000000 000000300 000108000 0 1\n003 012 000000000 000000300 000108000 0 7\n"
           "004 012 000000000 000000300 000108000 0 3\n005 012 000000000 000000300 000108000 0 2\n");
    EXPECT_TRUE(cap_take_in_logs().empty());
    const auto tracks = [](int reel) {
        std::string text;
        // The mode's value is itself a letter. With both streams the picture shares its event with
        // track 1 (B1) and track 2 gets its own (A2); picture alone has channel 0.
        for (const EdlEvent& event : edl_reel_table_read(reel, std::nullopt))
            text += format_text("%c%d ", static_cast<char>(event.mode), event.channel);
        return text;
    };
    EXPECT_EQ(tracks(2), "V0 ");
    EXPECT_EQ(tracks(3), "B1 A2 ");
    EXPECT_EQ(tracks(4), "B1 A2 ");
    EXPECT_EQ(tracks(5), "A1 A2 ");
}

TEST_F(TakeIn, MaterialRecordedOverDropsOut) {
    append("capttc.out", "002 012 000000000 000000600 000108000 0 7\n");
    // Reel 3's take covers the very frames that reel 2 is about to lose, which shows that only
    // takes of the same reel are touched.
    append("captlog.out",
           "002 000000000 000000200 |1 |1 |a\n002 000000200 000000400 |1 |2 |b\n"
           "002 000000400 000000600 |1 |3 |c\n003 000000300 000000500 |1 |1 |other reel\n");
    EXPECT_TRUE(cap_take_in_logs().empty());
    // A second capture into the same reel, from frame 300 on.
    append("capttc.out", "002 013 000000300 000000500 000005000 0 7\n");
    append("captlog.out", "002 000000300 000000500 |9 |1 |new\n");
    EXPECT_TRUE(cap_take_in_logs().empty());

    // The first run ended at 600 and the new one ends at 500, yet nothing remains after 500: a new
    // capture replaces all that the reel held from its start frame on.
    EXPECT_EQ(reel(2), "0-300>108000:12 0-300>108000:12 300-500>5000:13 300-500>5000:13 ");
    std::string kept;
    for (const SceneRecord& take : scenes())
        kept += format_text("%s:%d-%d ", take.description.c_str(), take.play_in, take.play_out);
    // Take b, 200 to 400, is shortened to end at 300. Take c starts at 400, past the new capture's
    // start, and goes altogether, although it ran on to 600.
    EXPECT_EQ(kept, "a:0-200 b:200-300 other reel:300-500 new:300-500 ");
}

TEST_F(TakeIn, LogsLeftHalfTakenInCountOnce) {
    const std::string runs = "002 012 000000000 000000300 000108000 0 7\n";
    // Take b is empty, from 100 to 100. It overlaps no frames, so a comparison of overlaps alone
    // would not notice that it is already in the table.
    const std::string takes =
        "002 000000000 000000100 |1 |1 |a\n002 000000100 000000100 |1 |2 |b\n"
        "002 000000100 000000300 |1 |3 |c\n";
    append("capttc.out", runs);
    append("captlog.out", takes);
    EXPECT_TRUE(cap_take_in_logs().empty());
    const std::string reel_before = reel(2);
    const std::vector<SceneRecord> scenes_before = scenes();
    ASSERT_EQ(scenes_before.size(), 3u);

    // As if the run had been cut off after the changes but before the logs were deleted, and capture then
    // logged another take.
    append("capttc.tak", runs);
    append("captlog.tak", takes);
    append("captlog.out", "002 000000300 000000400 |1 |4 |d\n");
    EXPECT_TRUE(cap_take_in_logs().empty());
    EXPECT_EQ(reel(2), reel_before);
    const std::vector<SceneRecord> after = scenes();
    // std::equal reads as many records from the second list as the first one holds, so the size
    // must be asserted before it.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(std::equal(scenes_before.begin(), scenes_before.end(), after.begin()));
    EXPECT_EQ(after.back().description, "d");
}

TEST_F(TakeIn, AnEditedEdlOfTheReelsNumberIsLeftAlone) {
    // This event plays frames 10 to 40 of roll 5, unlike anything that the capture lines below
    // would produce for reel 4.
    const EdlEvent edit{
        .number = 1, .roll = 5, .play_in = 10, .play_out = 40, .record_in = 0, .record_out = 30};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(4), std::span(&edit, 1)));
    append("capttc.out",
           "004 012 000000000 000000300 000108000 0 7\n004 012 000000300 000000400 000108300 0 7\n");
    const std::vector<std::string> problems = cap_take_in_logs();
    // Two runs are refused, but the reel is reported once.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Reel 004"), std::string::npos);
    EXPECT_EQ(reel(4), "0-30>10:5 ");
    // The destination-tape line is held back together with the EDL, so the two never disagree
    // about the reel.
    EXPECT_EQ(menu_desttape_flag(4), ' ');
}

TEST_F(TakeIn, DamagedLinesAreReportedAndTheRestTakenIn) {
    // The second line stops inside a number and has no line end, as when a write is cut short.
    append("captlog.out", "002 000000000 000000100 |1 |1 |a\n002 0000001");
    const std::vector<std::string> problems = cap_take_in_logs();
    ASSERT_EQ(problems.size(), 1u);
    // The message quotes the damaged text, so the user can find the line in question.
    EXPECT_NE(problems[0].find("0000001"), std::string::npos);
    EXPECT_EQ(scenes().size(), 1u);
}

TEST(CatalogRebuild, ReturnsToTheMenuThatItWasStartedFor) {
    EXPECT_EQ(ks5sv_next_program({}).program, "ks1");
    EXPECT_EQ(ks5sv_next_program({"2"}).program, "ks2");
}

}  // namespace
}  // namespace kestrel
