/*
 * Keeps a constant table of controller formats and hands out one entry by its format value. The
 * entries are put together from shared reel, track and time columns, with small helpers that copy
 * a shared set and change one part of it. The texts are views of string literals, so an entry and
 * its views stay valid for the whole run. No list line is written here: the table supplies the
 * texts and flags, and online_options.cpp takes its menu, short and default list names from the
 * same entries.
 */
#include "mainmenu/online/online_formats.h"

namespace kestrel {
namespace {

// An index into OnlineTrackTexts, as is the 7 below it, which is also the channel that
// merge_audio_pairs gives a joined pair.
constexpr std::size_t kFirstChannel = 1;
constexpr std::size_t kBothChannels = 7;

// One text for every channel but the first and both.
constexpr OnlineTrackTexts by_channel(std::string_view any, std::string_view both, std::string_view first) {
    // The fill has to come first, because it also covers the two slots set after it. With "A#
    // ", "AA    " and "A     ", slot 1 ends as "A     ", slot 7 as "AA    ", and slots 0 and 2 to
    // 6 keep "A#    ".
    OnlineTrackTexts texts{};
    texts.fill(any);
    texts[kFirstChannel] = first;
    texts[kBothChannels] = both;
    return texts;
}

// For formats that treat channel 1 like the other single channels: slot 1 is set again to the text
// it already has.
constexpr OnlineTrackTexts by_channel(std::string_view any, std::string_view both) {
    return by_channel(any, both, any);
}

// Six of the eight formats build on these columns. The reel part is 2 + 3 + 2 = 7 characters wide.
// The black and pre-read texts are as wide as the reel digits, and the two "after" texts match
// each other, so the columns behind do not move whichever is used.
constexpr OnlineReelColumns kReels = {.number_digits = 3,
                                      .before_reel = "  ",
                                      .reel_digits = 3,
                                      .black_reel = " BL",
                                      .pre_read_reel = " AX",
                                      .after_reel = "  ",
                                      .after_referenced_reel = "B ",
                                      .black_columns = ""};

// The argument is a copy, so kReels keeps its "B ". Taking over after_reel keeps the width at two
// characters, and the tracks stay in their column.
constexpr OnlineReelColumns without_reference_marks(OnlineReelColumns reels) {
    reels.after_referenced_reel = reels.after_reel;
    return reels;
}

// The black text stands for the blanks before the reel, the reel and the blanks after it, so its
// width must be their sum: "  BLACK" has 7 characters, as 2 + 3 + 2 in kReels.
constexpr OnlineReelColumns with_black_columns(OnlineReelColumns reels, std::string_view black) {
    reels.black_columns = black;
    return reels;
}

// Within one format the video, other, audio and both texts are equally wide, six characters here,
// so the times behind them line up from line to line. A changed text must be padded to the same
// width.
constexpr OnlineTrackColumns kCmx3400Tracks = {.video = "V     ",
                                               .other = "*     ",
                                               .other_shows_mode = false,
                                               .audio = by_channel("#     ", "12    "),
                                               .both = by_channel("V#    ", "V12   ")};
// The older controllers write the mode's letter where the others write '*'.
constexpr OnlineTrackColumns kCmx340Tracks = {.video = "V     ",
                                              .other = "*     ",
                                              .other_shows_mode = true,
                                              .audio = by_channel("A#    ", "AA    ", "A     "),
                                              .both = by_channel("A#/V  ", "AA/V  ", "B     ")};

constexpr OnlineTimeColumns kTimes = {
    .after_source_in = " ", .after_source_out = " ", .after_record_in = " ", .drop_semicolon = false};

// The position is the key: onl_format_columns uses the enum value as index, so the entries must
// stay in the order of OnlineEdlFormat, and the number in menu_item is the index plus one. Short
// names are padded to 12 characters and list names to 10. A list name without "###", such as
// "CMX340.edl", is the same for any EDL number.
constexpr std::array<OnlineFormatColumns, kOnlineFormatCount> kFormats = {{
    {.menu_item = " 1: CMX 3400 - New ",
     .short_name = "CMX 3400 NEW",
     .list_name = "LST###.edl",
     .reel = kReels,
     .track = kCmx3400Tracks,
     .times = kTimes,
     .mode_changes = true,
     .drop_marks = false,
     .blank_lines = false},
    {.menu_item = " 2: CMX 340X ",
     .short_name = "CMX 340X    ",
     .list_name = "CMX340.edl",
     .reel = without_reference_marks(kReels),
     .track = kCmx340Tracks,
     .times = kTimes,
     .mode_changes = true,
     .drop_marks = false,
     .blank_lines = false},
    {.menu_item = " 3: Grass Valley - ISC ",
     .short_name = "Grass Valley",
     .list_name = "LST###.edl",
     .reel = {.number_digits = 4,
              .before_reel = " ",
              .reel_digits = 3,
              .black_reel = "BLK",
              .pre_read_reel = " AX",
              .after_reel = "    ",
              .after_referenced_reel = "B   ",
              .black_columns = ""},
     .track = {.video = "V      ",
               .other = "*      ",
               .other_shows_mode = false,
               .audio = by_channel("A#     ", "A12    "),
               .both = by_channel("A#V    ", "A12V   ")},
     .times =
         {.after_source_in = " ", .after_source_out = "  ", .after_record_in = " ", .drop_semicolon = true},
     .mode_changes = false,
     .drop_marks = false,
     .blank_lines = true},
    {.menu_item = " 4: Convergence ",
     .short_name = "Convergence ",
     .list_name = "###.edl   ",
     .reel = kReels,
     .track = {.video = "V     ",
               .other = "*     ",
               .other_shows_mode = false,
               .audio = by_channel("A#    ", "A12   "),
               .both = by_channel("V#    ", "V12   ")},
     .times = kTimes,
     .mode_changes = false,
     .drop_marks = true,
     .blank_lines = false},
    {.menu_item = " 5: CMX 3600 ",
     .short_name = "CMX 3600    ",
     .list_name = "LST###.edl",
     .reel = with_black_columns(kReels, "  BLACK"),
     .track = {.video = "    V     ",
               .other = "    *     ",
               .other_shows_mode = false,
               .audio = {"        6 ", "     1    ", "      2   ", "       3  ", "        4 ", "        5 ",
                         "        6 ", "     12   "},
               .both = {"    V1    ", "    V1    ", "    V 2   ", "    V1    ", "    V1    ", "    V1    ",
                        "    V1    ", "    V12   "}},
     .times = kTimes,
     .mode_changes = true,
     .drop_marks = false,
     .blank_lines = false},
    {.menu_item = " 6: CMX 3400 - Old ",
     .short_name = "CMX 3400 Old",
     .list_name = "LST###.edl",
     .reel = kReels,
     .track = kCmx340Tracks,
     .times = kTimes,
     .mode_changes = true,
     .drop_marks = false,
     .blank_lines = false},
    {.menu_item = " 7: ASCII ",
     .short_name = "ASCII       ",
     .list_name = "LST###.edl",
     .reel = kReels,
     .track = {.video = "  V      ",
               .other = "  *      ",
               .other_shows_mode = false,
               .audio = by_channel("  A#     ", "  A12    "),
               .both = by_channel("  V#     ", "  V12    ")},
     .times = kTimes,
     .mode_changes = true,
     .drop_marks = false,
     .blank_lines = false},
    {.menu_item = " 8: United Media ",
     .short_name = "United Media",
     .list_name = "LST###.edl",
     .reel = {.number_digits = 4,
              .before_reel = " ",
              .reel_digits = 6,
              .black_reel = "BLACK ",
              .pre_read_reel = "AUX   ",
              .after_reel = " ",
              .after_referenced_reel = " ",
              .black_columns = ""},
     .track = {.video = "V       ",
               .other = "*       ",
               .other_shows_mode = false,
               .audio = {"      6 ", " 1      ", "  2     ", "   3    ", "    4   ", "     5  ", "      6 ",
                         " 12     "},
               .both = {"V1      ", "V1      ", "V 2     ", "V1      ", "V1      ", "V1      ", "V1      ",
                        "V12     "}},
     .times = {.after_source_in = "  ",
               .after_source_out = "  ",
               .after_record_in = "  ",
               .drop_semicolon = false},
     .mode_changes = true,
     .drop_marks = false,
     .blank_lines = false},
}};

}  // namespace

// The reference is to static data, so a caller may keep it. The index is not checked: format must
// be below kOnlineFormatCount, the range that rows_of sets for the saved option.
const OnlineFormatColumns& onl_format_columns(OnlineEdlFormat format) {
    return kFormats[static_cast<std::size_t>(format)];
}

}  // namespace kestrel
