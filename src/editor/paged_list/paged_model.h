// The paged list's model: twelve cells a page of stills or scenes, its areas on the board picture, paging
// and the stills' filters. Nothing here draws.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/geometry.h"

namespace kestrel {

constexpr int kCellsPerPage = 12;
constexpr int kCellsAcross = 4;
constexpr int kLastListStill = 595;

// The areas of the board picture, numbered as the pointer handling passes them on.
enum class ListArea {
    None = 0,
    FirstCell = 1,  // to 12
    PreviousPage = 13,
    NextPage = 14,
    NumberField = 15,
    TextField = 16,
    PageCaption = 17,
    ModeSwitch = 18,
    Background = 19,
    Close = 20,
};

// The area under a point of the 512 x 480 picture; cells beyond `items` on the page and the page controls of
// a list of one page give None.
ListArea ed_list_area_at(UiPoint point, int items_on_page, int pages);
// The top left corner of cell 1 to 12.
UiPoint ed_list_cell_corner(int cell);

int ed_list_page_count(int items);
// Wraps round at both ends.
int ed_list_step_page(int page, int pages, int step);

// Which stills pass: a number filter (-1 for none), or every blank-separated word of the text in the label.
struct StillFilter {
    int number = -1;
    std::string words;
};
using StillLabel = std::function<std::optional<std::string>(int still)>;  // nothing when it is absent

// The next still after `still` that passes, or -1.
int ed_list_next_still(int still, const StillFilter& filter, const StillLabel& label_of);
int ed_list_count_stills(const StillFilter& filter, const StillLabel& label_of);
// The first still of a page.
int ed_list_page_first_still(int page, const StillFilter& filter, const StillLabel& label_of);

}  // namespace kestrel
