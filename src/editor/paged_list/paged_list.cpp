/*
 * Shows scenes or stills as pages of small pictures on the video monitor and handles the pointer
 * and keys over them. Changing a filter goes through rebuild(), which writes the scenes to the
 * source store or counts the matching stills and returns to the first page; ed_list_draw_page()
 * then draws from that result. Pressing a cell makes it the current source, and either ends the
 * choice or plays it for jogging inside the cell. The page, the filters and the highlight stay in
 * one PagedList between calls, so the list opens again as it was left.
 */
#include "editor/paged_list/paged_list.h"

#include <vector>

#include "base/text.h"
#include "editor/commands/commands.h"
#include "editor/overlay/stills.h"
#include "editor/paged_list/paged_model.h"
#include "editor/playback/playback.h"
#include "editor/pointer/video_pointer.h"
#include "editor/source/source_list.h"
#include "editor/source/source_store.h"
#include "editor/state.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/play_request.h"
#include "media/still_file.h"
#include "platform/machine/state.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

constexpr int kCellWidth = 128;
constexpr int kCellHeight = 120;
constexpr int kTextFont = 1;
constexpr uint8_t kTextLuma = 235;
constexpr uint8_t kFieldTextLuma = 16;  // dark on the grey of the fields
constexpr int kWordsLength = 25;
constexpr Rgb kCaptionBack{60, 75, 100};
constexpr Rgb kFieldBack{187, 187, 187};
constexpr UiRect kPageCaption{400, 11, 508, 27};
// The caption field under the others, as wide as the longest caption that it takes.
constexpr UiRect kHoverCaption = UiRect::sized({79, 71}, 332, 17);
constexpr UiRect kNumberField{221, 10, 290, 25};
constexpr UiRect kTextField{120, 42, 410, 56};
constexpr UiRect kPageBox{350, 120, 449, 185};
constexpr UiRect kPageField{384, 157, 420, 173};
// A still has no length of its own; this is the range its jog runs over.
constexpr TimeCode kStillLength = 18000;

// Holds the queries and the view, not the items: scenes lie in the source store, and the stills of
// a page are searched for anew each time.
struct PagedList {
    std::string caption;  // shown for the cell under the pointer
    bool stills = false;
    bool white_background = false;
    int page = 0;
    // Scenes.
    SourceQuery query;
    // Stills.
    StillFilter still_filter;
    // Set by rebuild() alone, so whoever changes still_filter has to call that, or pages() goes on
    // using the old count.
    int still_count = 0;
    // The cell whose frame is inverted, 0 for none, and in which display buffer.
    int highlighted = 0;
    // Remembered because the frame may be inverted back only in the buffer where it was drawn.
    int highlight_buffer = 0;
};

PagedList& list() {
    return machine_local<PagedList>();
}

// Handed to the list functions as their way of looking up a still; no value means that there is no
// such still.
std::optional<std::string> still_label(int still) {
    if (!still_present(still)) return std::nullopt;
    return ed_still_label(still);
}

int item_count() {
    return list().stills ? list().still_count : ed_source_store_count();
}

int pages() {
    return ed_list_page_count(item_count());
}

// The stills of the page in order.
std::vector<int> page_stills() {
    // Still numbers may have gaps, so a page cannot be found by multiplying. The search starts at
    // the page's first match and goes on until the page is full or a negative number says that
    // there are no more.
    std::vector<int> stills;
    int still = ed_list_page_first_still(list().page, list().still_filter, still_label);
    while (still >= 0 && std::ssize(stills) < kCellsPerPage) {
        stills.push_back(still);
        still = ed_list_next_still(still, list().still_filter, still_label);
    }
    return stills;
}

int items_on_page() {
    // The last page gives what is left over. An empty list gives 0, and so does a page beyond the
    // end.
    return std::clamp(item_count() - list().page * kCellsPerPage, 0, kCellsPerPage);
}

// A caption on the header's background; without text the place is cleared, so that none stays stale.
void write(const UiRect& box, std::string_view text, Rgb back) {
    const int buffer = dvi_current_buffer();
    dvi_fill_rect_rgb(buffer, box.left, box.top, box.width(), box.height(), back);
    if (!text.empty()) dvi_draw_text(buffer, box.left + 2, box.top + 2, kTextFont, text, kTextLuma);
}

// A field of the header, on the board's picture.
void draw_field(const UiRect& field, std::string_view text) {
    const int buffer = dvi_current_buffer();
    dvi_fill_rect_rgb(buffer, field.left, field.top, field.width(), field.height(), kFieldBack);
    if (!text.empty()) dvi_draw_text(buffer, field.left + 2, field.top + 2, kTextFont, text, kFieldTextLuma);
}

void draw_header() {
    PagedList& paged = list();
    // The number field stays empty unless a number takes part in the filter: for stills a negative
    // one means none, and for scenes the filter kind decides, not the stored scene value.
    const std::string number =
        paged.stills
            ? (paged.still_filter.number >= 0 ? format_text("%03d", paged.still_filter.number) : "")
            : (paged.query.filter == SourceFilter::Scene || paged.query.filter == SourceFilter::SceneAndWords
                   ? std::to_string(paged.query.scene)
                   : "");
    draw_field(kNumberField, number);
    draw_field(kTextField, paged.stills ? paged.still_filter.words : paged.query.words);
    draw_field(kHoverCaption, "");
}

// The meaning of `item` depends on the mode: a still's number for stills, an index into the source
// store for scenes.
void show_cell(int cell, int item) {
    PagedList& paged = list();
    const UiPoint corner = ed_list_cell_corner(cell);
    if (paged.stills) {
        ed_still_show(dvi_current_buffer(), corner.x, corner.y, item,
                      paged.white_background ? StillBackground::White : StillBackground::Black);
        return;
    }
    const SourceEntry entry = ed_source_store_at(item);
    // Without a reel there is nothing to play, and the cell keeps the black that the page gave it.
    if (entry.reel <= 0) return;
    // The out point is not part of the scene, so 100 to 150 plays up to 149. The maximum keeps a
    // scene of no length at one frame: 100 to 100 gives 100, not 99.
    ed_play_source({.file = entry.reel,
                    .position = entry.position,
                    .layout = DisplayType::PagedList,
                    .cell = corner,
                    .limits = FrameRange{entry.in, std::max(entry.in, entry.out - 1)}});
}

void choose_scene(const SourceEntry& entry) {
    EditorState& state = ed_state();
    state.current_source = entry.reel;
    state.source_position = entry.position;
    state.source_is_still = false;
}

void choose_still(int still) {
    EditorState& state = ed_state();
    // Still 0 is black, and as a source black goes by its own roll number.
    state.current_source = still == 0 ? kBlackRoll : still;
    state.source_position = 0;
    state.source_is_still = true;
}

void rebuild(bool extend = false) {
    PagedList& paged = list();
    if (paged.stills) {
        paged.still_count = ed_list_count_stills(paged.still_filter, still_label);
    } else if (extend) {
        // Extending reads the stored list and adds the new matches to it; a plain rebuild replaces
        // the list. Stills have no stored list, so for them only the count is renewed.
        std::vector<SourceEntry> sources = ed_source_store_read();
        ed_source_list_extend(sources, ed_read_scene_log(), paged.query);
        ed_source_store_write(sources);
    } else {
        ed_source_store_write(ed_source_list_build(ed_read_scene_log(), paged.query));
    }
    // The old page may not exist in the new result.
    paged.page = 0;
}

// A preview's jog took the pointer to its gauge: it comes back to the middle of the cell.
void back_to_cell(int cell) {
    const UiPoint corner = ed_list_cell_corner(cell);
    ed_list_pointer_to({corner.x + kCellWidth / 2, corner.y + kCellHeight / 2});
}

bool ends_entry(const InputEvent& event) {
    return event.is(Key::Enter) || event.is(Key::Esc) || event.is(Key::Tab) || event.is_press();
}

}  // namespace

// Typed where it shows, on the video monitor: printable keys are added up to `length`, Backspace takes the
// last one away, and Enter, Esc, Tab or a press ends it with what it then holds.
std::string ed_list_text_entry(std::string text, int length, const UiRect& field) {
    if (std::ssize(text) > length) text.resize(length);
    draw_field(field, text + "|");
    for (InputEvent event = ui_event_wait(); !ends_entry(event); event = ui_event_wait()) {
        if (event.is(Key::Backspace) && !text.empty()) {
            text.pop_back();
        } else if (event.is_char() && !event.with_alt() && event.code >= ' ' && event.code < 127 &&
                   std::ssize(text) < length) {
            text.push_back(static_cast<char>(event.code));
        } else {
            // A key that changes nothing needs no redraw of the field.
            continue;
        }
        draw_field(field, text + "|");
    }
    // Drawn once more without the "|" that marks the typing position.
    draw_field(field, text);
    return text;
}

namespace {

// The box of "Go To Page", over the first row of cells; the page drawn afterwards covers it.
std::string ask_page() {
    const int buffer = dvi_current_buffer();
    dvi_fill_rect_rgb(buffer, kPageBox.left, kPageBox.top, kPageBox.width(), kPageBox.height(), kCaptionBack);
    dvi_draw_text(buffer, 364, 132, kTextFont, "Go To Page", kTextLuma);
    // A black border of three around the field, which starts at 384, 157.
    dvi_fill_rect_rgb(buffer, 381, 154, 43, 23, {0, 0, 0});
    return ed_list_text_entry("", 3, kPageField);
}

void enter_number() {
    PagedList& paged = list();
    const std::string shown =
        paged.stills
            ? (paged.still_filter.number >= 0 ? format_text("%03d", paged.still_filter.number)
                                              : std::string())
            : (paged.query.filter == SourceFilter::Scene || paged.query.filter == SourceFilter::SceneAndWords
                   ? std::to_string(paged.query.scene)
                   : std::string());
    std::string text = ed_list_text_entry(shown, paged.stills ? 3 : 5, kNumberField);
    // Taken from the text as typed, before it is trimmed and reduced to a number. Stills are never
    // extended.
    const bool extend = !paged.stills && ed_source_filter_extends(text);
    const std::optional<int32_t> number = parse_int(trim(text));
    if (paged.stills) {
        // For stills a number and words exclude each other, so the whole filter is cleared first.
        // Empty input, or a number outside 1 to kLastListStill, therefore lists all stills again.
        paged.still_filter = {};
        if (number && *number >= 1 && *number <= kLastListStill) paged.still_filter.number = *number;
    } else {
        const bool words = !trim(paged.query.words).empty();
        paged.query.scene = number.value_or(0);
        // For scenes the two fields combine. With "door" in the text field, typing 12 gives
        // SceneAndWords; clearing the number goes back to Words, and clearing both gives All.
        paged.query.filter = number ? (words ? SourceFilter::SceneAndWords : SourceFilter::Scene)
                                    : (words ? SourceFilter::Words : SourceFilter::All);
    }
    rebuild(extend);
}

void enter_words() {
    PagedList& paged = list();
    std::string text = ed_list_text_entry(paged.stills ? paged.still_filter.words : paged.query.words,
                                          kWordsLength, kTextField);
    if (paged.stills) {
        // Naming only the words puts the number back to its default.
        paged.still_filter = {.words = text};
        rebuild();
        return;
    }
    const bool extend = ed_source_filter_extends(text);
    const bool scene =
        paged.query.filter == SourceFilter::Scene || paged.query.filter == SourceFilter::SceneAndWords;
    // Words of nothing but spaces count as none, although the field keeps them as typed.
    const bool words = !trim(text).empty();
    paged.query.words = text;
    paged.query.filter = scene ? (words ? SourceFilter::SceneAndWords : SourceFilter::Scene)
                               : (words ? SourceFilter::Words : SourceFilter::All);
    rebuild(extend);
}

}  // namespace

bool ed_list_shows_stills() {
    return list().stills;
}

void ed_list_open() {
    PagedList& paged = list();
    ed_set_display_type(DisplayType::PagedList);
    // The layout follows the mode, which is why the mode switch comes back through this function
    // instead of only drawing the page.
    dvi_set_display_mode(paged.stills ? BoardLayout::StillList : BoardLayout::SceneList);
    // An empty list starts again from everything there is.
    if (!paged.stills && ed_source_store_count() == 0) {
        paged.query = {};
        rebuild();
    }
    if (paged.stills && paged.still_count == 0) {
        paged.still_filter = {};
        rebuild();
    }
    ed_list_draw_page();
}

void ed_list_draw_page() {
    PagedList& paged = list();
    // The header blanks the caption field, so the remembered caption has to go too. Otherwise
    // ed_list_hover_caption() would find the same text for the cell under the pointer and leave
    // the field empty.
    paged.caption.clear();
    draw_header();
    write(kPageCaption, pages() > 1 ? format_text("Page %d of %d", paged.page + 1, pages()) : "",
          kCaptionBack);
    // Searched for once for the whole page rather than again for each cell.
    const std::vector<int> stills = paged.stills ? page_stills() : std::vector<int>{};
    for (int cell = 1; cell <= kCellsPerPage; ++cell) {
        const UiPoint corner = ed_list_cell_corner(cell);
        // Cells beyond the last item are blacked out as well, so that a short page keeps nothing
        // of the page before.
        dvi_fill_rect_rgb(dvi_current_buffer(), corner.x, corner.y, kCellWidth, kCellHeight, {0, 0, 0});
        const int index = (cell - 1);
        if (paged.stills) {
            if (index < std::ssize(stills)) show_cell(cell, stills[index]);
        } else if (index < items_on_page()) {
            show_cell(cell, paged.page * kCellsPerPage + index);
        }
    }
}

// Returns true only when `choose` is set and a cell with an item was pressed. Otherwise a cell is
// played for jogging, and the header's areas act and mostly end in a redraw of the page.
bool ed_list_press(UiPoint at, bool choose) {
    PagedList& paged = list();
    const EditorState& state = ed_state();
    const ListArea area = ed_list_area_at(at, items_on_page(), pages());
    const bool busy = edl_record_is_open(state) || ed_lift_in_progress(state);
    // The areas from 1 to kCellsPerPage are the cells themselves, so the area's value serves as
    // the cell number.
    const int cell = static_cast<int>(area);
    if (cell >= 1 && cell <= kCellsPerPage) {
        if (busy) return false;
        if (paged.stills) {
            const std::vector<int> stills = page_stills();
            // The count behind the page numbers may be older than this search, so the cell is
            // checked against what was found now.
            if (cell > std::ssize(stills)) return false;
            choose_still(stills[cell - 1]);
            if (choose) return true;
            const UiPoint corner = ed_list_cell_corner(cell);
            ed_play_source({.file = stills[cell - 1],
                            .is_still = true,
                            .layout = DisplayType::PagedList,
                            .style = PlayStyle::Jog,
                            .cell = corner,
                            .limits = FrameRange{0, kStillLength}});
            back_to_cell(cell);
            return false;
        }
        const int item = paged.page * kCellsPerPage + cell - 1;
        SourceEntry entry = ed_source_store_at(item);
        if (entry.reel <= 0) return false;
        if (choose) {
            choose_scene(entry);
            return true;
        }
        // The scene becomes the current source before it is played, so it stays chosen after a jog
        // too; only the position is filled in afterwards.
        choose_scene(entry);
        const TimeCode reached =
            ed_play_source({.file = entry.reel,
                            .position = std::clamp(entry.position, entry.in, entry.out),
                            .layout = DisplayType::PagedList,
                            .style = PlayStyle::Jog,
                            .cell = ed_list_cell_corner(cell),
                            .limits = FrameRange{entry.in, std::max(entry.in, entry.out - 1)}});
        ed_state().source_position = reached;
        if (ed_state().settings.lock_source_catalog) {
            // The lock moves all scenes by the same distance from their starts. Jogging a scene
            // that starts at 100 to 130 gives 30, and one that starts at 500 then stands at 530.
            // Every cell may have changed, hence the redraw.
            const TimeCode offset = reached - entry.in;
            std::vector<SourceEntry> sources = ed_source_store_read();
            for (SourceEntry& other : sources) other.position = other.in + offset;
            ed_source_store_write(sources);
            ed_list_draw_page();
        } else {
            // Without the lock only this entry changes, and the page is not drawn again.
            entry.position = reached;
            ed_source_store_put(item, entry);
        }
        back_to_cell(cell);
        return false;
    }
    // While an event is open or a lift under way, only the mode and the last button of the header work.
    if (busy && area != ListArea::ModeSwitch && area != ListArea::Background) return false;
    // A case that breaks gets the page redrawn below; one that returns has drawn for itself or
    // needs nothing drawn.
    switch (area) {
        case ListArea::PreviousPage: paged.page = ed_list_step_page(paged.page, pages(), -1); break;
        case ListArea::NextPage: paged.page = ed_list_step_page(paged.page, pages(), 1); break;
        case ListArea::NumberField: enter_number(); break;
        case ListArea::TextField: enter_words(); break;
        case ListArea::PageCaption:
            if (pages() > 1) {
                // Users count pages from 1. On a list of five pages, 3 gives index 2, 9 is held to
                // index 4, and 0 becomes -1 and is held to the first page.
                const int page = leading_int(ask_page()) - 1;
                paged.page = std::clamp(page, 0, std::max(0, pages() - 1));
            }
            break;
        case ListArea::ModeSwitch:
            paged.stills = !paged.stills;
            // Opening sets the layout, refills an empty list and draws the page, so nothing is
            // left to do here.
            ed_list_open();
            return false;
        case ListArea::Background:
            if (paged.stills) {
                paged.white_background = !paged.white_background;
            } else if (ed_single_screen()) {
                // On one monitor the scenes' header has the Record button here.
                ed_record_command(false);
                return false;
            }
            break;
        default: return false;
    }
    ed_list_draw_page();
    return false;
}

namespace {

constexpr int kFrameWidth = 2;

// Run twice on the same cell, it restores the picture. That holds only if no pixel is inverted
// twice in one run, so the side strips leave out the corners: they are 120 - 2 * 2 = 116 high,
// between the top and bottom strips.
void invert_frame(int buffer, int cell) {
    const UiPoint corner = ed_list_cell_corner(cell);
    dvi_cmd_rect_op(buffer, corner.x, corner.y, kCellWidth, kFrameWidth);
    dvi_cmd_rect_op(buffer, corner.x, corner.y + kCellHeight - kFrameWidth, kCellWidth, kFrameWidth);
    dvi_cmd_rect_op(buffer, corner.x, corner.y + kFrameWidth, kFrameWidth, kCellHeight - 2 * kFrameWidth);
    dvi_cmd_rect_op(buffer, corner.x + kCellWidth - kFrameWidth, corner.y + kFrameWidth, kFrameWidth,
                    kCellHeight - 2 * kFrameWidth);
}

}  // namespace

void ed_list_press_highlight(UiPoint at) {
    PagedList& paged = list();
    // The old frame is taken off before the new cell is looked up, so at most one is shown, and a
    // press outside the cells leaves none.
    ed_list_highlight_off();
    const int cell = static_cast<int>(ed_list_area_at(at, items_on_page(), pages()));
    if (cell < 1 || cell > kCellsPerPage) return;
    paged.highlighted = cell;
    paged.highlight_buffer = dvi_current_buffer();
    invert_frame(paged.highlight_buffer, cell);
}

void ed_list_drag_highlight(UiPoint at) {
    const int cell = static_cast<int>(ed_list_area_at(at, items_on_page(), pages()));
    // Moving within one cell does nothing, so the frame does not flicker during a drag.
    if (cell != list().highlighted) ed_list_press_highlight(at);
}

void ed_list_highlight_off() {
    PagedList& paged = list();
    // A picture shown since has replaced the frame along with the rest.
    if (paged.highlighted != 0 && dvi_current_buffer() == paged.highlight_buffer)
        invert_frame(paged.highlight_buffer, paged.highlighted);
    paged.highlighted = 0;
}

void ed_list_hover_caption(UiPoint at) {
    PagedList& paged = list();
    const int cell = static_cast<int>(ed_list_area_at(at, items_on_page(), pages()));
    // Off the cells the last caption stays where it is.
    if (cell < 1 || cell > kCellsPerPage) return;
    std::string caption;
    if (paged.stills) {
        const std::vector<int> stills = page_stills();
        if (cell <= std::ssize(stills))
            caption = format_text("%03d-", stills[cell - 1]) + ed_still_label(stills[cell - 1]);
    } else {
        caption = ed_source_store_at(paged.page * kCellsPerPage + cell - 1).text;
    }
    if (caption == paged.caption) return;
    // The full text is remembered and only the drawn copy is cut. Otherwise a long caption would
    // differ from its shortened self and be redrawn at every move.
    paged.caption = caption;
    // The text starts two in from the left, and taking four off the width leaves two on the right
    // as well.
    while (!caption.empty() && dvi_text_width(kTextFont, caption) > kHoverCaption.width() - 4)
        caption.pop_back();
    draw_field(kHoverCaption, caption);
}

void ed_list_key(const InputEvent& event) {
    PagedList& paged = list();
    if (event.is(Key::PageDown)) {
        paged.page = ed_list_step_page(paged.page, pages(), 1);
    } else if (event.is(Key::PageUp)) {
        paged.page = ed_list_step_page(paged.page, pages(), -1);
    } else {
        return;
    }
    ed_list_draw_page();
}

// Answers with a point inside the matching control and not with an action. Alt+S gives 255, 17 in
// the number field, Alt+K gives 265, 49 in the text field, and Alt+P gives 450, 18 on the page
// caption.
std::optional<UiPoint> ed_list_hotkey_point(const InputEvent& event) {
    if (!event.is_keyboard() || !event.with_alt()) return std::nullopt;
    // O and V name the one button that switches between the scenes and the stills.
    const struct {
        char key;
        UiPoint at;
    } kControls[] = {{'L', {477, 50}}, {'N', {477, 78}}, {'P', {450, 18}}, {'S', {255, 17}},
                     {'K', {265, 49}}, {'O', {449, 50}}, {'V', {449, 50}}, {'B', {449, 78}}};
    const char key = to_upper(static_cast<char>(event.code));
    for (const auto& control : kControls) {
        if (control.key == key) return control.at;
    }
    return std::nullopt;
}

UiPoint ed_list_step_pointer(UiPoint at, Key arrow) {
    const int column = std::clamp(at.x / kCellWidth, 0, kCellsAcross - 1);
    const int row = std::clamp((at.y - 100) / 128, 0, 2);
    const bool in_grid = at.y >= 93;
    // From the header, any arrow leads into the first cell.
    if (!in_grid) return {64, 152};
    const int next_column =
        std::clamp(column + (arrow == Key::Right) - (arrow == Key::Left), 0, kCellsAcross - 1);
    const int next_row = std::clamp(row + (arrow == Key::Down) - (arrow == Key::Up), 0, 2);
    // The pointer lands on the middle column of a cell, wherever it was in the old one. From 70,
    // 200, in column 0 and row 0, Down gives 64, 288. At the edge of the grid it stays in the same
    // cell.
    return {next_column * kCellWidth + 64, next_row * 128 + 160};
}

}  // namespace kestrel
