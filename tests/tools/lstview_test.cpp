/*
 * Holds the list viewer's two steps from key press to new position to their rules. lst_key turns a
 * character and a scan code into a ViewKey, and lst_scroll turns that key, the current top line,
 * the list's length and the page's height into the next top line.
 */
#include <gtest/gtest.h>

#include "tools/lstview/list_view.h"

namespace kestrel {
namespace {

TEST(ListView, ScrollsALineOrAPageAndStaysInsideTheList) {
    struct Case {
        int top;
        ViewKey key;
        int expected;
    };
    // With 50 lines and 22 rows the last top line is 28. A page down from 10 would reach 32 and
    // stops there, and a page up from 3 stops at 0.
    const int count = 50;
    const int rows = 22;
    for (const Case& c : std::vector<Case>{{0, ViewKey::Up, 0},
                                           {0, ViewKey::Down, 1},
                                           {27, ViewKey::Down, 28},
                                           {28, ViewKey::Down, 28},
                                           {10, ViewKey::PageDown, 28},
                                           {25, ViewKey::PageUp, 3},
                                           {3, ViewKey::PageUp, 0},
                                           {5, ViewKey::End, 28},
                                           {20, ViewKey::Home, 0},
                                           {7, ViewKey::Other, 7}}) {
        EXPECT_EQ(lst_scroll(c.top, c.key, count, rows), c.expected)
            << c.top << " " << static_cast<int>(c.key);
    }
    // A list shorter than a page never scrolls.
    EXPECT_EQ(lst_scroll(0, ViewKey::PageDown, 5, rows), 0);
    // For an empty list the last top line works out as 0 - 22, which must not come back as a
    // negative position.
    EXPECT_EQ(lst_scroll(0, ViewKey::End, 0, rows), 0);
}

TEST(ListView, KnowsTheKeysThatMoveAndLeave) {
    EXPECT_EQ(lst_key(27, 0), ViewKey::Leave);
    EXPECT_EQ(lst_key('\r', 0), ViewKey::Leave);
    // A character of 0 marks a key without one, and the scan code then tells which it is.
    EXPECT_EQ(lst_key(0, 0x51), ViewKey::PageDown);
    EXPECT_EQ(lst_key(0, 0x48), ViewKey::Up);
    EXPECT_EQ(lst_key('x', 0), ViewKey::Other);
}

}  // namespace
}  // namespace kestrel
