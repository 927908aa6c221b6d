// The piece lines that the sound and picture scripts share.
#include <gtest/gtest.h>

#include "tools/common/script_piece.h"

namespace kestrel {
namespace {

// Checks the parser of a single piece line, which takes "record: NAME, length @ source" with
// optional marks after it and gives back either all the fields or nothing. The file number is the
// three digits that end the name.
TEST(ScriptPiece, ReadsEachFieldAndTheMarksAfterTheSourceFrame) {
    const std::optional<ScriptPiece> piece = tool_parse_piece(" 165: REEL006, 120 @ 2015 Z ");
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->record, 165);
    EXPECT_EQ(piece->name, "REEL006");
    EXPECT_EQ(piece->file, 6);
    EXPECT_EQ(piece->length, 120);
    EXPECT_EQ(piece->source, 2015);
    EXPECT_EQ(piece->marks, std::vector<std::string_view>{"Z"});
    EXPECT_TRUE(tool_parse_piece("120: AUDR008, 200 @ 50")->marks.empty());
    // Spaces between the fields are optional, and zero is accepted as record, length and source.
    EXPECT_EQ(tool_parse_piece("0:AUDM999,0@0")->file, 999);
}

TEST(ScriptPiece, RefusesLinesOfAnotherShape) {
    // Every line spoils one part of a good one: a separator, the three-digit number, a sign or a
    // missing value.
    for (const std::string_view line :
         {"120 AUDR008, 200 @ 50", "120: AUDR008 200 @ 50", "120: AUDR008, 200 50", "120: AUDR08, 200 @ 50",
          "120: AUDRxyz, 200 @ 50", "x: AUDR008, 200 @ 50", "120: AUDR008, -1 @ 50",
          "120: AUDR008, 200 @ -50", "120: AUDR008, 200 @", "120: AUDR008, 200 @ Z"}) {
        EXPECT_FALSE(tool_parse_piece(line)) << line;
    }
}

}  // namespace
}  // namespace kestrel
