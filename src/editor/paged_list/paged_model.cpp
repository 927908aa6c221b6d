/*
 * Maps points, cells and page numbers of a twelve-cell page to one another, and walks the stills
 * that pass a filter. Results come from the arguments alone, with no state kept between calls.
 * Counting the stills and finding a page's first one both repeat the same next-still step until it
 * gives -1, so the two agree on which stills pass.
 */
#include "editor/paged_list/paged_model.h"

#include <algorithm>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr int kCellWidth = 128;
constexpr int kCellPitch = 128;
constexpr int kFirstCellTop = 100;

struct CellRow {
    int top;
    int bottom;
};
// Both edges belong to the row. A point in a gap, such as y 220 to 228, hits no cell.
constexpr CellRow kCellRows[] = {{93, 219}, {229, 347}, {357, 475}};

struct FixedArea {
    ListArea area;
    UiRect rect;
    bool needs_pages;
};
constexpr FixedArea kAreas[] = {
    {ListArea::PreviousPage, {469, 42, 485, 58}, true}, {ListArea::NextPage, {469, 70, 485, 86}, true},
    {ListArea::NumberField, {221, 10, 290, 25}, false}, {ListArea::TextField, {120, 42, 410, 56}, false},
    {ListArea::PageCaption, {401, 10, 499, 27}, true},  {ListArea::ModeSwitch, {441, 42, 457, 58}, false},
    {ListArea::Background, {441, 70, 457, 86}, false},
};

bool passes_words(std::string_view label, std::string_view words) {
    const std::string upper = to_upper(label);
    return std::ranges::all_of(split_words(words), [&](std::string_view word) {
        return upper.find(to_upper(word)) != std::string::npos;
    });
}

}  // namespace

ListArea ed_list_area_at(UiPoint point, int items_on_page, int pages) {
    for (const FixedArea& fixed : kAreas) {
        if (fixed.rect.contains(point)) return fixed.needs_pages && pages <= 1 ? ListArea::None : fixed.area;
    }
    if (point.x < 0 || point.x >= kCellsAcross * kCellWidth) return ListArea::None;
    for (int row = 0; row < 3; ++row) {
        if (point.y < kCellRows[row].top || point.y > kCellRows[row].bottom) continue;
        // Cells count from 1, across and then down: x 300 in the second row gives 1 * 4 + 2 + 1 =
        // 7. The numbers match ListArea, which is why the cast holds.
        const int cell = row * kCellsAcross + point.x / kCellWidth + 1;
        return cell <= items_on_page ? static_cast<ListArea>(cell) : ListArea::None;
    }
    return ListArea::None;
}

UiPoint ed_list_cell_corner(int cell) {
    return {((cell - 1) % kCellsAcross) * kCellWidth,
            ((cell - 1) / kCellsAcross) * kCellPitch + kFirstCellTop};
}

int ed_list_page_count(int items) {
    return (items + kCellsPerPage - 1) / kCellsPerPage;
}

int ed_list_step_page(int page, int pages, int step) {
    if (pages <= 0) return 0;
    // The remainder of a negative number is negative, hence the second round: page 0 of 5 with
    // step -1 gives (-1 + 5) % 5 = 4.
    return ((page + step) % pages + pages) % pages;
}

int ed_list_next_still(int still, const StillFilter& filter, const StillLabel& label_of) {
    // A number filter passes that one still without asking for its label, then ends the walk.
    if (filter.number >= 0) return still < filter.number ? filter.number : -1;
    for (int next = std::max(0, still + 1); next <= kLastListStill; ++next) {
        const std::optional<std::string> label = label_of(next);
        if (label && passes_words(*label, filter.words)) return next;
    }
    return -1;
}

int ed_list_count_stills(const StillFilter& filter, const StillLabel& label_of) {
    int count = 0;
    for (int still = ed_list_next_still(0, filter, label_of); still >= 0;
         still = ed_list_next_still(still, filter, label_of))
        ++count;
    return count;
}

int ed_list_page_first_still(int page, const StillFilter& filter, const StillLabel& label_of) {
    int still = ed_list_next_still(0, filter, label_of);
    // Pages count from 0: page 2 passes over 24 stills that match. Running out on the way leaves
    // -1.
    for (int skipped = 0; skipped < page * kCellsPerPage && still >= 0; ++skipped)
        still = ed_list_next_still(still, filter, label_of);
    return still;
}

}  // namespace kestrel
