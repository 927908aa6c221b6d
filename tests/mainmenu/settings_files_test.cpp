// The main menu's settings files byte for byte: what a read of a stored text makes of it, written back.
#include <gtest/gtest.h>

#include "mainmenu/complete/assembly_results.h"
#include "mainmenu/complete/assembly_settings.h"
#include "mainmenu/online/online_options.h"
#include "platform/dos/file.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

using namespace std::string_literals;

// One round trip: the stored text is parsed and turned back into text, which must equal the
// written one. This shows both the repairs made on reading and the exact form of the output.
struct StoredText {
    std::string stored;
    std::string written;  // after a read
};

TEST(SettingsFiles, OnlineCfgReadsAndWritesItsLines) {
    const OnlineEdlOptions chosen{.drop_frame = true,
                                  .video = false,
                                  .audio = false,
                                  .overlays = false,
                                  .leave_out_black_audio = true,
                                  .effects = SpecialEffectOption::BRollEdl,
                                  .trace = TraceOption::SingleLevel,
                                  .start_time = 216000,
                                  .format = OnlineEdlFormat::Ascii,
                                  .list_name = "CUT 2.EDL",
                                  .edl_number = 999,
                                  .floppy = 'A',
                                  .color_frame = true,
                                  .view = true};
    // One value stands on each line, switches as 0 or 1 and the choices as their numbers: effects
    // 8, trace 1, format 6.
    const std::string text = "1\n0\n0\n0\n1\n8\n1\n216000\n6\nCUT 2.EDL\n999\nA\n1\n1\n";
    EXPECT_EQ(onl_options_text(chosen), text);
    EXPECT_EQ(onl_parse_options(text), chosen);
    // In the second text any number but 0 switches an option on, x and an empty line leave the
    // default, format 8 and EDL 1000 are refused, and the extra line is ignored. The name keeps
    // its leading blanks but loses the trailing ones. In the last text 12x counts as no number, so
    // the start time is 0, and an empty name line gives an empty name, whereas a missing one gives
    // LST000.EDL.
    const std::vector<StoredText> cases = {
        {"", "0\n1\n1\n1\n0\n9\n0\n0\n0\nLST000.EDL\n0\nB\n0\n0\n"},
        {" 1 \n2\nx\n\n-1\n7\n2\n-5\n8\n  NAME.EDL  \n1000\nb\n5\n0\nextra\n",
         "1\n1\n1\n1\n1\n7\n2\n0\n0\n  NAME.EDL\n0\nB\n1\n0\n"},
        {"0\r\n0\r\n0\r\n0\r\n0\r\n9\r\n1\r\n30\r\n7\r\nA\0B\r\n12\r\na\r\n0\r\n1\r\n"s,
         "0\n0\n0\n0\n0\n9\n1\n30\n7\nA\n12\nA\n0\n1\n"},
        {"1\n1\n1\n1\n1\n0\n3\n12x\n-1\n\n-3\n\n", "1\n1\n1\n1\n1\n9\n0\n0\n0\n\n0\nB\n0\n0\n"},
    };
    for (const StoredText& c : cases) {
        EXPECT_EQ(onl_options_text(onl_parse_options(c.stored)), c.written) << c.stored;
    }
}

TEST(SettingsFiles, Ks1asmCfgReadsAndWritesItsWords) {
    AssemblySettings chosen{.mixing = false,
                            .stereo_for_editing = false,
                            .export_audio = false,
                            .export_mono = true,
                            .sample_rate_index = 5,
                            .reserved = 3,
                            .export_video = 1,
                            .recompress_every_frame = true,
                            .fps = 15,
                            .x = 320,
                            .y = 200,
                            .export_type = 6};
    // The values all differ, so two fields written in the wrong order would show. The spare words
    // stand at four separate places in the second row: -5 and -2 lead it, 10 follows y, and 40
    // comes before cd_rom.
    chosen.movie = {.fps = 1,
                    .x = 4,
                    .y = 7,
                    .audio_drive = 13,
                    .audio = 16,
                    .mono = 19,
                    .stereo = 22,
                    .bits_8 = 25,
                    .bits_16 = 28,
                    .rate_44100 = 31,
                    .rate_11025 = 34,
                    .rate_22050 = 37,
                    .cd_rom = 43,
                    .hard_drive = 46,
                    .spare = {-5, -2, 10, 40}};
    const std::string text =
        "0 0 0 1 5 3 1 1 15 320 200 6\n-5 -2 1 4 7 10 13 16 19 22 25 28 31 34 37 40 43 46 ";
    EXPECT_EQ(asm_settings_text(chosen), text);
    EXPECT_EQ(asm_parse_settings(text), chosen);

    // Words are read in order until one is not a number, and the remaining ones take their
    // defaults: after x in the third text the last two 9s are not used. 70000 does not fit 16 bits
    // and comes out as 70000 - 65536 = 4464. Blanks and line ends only separate words, so in the
    // last text the long blank line is skipped and the two 7s beyond the eighteenth word are
    // ignored.
    const std::vector<StoredText> cases = {
        {"", "1 1 1 0 2 4 2 0 30 256 240 0\n-1 -1 30 160 120 -1 0 1 1 0 1 0 0 0 1 -1 1 0 "},
        {"5 0 -1 0 6 4 2 0 30 256 240 7\n1 2 70000",
         "1 0 1 0 2 4 2 0 30 256 240 0\n1 2 4464 160 120 -1 0 1 1 0 1 0 0 0 1 -1 1 0 "},
        {"0 0 0 0 -1 1 1 1 1 1 1 -1\n9 9 x 9 9",
         "0 0 0 0 2 1 1 1 1 1 1 0\n9 9 30 160 120 -1 0 1 1 0 1 0 0 0 1 -1 1 0 "},
        {"0 1 y 1", "0 1 1 0 2 4 2 0 30 256 240 0\n-1 -1 30 160 120 -1 0 1 1 0 1 0 0 0 1 -1 1 0 "},
        {"1 1 1 1 3 4 2 0 30 256 240 5\n" + std::string(18 * 2, ' ') +
             "\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 7 7",
         "1 1 1 1 3 4 2 0 30 256 240 5\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "},
    };
    for (const StoredText& c : cases) {
        EXPECT_EQ(asm_settings_text(asm_parse_settings(c.stored)), c.written) << c.stored;
    }
}

TEST(SettingsFiles, UqvCfgKeepsWhatTheMenuDoesNotUse) {
    TestWorkstation workstation;
    const CompleteOptions chosen{
        .first = -4, .second = 'q', .third = 9, .all_steps = true, .fifth = 12, .sixth = 'E'};
    ASSERT_TRUE(menu_complete_options_save(chosen));
    EXPECT_EQ(dos_read_text("uqv.cfg"), "-4\nq\n9\n1\n12\nE\n");
    // The third value is written as it stands but reads back as 0, whatever the file holds.
    const CompleteOptions read = menu_complete_options_load();
    EXPECT_EQ(read,
              (CompleteOptions{
                  .first = -4, .second = 'q', .third = 0, .all_steps = true, .fifth = 12, .sixth = 'E'}));
    const CompleteOptions start{
        .first = 5, .second = 'Z', .third = 3, .all_steps = true, .fifth = 6, .sixth = 'Y'};
    // Here 7x reads as 7, unlike in the online options. A letter is the first character of its
    // line, even a blank, so "  k" gives a blank. An empty second line keeps the Z passed in, but
    // an empty sixth gives D and not the Y passed in.
    const std::vector<StoredText> cases = {
        {"", "0\nZ\n0\n0\n0\nD\n"},
        {"7x\n\n5\n2\n\n\n", "7\nZ\n0\n1\n0\nD\n"},
        {"1\n  \n1\nx\n-3\n  k\n", "1\n \n0\n0\n-3\n \n"},
    };
    for (const StoredText& c : cases) {
        ASSERT_TRUE(dos_write_text("uqv.cfg", c.stored));
        ASSERT_TRUE(menu_complete_options_save(menu_complete_options_load(start)));
        EXPECT_EQ(dos_read_text("uqv.cfg"), c.written) << c.stored;
    }
    ASSERT_TRUE(dos_remove("uqv.cfg"));
    // Without a file the options passed in come back untouched, while the empty file above had
    // reset most of them.
    EXPECT_EQ(menu_complete_options_load(start), start);
}

}  // namespace
}  // namespace kestrel
