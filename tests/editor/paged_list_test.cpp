// The paged list's areas, paging and still filters.
#include "editor/paged_list/paged_model.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrel {
namespace {

// Cells are numbered from 1, four to a row and 128 pixels wide. Point 400,230 lies in the fourth
// column of the second row, so 4 + 4 gives cell 8. A point on a cell past the item count names
// nothing.
TEST(PagedList, AreasOfTheBoardPicture) {
    const struct {
        UiPoint point;
        int items;
        int pages;
        ListArea area;
    } cases[] = {
        {{10, 100}, 12, 2, ListArea::FirstCell},
        {{400, 230}, 12, 2, static_cast<ListArea>(8)},
        {{511, 475}, 12, 2, static_cast<ListArea>(12)},
        {{130, 360}, 10, 2, static_cast<ListArea>(10)},
        {{300, 360}, 9, 2, ListArea::None},  // beyond the last item
        {{10, 224}, 12, 2, ListArea::None},  // between rows
        {{470, 50}, 12, 2, ListArea::PreviousPage},
        {{470, 50}, 12, 1, ListArea::None},  // one page has no paging
        {{470, 75}, 12, 2, ListArea::NextPage},
        {{250, 15}, 12, 1, ListArea::NumberField},
        {{200, 50}, 12, 1, ListArea::TextField},
        {{450, 20}, 12, 2, ListArea::PageCaption},
        {{445, 50}, 12, 1, ListArea::ModeSwitch},
        {{445, 80}, 12, 1, ListArea::Background},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ed_list_area_at(c.point, c.items, c.pages), c.area) << c.point.x << "," << c.point.y;
    // Cell 6 is the second of the second row, so its corner is one cell width in, at 128. The row
    // starts at 228, which is why y 224 above fell between rows.
    EXPECT_EQ(ed_list_cell_corner(6), (UiPoint{128, 228}));
}

// A page holds twelve items, so a thirteenth opens a second page. Stepping on from the last page
// returns to 0 and stepping back from 0 goes to the last. With no pages the answer stays 0.
TEST(PagedList, PagesWrapRound) {
    EXPECT_EQ(ed_list_page_count(13), 2);
    EXPECT_EQ(ed_list_page_count(12), 1);
    EXPECT_EQ(ed_list_page_count(0), 0);
    EXPECT_EQ(ed_list_step_page(1, 2, 1), 0);
    EXPECT_EQ(ed_list_step_page(0, 2, -1), 1);
    EXPECT_EQ(ed_list_step_page(0, 0, 1), 0);
}

// Words are looked for anywhere in the label, ignoring case, and all must be found: "SUN set"
// passes "Sunset over sea" because both pieces occur in it.
TEST(PagedList, StillsPassByNumberOrByEveryWord) {
    const std::map<int, std::string> stills{{3, "Sunset over sea"}, {8, "Sea wall"}, {20, "Title"}};
    // An empty result marks a number with no still. The gaps between 3, 8 and 20 make the search
    // step over such numbers.
    const StillLabel label_of = [&](int still) -> std::optional<std::string> {
        const auto found = stills.find(still);
        return found == stills.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(ed_list_count_stills({}, label_of), 3);
    EXPECT_EQ(ed_list_count_stills({.words = "SUN set"}, label_of), 1);
    EXPECT_EQ(ed_list_count_stills({.words = "sea WALL"}, label_of), 1);
    // The search starts after the given still, so passing the last result back in walks the list
    // until -1 ends it.
    EXPECT_EQ(ed_list_next_still(3, {.words = "sea"}, label_of), 8);
    EXPECT_EQ(ed_list_next_still(8, {.words = "sea"}, label_of), -1);
    EXPECT_EQ(ed_list_next_still(0, {.number = 20}, label_of), 20);
    EXPECT_EQ(ed_list_next_still(20, {.number = 20}, label_of), -1);
    EXPECT_EQ(ed_list_page_first_still(0, {}, label_of), 3);
    // Three stills fit on the first page, so page 1 has no first still.
    EXPECT_EQ(ed_list_page_first_still(1, {}, label_of), -1);
}

}  // namespace
}  // namespace kestrel
