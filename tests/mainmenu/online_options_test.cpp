/*
 * Checks that the online options survive a write and a read, that a list name is held to one plain
 * DOS file name, and that the writer puts a finished list into the job and onto the floppy. Tests
 * that touch files construct a TestWorkstation first and then work through the dos_ and job calls;
 * the others pass strings straight to the parser and the name checks.
 */
#include <gtest/gtest.h>

#include "edl/storage/edl_table.h"
#include "job/job_files.h"
#include "mainmenu/online/online_options.h"
#include "mainmenu/online/online_writer.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

TEST(OnlineOptions, SurviveTheirFileAndTakeDefaultsForWhatIsMissingOrOutOfRange) {
    TestWorkstation workstation;
    EXPECT_EQ(onl_read_options(), OnlineEdlOptions{});
    const OnlineEdlOptions chosen{.drop_frame = true,
                                  .overlays = false,
                                  .effects = SpecialEffectOption::PreRead,
                                  .trace = TraceOption::Untraced,
                                  .start_time = 108000,
                                  .format = OnlineEdlFormat::UnitedMedia,
                                  .list_name = "LST012.EDL",
                                  .edl_number = 12,
                                  .floppy = 'A',
                                  .view = true};
    ASSERT_TRUE(onl_write_options(chosen));
    EXPECT_EQ(onl_read_options(), chosen);
    EXPECT_EQ(onl_options_text(OnlineEdlOptions{}), "0\n1\n1\n1\n0\n9\n0\n0\n0\nLST000.EDL\n0\nB\n0\n0\n");

    // Effects 3, trace 5, start time -4 and format 12 are out of range, so each falls back to its
    // own default while the good lines around them stand. The text ends after the name, which
    // leaves the floppy at B.
    const OnlineEdlOptions odd = onl_parse_options("1\n0\n1\n1\n0\n3\n5\n-4\n12\nx\n");
    EXPECT_TRUE(odd.drop_frame);
    EXPECT_FALSE(odd.video);
    EXPECT_EQ(odd.effects, SpecialEffectOption::ReferenceBRolls);
    EXPECT_EQ(odd.trace, TraceOption::MultipleLevels);
    EXPECT_EQ(odd.start_time, 0);
    EXPECT_EQ(odd.format, OnlineEdlFormat::Cmx3400New);
    EXPECT_EQ(odd.list_name, "x");
    EXPECT_EQ(odd.floppy, 'B');

    // A damaged list name reads as what its file will hold once written back.
    using namespace std::string_literals;
    // The s suffix keeps the full length; a plain literal would end at the embedded NUL and the X
    // would never reach the parser.
    const OnlineEdlOptions damaged = onl_parse_options("1\n0\n1\n1\n0\n3\n5\n-4\n12\nLST\r\0X\n"s);
    EXPECT_EQ(damaged.list_name, "LST");
    EXPECT_EQ(onl_parse_options(onl_options_text(damaged)), damaged);
}

TEST(OnlineOptions, AListNameIsOneFileNameOfTheJobDirectory) {
    // Default names fill ten characters, with blanks after a short one, so the check below has to
    // drop trailing blanks before it judges a name.
    EXPECT_EQ(onl_default_list_name(OnlineEdlFormat::Convergence, 7), "007.edl   ");
    EXPECT_EQ(onl_default_list_name(OnlineEdlFormat::Cmx340X, 7), "CMX340.edl");
    EXPECT_EQ(onl_default_list_name(OnlineEdlFormat::Ascii, 7), "LST007.edl");
    EXPECT_EQ(onl_checked_list_name("007.edl   "), "007.EDL");
    EXPECT_EQ(onl_checked_list_name("cut_2"), "CUT_2");
    for (const char* bad : {"", "A B.EDL", "LST.EDL > C:X", "..\\X.EDL", "A:X.EDL", "X.EDL&DEL",
                            "TOOLONGNAME.EDL", "X.EDLX", "X.", "*.EDL", "NUL", "X|Y.EDL", "X.EDL /Y"}) {
        EXPECT_FALSE(onl_checked_list_name(bad)) << bad;
    }
}

TEST(OnlineWriter, AnEdlThatCannotBeReadWritesNothingAndKeepsAnEarlierList) {
    TestWorkstation workstation;
    ASSERT_TRUE(dos_write_text("LST004.EDL", "earlier\r\n"));
    const OnlineEdlOptions options{
        .trace = TraceOption::Untraced, .list_name = "LST004.EDL", .edl_number = 4};
    // No job files were created, so EDL 4 has no table to read. The failure must come before the
    // old list is replaced, or its text would be lost.
    EXPECT_FALSE(onl_write_online_edl(options));
    EXPECT_EQ(dos_read_text("LST004.EDL"), "earlier\r\n");
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(OnlineWriter, WritesTheListIntoTheJobAndCopiesItToTheFloppy) {
    TestWorkstation workstation;
    ASSERT_TRUE(job_create_files());
    // At 30 frames a second the second cut plays 900 to 960, which is 00:00:30:00 to 00:00:32:00,
    // and records 90 to 150, which is 00:00:03:00 to 00:00:05:00.
    const std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 5, 300, 0, 90),
                                          edl_cut_event(kVideoTrack, 6, 900, 90, 60)};
    ASSERT_TRUE(edl_db_write_all(edl_table_name(4), events));
    const OnlineEdlOptions options{
        .trace = TraceOption::Untraced, .list_name = "LST004.EDL", .edl_number = 4, .floppy = 'A'};
    ASSERT_TRUE(onl_write_online_edl(options));
    const auto raw = [](std::string_view path) -> std::optional<std::string> {
        const std::optional<std::vector<uint8_t>> bytes = dos_read_file(path);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    };
    const std::optional<std::string> list = raw("LST004.EDL");
    // Two empty optionals compare equal, so without this check the floppy comparison below would
    // pass with neither file written.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->starts_with("TITLE: KESTREL EDL 004\r\n"));
    EXPECT_NE(list->find("002  006  V     C        00:00:30:00 00:00:32:00 00:00:03:00 00:00:05:00\r\n"),
              std::string::npos);
    EXPECT_EQ(raw("A:LST004.EDL"), list);
}

}  // namespace
}  // namespace kestrel
