/*
 * Checks the time code, text and byte helpers against worked values. A time code here is a label
 * number, 30 to the second at the NTSC rate and 25 at PAL. NTSC skips some labels, so label and
 * frame count drift apart, and two of the tests pin down that difference. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/text.h"
#include "base/timecode.h"

namespace kestrel {
namespace {

// Labels 1800 and 1801 do not exist at the NTSC rate, so 1799 + 1 gives 1802. The tenth minute
// keeps its labels, so 17999 + 1 gives 18000.
TEST(TimeCode, AddingFramesSkipsDroppedLabels) {
    const struct {
        TimeCode start, frames, expected;
    } cases[] = {{1799, 1, 1802}, {17999, 1, 18000}, {1802, -4, 1796}, {1805, -4, 1802}, {0, 1800, 1802}};
    for (const auto& c : cases) {
        EXPECT_EQ(tc_add_frames(c.start, c.frames, kNtscRate), c.expected) << c.start << " + " << c.frames;
        EXPECT_EQ(tc_add_frames(c.start, c.frames, kPalRate), c.start + c.frames);
    }
    // 50 + 20 alone is 70; the stretch from 1790 passes label 1800, and the two labels dropped
    // there make it 72.
    EXPECT_EQ(tc_add_frames_across(1790, 50, 20, kNtscRate), 72);
}

TEST(TimeCode, DropFrameArithmeticAgreesWithCountingLabels) {
    constexpr int kTwoHours = 2 * 60 * 60 * 30;
    TimeCode label = 0;
    for (int frames = 0; frames < kTwoHours; ++frames, ++label) {
        // Label 0 and multiples of 18000 stay; at other minutes the count jumps by two, so frame
        // 1800 carries label 1802.
        if (label % 1800 == 0 && label % 18000 != 0) label += 2;
        ASSERT_EQ(tc_add_frames(0, frames, kNtscRate), label);
        ASSERT_EQ(tc_frames_to_drop_label(frames), label);
        ASSERT_EQ(tc_drop_label_to_frames(label), frames);
    }
}

TEST(TimeCode, TextForms) {
    // (1 * 3600 + 2 * 60 + 3) * 30 + 4 = 111694.
    EXPECT_EQ(tc_format(111694, kNtscRate), "01:02:03:04");
    struct Form {
        TimeCode code;
        TimeCodeForm form;
        const char* text;
    };
    for (const Form& f : {Form{111694, {.frame_separator = ';'}, "01:02:03;04"},
                          Form{111694, {.hours = TimeCodeHours::Digits, .frames = false}, "1:02:03"},
                          Form{1083604, {.hours = TimeCodeHours::Digits}, "10:02:00:04"},
                          Form{111694, {.hours = TimeCodeHours::WhenNotZero}, "1:02:03:04"},
                          Form{1894, {.hours = TimeCodeHours::WhenNotZero}, "01:03:04"},
                          Form{0, {.hours = TimeCodeHours::WhenNotZero, .frames = false}, "00:00"}}) {
        EXPECT_EQ(tc_format(f.code, kNtscRate, f.form), f.text) << f.text;
    }
    EXPECT_EQ(tc_parse("01:02:03;04", kNtscRate), 111694);
    EXPECT_EQ(tc_format_duration(3079, kPalRate), "2:03:04");
    EXPECT_EQ(tc_format_duration(4, kPalRate), "0:04");
    for (const char* bad : {"", "1:2:3", "1:2:3:", "1:2:3:4:5", "100:00:00:00", "aa:00:00:00"}) {
        EXPECT_FALSE(tc_parse(bad, kNtscRate)) << bad;
    }
}

TEST(Text, NumbersAreWholeOrRefused) {
    EXPECT_EQ(parse_int(" +12 "), 12);
    EXPECT_EQ(parse_int("-7"), -7);
    for (const char* bad : {"", "12x", "+-1", "99999999999"}) EXPECT_FALSE(parse_int(bad)) << bad;
    EXPECT_EQ(leading_int(" 12x"), 12);
    EXPECT_EQ(leading_int("x"), 0);
    // Overflow is clamped here, while parse_int refuses such a number.
    EXPECT_EQ(leading_int("99999999999"), INT32_MAX);
}

TEST(Text, LongFormatsAndMixedLineEnds) {
    EXPECT_EQ(format_text("%300d", 1).size(), 300U);
    EXPECT_EQ(split_lines("a\r\n\nb"), (std::vector<std::string_view>{"a", "", "b"}));
}

TEST(Bytes, RecordsStayInsideTheirBuffer) {
    Bytes bytes{1, 2, 3, 4, 5};
    EXPECT_EQ(read_record<LeU32>(bytes, 1)->get(), 0x05040302U);
    EXPECT_FALSE(read_record<LeU32>(bytes, 2));
    // SIZE_MAX plus the record's four bytes wraps round to 3, so a bounds check that simply adds
    // them would accept this offset.
    EXPECT_FALSE(read_record<LeU32>(bytes, SIZE_MAX));
    EXPECT_FALSE(write_record(bytes, 4, LeU16{7}));
}

}  // namespace
}  // namespace kestrel
