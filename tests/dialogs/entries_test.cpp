// The digits of time-code entry, and the file numbers that the entries take.
#include <gtest/gtest.h>

#include "dialogs/entries.h"
#include "dialogs/time_digits.h"

namespace kestrel {
namespace {

// A key event carries its character in the event's third field, with no keystroke code needed.
InputEvent typed(char character) {
    return {EVENT_SOURCE_KEYBOARD, EVENT_KEY_CHAR, character, 0};
}

// Feeds the keys one at a time as the dialog would, with '<' standing for Backspace. What take()
// returns is dropped here, so a refused key shows only in the resulting text or value.
TimeDigits after(std::string_view keys, int count = TimeDigits::kFullTimeCode) {
    TimeDigits digits(count, kNtscRate);
    for (const char key : keys) digits.take(key == '<' ? InputEvent::of(Key::Backspace) : typed(key));
    return digits;
}

TEST(TimeDigits, EnterAtTheRightAndShiftBack) {
    EXPECT_EQ(after("1000000").text(), "01:00:00:00");
    // One hour at 30 frames a second: 3600 * 30 = 108000.
    EXPECT_EQ(after("1000000").value(), 108000);
    EXPECT_EQ(after("12<").text(), "00:00:00:01");
    EXPECT_EQ(after("").value(), 0);
    EXPECT_EQ(after("123456789").text(), "23:45:67:89") << "the first digit falls out";
    // Four places hold seconds and frames only, so 7500 reads as 75:00, which is 2250 frames.
    EXPECT_EQ(after("7500", 4).value(), 75 * 30) << "seconds beyond their range carry";
    EXPECT_FALSE(TimeDigits(8, kNtscRate).take(typed('x')));
    EXPECT_FALSE(TimeDigits(8, kNtscRate).take(InputEvent::of(Key::Enter)));
}

TEST(TimeDigits, StartFromAValue) {
    // 1878 frames at 25 a second are 75 seconds and 3 frames; the fifth place holds the single
    // minute digit.
    EXPECT_EQ(TimeDigits(5, kPalRate, 25 * 75 + 3).text(), "1:15:03");
    // 1830 frames are 1:01:00, and four places keep only the 01:00.
    EXPECT_EQ(TimeDigits(4, kNtscRate, 30 * 61).text(), "01:00") << "the leading digits are lost";
}

TEST(FileNumbers, AreZeroTo999) {
    EXPECT_EQ(parse_file_number("000"), 0);
    EXPECT_EQ(parse_file_number("012"), 12);
    EXPECT_EQ(parse_file_number("999"), 999);
    // A fourth digit refuses the whole text; it is not cut to 100.
    for (const char* text : {"", "-1", "1000", "12a", " "}) EXPECT_FALSE(parse_file_number(text)) << text;
}

}  // namespace
}  // namespace kestrel
