/*
 * Manages overlapping windows in a fixed set of slots, one of which is the desktop. Creating a
 * window lays out its parts around the corner (0, 0) without drawing; showing it moves the parts
 * into place, saves the screen beneath, draws the window and makes it current. Hiding puts the
 * saved screen back, so windows have to come off from the top down, which is how ui_window_raise
 * works. The order in which windows were shown is their stacking order, and a bit mask in each
 * record tells which windows lie over it. The desktop must be opened before other windows can be
 * created.
 */
#include "ui/screen/window.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/graphics/draw.h"
#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/forms/control.h"
#include "ui/forms/form.h"
#include "ui/forms/layout.h"
#include "ui/last_error.h"
#include "ui/screen/save_under.h"
#include "ui/screen/screen.h"
#include "ui/screen/screen_setup.h"

namespace kestrel {
namespace {

// The stages of the desktop. Without one, ui_window_create refuses; while it is being made, the
// next window created gets the desktop's slot; once it is made, searches by point and stacking
// order work.
constexpr int kNoDesktop = -2;
constexpr int kMakingDesktop = -1;
constexpr int kDesktopMade = 0;
constexpr int kLargestFrame = 15;
constexpr int kLargestShadow = 15;

// The local rectangles are the source and record.rects their copy at the current position. Each
// show computes the copy anew, so a lasting change to a part has to reach local as well.
struct Window {
    WindowRecord record{};
    WindowRects local{};  // with the window's corner at (0, 0)
    UiPoint position{};
    UiPoint text_inset{};
};

struct WindowState {
    std::array<std::optional<Window>, kWindowCount> slots{};
    int current = kNoWindow;
    int desktop = kNoDesktop;
    int default_frame = 1;
    int default_shadow = 0;
    bool decorate = true;
    // Counts up with every show and supplies the stacking order: the higher number lies on top.
    int shows = 0;
};

WindowState& state() {
    return machine_local<WindowState>();
}

// Gives null for a number out of range and for an empty slot, so callers can pass a current window
// that does not exist.
Window* window_at(int number) {
    if (number < 0 || number >= kWindowCount || !state().slots[number]) return nullptr;
    return &*state().slots[number];
}

constexpr UiRect kEmpty{0, 0, -1, -1};

WindowRects moved(const WindowRects& rects, UiPoint by) {
    // A missing title or bar keeps its empty rectangle wherever the window goes.
    const auto move = [&](const UiRect& r) { return r.empty() ? r : r.moved(by.x, by.y); };
    return {move(rects.whole), move(rects.title_bar), move(rects.bar_band), move(rects.inner),
            move(rects.client)};
}

// The parts of a window of that size, with its corner at (0, 0).
void lay_out(Window& window, int width, int height) {
    // Example for the numbers below: 200 by 100 pixels, frame 1, no shadow, a cell of 8 by 13, and
    // a title but no bar. The title bar becomes (2, 2) to (197, 18) and the inner area (2, 21) to
    // (197, 97).
    WindowRecord& record = window.record;
    const int f = std::max(record.frame_width, 0);
    const int s = record.shadow_width;
    const int w = ui_char_width();
    const int h = ui_line_height();
    const bool has_title = !record.title.empty();
    const bool has_bar = record.bar != nullptr;
    WindowRects& rects = window.local;
    rects.whole = {0, 0, width - 1, height - 1};
    UiRect r = rects.whole;
    r.right -= s;
    r.bottom -= s;
    // One pixel at the left and top is left for the outline; the same is taken from the right and
    // bottom of each part after the frame.
    r.left += 1;
    r.top += 1;
    const int band = h + 5;
    const int title_width = gfx_text_width(record.title) + w + 4;
    UiRect title = r;
    UiRect bar = r;
    UiRect inner = r;
    const int band_bottom = r.top + 2 * f + band - 1;
    // Title, bar and inner area first share their edges. Shrinking each by the frame width then
    // leaves two frame widths between neighbours.
    title.bottom = bar.bottom = inner.top = band_bottom;
    title.left = bar.right = r.right - 2 * f - title_width + 1;
    for (UiRect* part : {&title, &bar, &inner}) {
        *part = part->grown(-f);
        part->right -= 1;
        part->bottom -= 1;
    }
    // Without a frame the parts would touch, so one row is kept free below the band.
    if (f == 0 && (has_title || has_bar)) inner.top += 1;
    // A title or a bar on its own takes the full width of the band; with neither, the inner area
    // moves up into it.
    if (has_title && !has_bar) {
        title.left = bar.left;
        bar = kEmpty;
    } else if (has_bar && !has_title) {
        bar.right = title.right;
        title = kEmpty;
    } else if (!has_title && !has_bar) {
        inner.top = r.top + f;
        title = bar = kEmpty;
    }
    rects.title_bar = title;
    rects.bar_band = bar;
    rects.inner = inner;
    // Text starts at the next multiple of 8 to the right of the inner edge, so an inner left of 2
    // gives 8, and an inner left of 8 gives 16.
    const int origin_x = (inner.left / 8 + 1) * 8;
    const int inner_height = inner.height();
    // Centres whole lines of text and leaves at least h - 1 rows over. In the example 77 rows hold
    // (77 - 13 + 1) / 13 = 5 lines or 65 rows; half of the remaining 12 is 6, so the text starts
    // at 21 + 6 = 27.
    const int origin_y = inner.top + (inner_height - ((inner_height - h + 1) / h) * h) / 2;
    window.text_inset = {origin_x - inner.left, origin_y - inner.top};
    rects.client = {origin_x, origin_y, inner.right - window.text_inset.x,
                    inner.bottom - window.text_inset.y};
    // Room for the bar, the title and one more character; an empty part adds nothing.
    record.min_width = s + std::max(bar.width(), 0) + std::max(title.width(), 0) + w;
    record.min_height = 2 * f + s + inner.top + 1;
}

void use_colours(ColourPair colours) {
    ui_use_colors(colours.pen, colours.back);
}

void fill_part(const UiRect& r, ColourPair colours, FillPattern pattern) {
    if (r.empty()) return;
    // The fill needs the colours in the port, so the whole port is put back afterwards and callers
    // keep theirs.
    const Port saved = gfx_port();
    use_colours(colours);
    ui_fill_rect(r, pattern);
    gfx_port() = saved;
}

void frame_inside(const UiRect& r) {
    // Draws no frame where the style leaves no face within the part.
    const UiRect face = ui_style_face_rect(r, kStyleWindow);
    if (!face.empty()) ui_draw_style_frame(face, kStyleWindow);
}

void draw_title(const Window& window) {
    const WindowRecord& record = window.record;
    const UiRect& title = record.rects.title_bar;
    if (title.empty()) return;
    // The fill wipes the former title, or its greyed form, before the text is drawn.
    fill_part(title, record.title_colors, FillPattern::Back);
    const Port saved = gfx_port();
    use_colours(record.title_colors);
    // The alignment is shared by message lines elsewhere, so it is borrowed for the title and then
    // put back.
    const Alignment alignment = ui_msgline_align();
    ui_msgline_set_align({});
    ui_msgline_draw(record.title, title);
    ui_msgline_set_align(alignment);
    gfx_port() = saved;
    frame_inside(title);
}

void draw_bar(Window& window) {
    WindowRecord& record = window.record;
    const UiRect& band = record.rects.bar_band;
    if (band.empty() || !record.bar) return;
    fill_part(band, record.title_colors, FillPattern::Back);
    FormRecord& bar = *record.bar;
    if (!bar.laid_out()) ui_form_build_bar(bar, Orientation::Across);
    // Moves the bar by the distance still missing: from (0, 0) to a band at (102, 52) it shifts by
    // exactly that, and when drawn again by nothing. The controls thus follow a window shown at
    // another place.
    ui_form_offset(bar, band.left - bar.rect.left, band.top - bar.rect.top);
    for (const ControlRecord& control : bar.controls) {
        ui_control_draw(control);
        // Greying works on what is already drawn, so it comes after the control. Static controls
        // are left as they are.
        if (!control.enabled() && !control.has(kControlStatic)) ui_control_grey(control);
    }
}

// Greys the title and bar of a window that is no longer current.
void deactivate(int number) {
    Window* window = window_at(number);
    // Callers pass the current window without checking it; one that is missing or hidden needs no
    // greying.
    if (!window || !window->record.shown || !state().decorate) return;
    // The text of the title and the bar turns grey, and stays readable.
    const ColourPair& colours = window->record.title_colors;
    ui_grey_area(window->record.rects.title_bar, colours.pen, colours.back);
    ui_grey_area(window->record.rects.bar_band, colours.pen, colours.back);
}

// Undoes deactivate by painting the title and the bar afresh.
void activate(Window& window) {
    if (!state().decorate) return;
    draw_title(window);
    draw_bar(window);
}

void draw_window(Window& window) {
    WindowRecord& record = window.record;
    const WindowRects& rects = record.rects;
    const int s = record.shadow_width;
    // The shadow is part of the window's size. With a whole of (0, 0) to (103, 53) and a shadow of
    // 4, the body ends at (99, 49).
    const UiRect body{rects.whole.left, rects.whole.top, rects.whole.right - s, rects.whole.bottom - s};
    if (s > 0) {
        // The shadow is two strips that do not overlap, here (4, 50) to (103, 53) below and (100,
        // 4) to (103, 49) at the right. The half pattern leaves the screen's corners outside them
        // untouched.
        fill_part({body.left + s, body.bottom + 1, body.right + s, body.bottom + s}, record.colors,
                  FillPattern::Half);
        fill_part({body.right + 1, body.top + s, body.right + s, body.bottom}, record.colors,
                  FillPattern::Half);
    }
    if (record.frame_width != kNoWindowFrame) {
        const int colour = ui_screen_colours() <= 2 ? kColourBlack : kColourWhite;
        ui_outline_rect(body, colour, colour);
        // Fills the body in the frame's colour first. The parts are painted over it, and what
        // still shows between them is the frame.
        fill_part(body.grown(-1), {colour, colour}, FillPattern::Back);
    }
    fill_part(rects.inner, record.colors, FillPattern::Back);
    frame_inside(rects.inner);
    if (!rects.bar_band.empty()) {
        fill_part(rects.bar_band, record.title_colors, FillPattern::Back);
        if (record.frame_width > 0) frame_inside(rects.bar_band);
    }
    draw_title(window);
    draw_bar(window);
}

// Changes just the clip of the port; font and colours are up to the caller. The part of a window
// beyond the screen's edge is cut off.
void select_port(const Window& window) {
    gfx_port().clip = window.record.rects.whole.intersection(ui_screen_rect());
}

// The text origin counts from the corner of the client area. If it lies outside, as it may after
// the area has shrunk, it returns to that corner.
void keep_text_origin_inside(Window& window) {
    WindowRecord& record = window.record;
    const UiRect& client = record.rects.client;
    const UiPoint at{client.left + record.text_origin.x, client.top + record.text_origin.y};
    if (!client.contains(at)) record.text_origin = {0, 0};
}

// Enters or clears the bit of the window just shown in the masks of the others: if window 3 now
// overlaps window 1, bit 3 (value 8) is set in window 1. The desktop is not marked. The stacking
// order of the window must be set before this runs.
void update_covering(int number) {
    const Window& shown = *window_at(number);
    for (int other = 1; other < kWindowCount; ++other) {
        Window* window = window_at(other);
        if (!window || other == number) continue;
        const unsigned bit = 1u << number;
        const bool covers = window->record.shown &&
                            window->record.stacking_order < shown.record.stacking_order &&
                            ui_rects_overlap(window->record.rects.whole, shown.record.rects.whole);
        window->record.covered_by =
            covers ? window->record.covered_by | bit : window->record.covered_by & ~bit;
    }
}

}  // namespace

// Empties the slots, but leaves the default frame, shadow and decoration settings as they are.
void ui_windows_reset() {
    WindowState& windows = state();
    for (auto& slot : windows.slots) slot.reset();
    windows.current = kNoWindow;
    windows.desktop = kNoDesktop;
}

bool ui_open_desktop(std::string_view title, FormRecord* bar) {
    const bool saving = ui_saveunder_enabled();
    // The desktop fills the screen, so saving what lies beneath it is switched off during the show
    // and the caller's setting comes back at the end.
    ui_saveunder_enable(false);
    state().desktop = kMakingDesktop;
    const UiRect screen = ui_screen_rect();
    const int window = ui_window_create(title, bar, screen.width(), screen.height());
    bool shown = false;
    if (window == kDesktop) {
        state().desktop = kDesktopMade;
        gfx_port().text_align = TextAlign::Bottom;
        shown = ui_window_show(kDesktop, screen.left, screen.top);
    } else {
        // Without a desktop window the state goes back, so that creating windows is refused again.
        state().desktop = kNoDesktop;
    }
    ui_saveunder_enable(saving);
    return shown;
}

void ui_screen_close() {
    // The saved areas go first, together with their disk file. Destroying the windows afterwards
    // discards slots that are already free, which does nothing.
    ui_saveunder_free_all();
    for (int window = 0; window < kWindowCount; ++window) ui_window_destroy(window);
    ui_windows_reset();
    ui_forget_fonts();
}

// Reserves a slot and lays the window out, but draws nothing.
int ui_window_create(std::string_view title, FormRecord* bar, int width, int height) {
    WindowState& windows = state();
    if (windows.desktop == kNoDesktop) {
        ui_set_error_code(UiError::NoDesktop);
        return kNoWindow;
    }
    int number = kNoWindow;
    if (windows.desktop == kMakingDesktop && !windows.slots[kDesktop]) {
        number = kDesktop;
    } else {
        for (int slot = 1; slot < kWindowCount && number == kNoWindow; ++slot) {
            if (!windows.slots[slot]) number = slot;
        }
    }
    if (number == kNoWindow) {
        ui_set_error_code(UiError::NoWindowSlot);
        return kNoWindow;
    }
    Window window;
    WindowRecord& record = window.record;
    record.title = std::string(title);
    // The window copies its title but keeps just a pointer to the bar, so the bar must outlive the
    // window.
    record.bar = bar;
    if (bar) {
        record.children.push_back(bar);
        if (!bar->laid_out()) ui_form_build_bar(*bar, Orientation::Across);
    }
    // The defaults are read once here; changing them later affects new windows only.
    record.frame_width = windows.default_frame;
    record.shadow_width = windows.default_shadow;
    record.title_colors = {ui_map_colour(ui_style_pen(kStyleRowBar)),
                           ui_map_colour(ui_style_back(kStyleRowBar))};
    record.colors = {ui_map_colour(ui_style_pen(kStyleWindow)), ui_map_colour(ui_style_back(kStyleWindow))};
    // Title, bar, frame and shadow have to be set by now, because the layout is computed from
    // them.
    lay_out(window, width, height);
    record.rects = window.local;
    windows.slots[number] = std::move(window);
    return number;
}

// Empties the slot without drawing. The window's picture stays on the screen unless ui_window_hide
// was called first.
void ui_window_destroy(int window) {
    Window* found = window_at(window);
    if (!found) return;
    if (found->record.save_under != kNoSaveUnder) ui_saveunder_discard(found->record.save_under);
    state().slots[window].reset();
    if (state().current == window) state().current = kNoWindow;
}

bool ui_window_show(int number, int x, int y) {
    Window* window = window_at(number);
    if (!window || window->record.shown) return false;
    WindowState& windows = state();
    // The old window is greyed before the screen is saved, so the saved picture holds the greyed
    // title. Selecting that window later with decoration draws it bright again.
    if (windows.current != number) deactivate(windows.current);
    WindowRecord& record = window->record;
    window->position = {x, y};
    record.rects = moved(window->local, window->position);
    // Has to happen before the window is drawn. If saving is off or fails, the window still
    // appears, but hiding it will not bring back what it covered.
    record.save_under = ui_saveunder_enabled() ? ui_saveunder_save(record.rects.whole) : kNoSaveUnder;
    select_port(*window);
    ui_select_start_font();
    gfx_port().text_align = TextAlign::Bottom;
    windows.current = number;
    record.shown = true;
    draw_window(*window);
    keep_text_origin_inside(*window);
    // The highest order so far puts the window on top; update_covering compares it with the
    // others.
    record.stacking_order = ++windows.shows;
    if (number > 0) update_covering(number);
    use_colours(record.colors);
    return true;
}

// Takes a window off the screen and keeps it for another show. The desktop cannot be hidden. The
// picture put back dates from the show, so windows lying over this one should be hidden before it.
void ui_window_hide(int number, bool decorate) {
    if (number < 1) return;
    Window* window = window_at(number);
    if (!window || !window->record.shown) return;
    WindowState& windows = state();
    // The clip is widened to the desktop first, because an erase-only save is filled through the
    // current port.
    if (Window* desktop = window_at(kDesktop)) select_port(*desktop);
    ui_saveunder_restore(window->record.save_under);
    window->record.save_under = kNoSaveUnder;
    window->record.shown = false;
    for (auto& slot : windows.slots) {
        // A hidden window covers nothing, so its bit goes from every mask.
        if (slot) slot->record.covered_by &= ~(1u << number);
    }
    if (windows.current == number) {
        windows.current = kNoWindow;
        // The desktop becomes current, not the window shown before. If another window was current,
        // just its clip comes back.
        if (window_at(kDesktop)) ui_window_select(kDesktop, decorate);
    } else if (Window* current = window_at(windows.current)) {
        select_port(*current);
    }
}

// Makes a shown window current without changing the stacking order. Without decoration the titles
// are not redrawn, so neither window looks different.
bool ui_window_select(int number, bool decorate) {
    Window* window = window_at(number);
    if (!window || !window->record.shown) return false;
    WindowState& windows = state();
    if (decorate && windows.current != number) deactivate(windows.current);
    select_port(*window);
    ui_select_start_font();
    windows.current = number;
    if (decorate) activate(*window);
    use_colours(window->record.colors);
    return true;
}

// Brings a window to the top by hiding and showing again. With 2 lying under 3 and 4, it hides 4,
// 3 and 2, then shows 3, 4 and 2.
void ui_window_raise(int number) {
    Window* window = window_at(number);
    if (!window || !window->record.shown) return;
    struct Lifted {
        int number;
        UiPoint position;
        int inner;
    };
    std::vector<Lifted> lifted;
    // Takes the topmost window each time, even one that does not cover this window itself, since
    // saved pictures can be put back only from the top down.
    while (ui_window_covered(number)) {
        const int top = ui_window_topmost();
        if (top <= 0 || top == number) break;
        Window& covering = *window_at(top);
        // Showing a window paints its inner area blank, so the contents are saved before it is
        // hidden.
        lifted.push_back({top, covering.position, ui_saveunder_save(covering.record.rects.inner)});
        ui_window_hide(top, false);
    }
    // Saved now that nothing covers the window, so that the contents are complete.
    const UiPoint position = window->position;
    const int inner = ui_saveunder_save(window->record.rects.inner);
    ui_window_hide(number, false);
    // Going backwards shows the lowest first and keeps the order among the lifted windows. Each
    // gets its contents back before the next one can cover it.
    for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) {
        ui_window_show(it->number, it->position.x, it->position.y);
        ui_saveunder_restore(it->inner);
    }
    ui_window_show(number, position.x, position.y);
    ui_saveunder_restore(inner);
}

void ui_window_select_port(int number) {
    if (const Window* window = window_at(number)) select_port(*window);
}

int ui_current_window() {
    return state().current;
}

const WindowRecord* ui_window_record(int window) {
    const Window* found = window_at(window);
    return found ? &found->record : nullptr;
}

UiRect ui_client_rect() {
    const Window* window = window_at(state().current);
    // Without a current window, the whole screen serves as the client area.
    return window ? window->record.rects.client : ui_screen_rect();
}

void ui_window_set_title(int number, std::string_view title) {
    Window* window = window_at(number);
    if (!window) return;
    window->record.title = std::string(title);
    // The layout is not computed again: the title bar keeps its width, and a window created
    // without a title has no place to show one.
    if (window->record.shown) draw_title(*window);
}

void ui_window_set_colors(int number, ColourPair colours) {
    Window* window = window_at(number);
    if (!window) return;
    // Holds for later drawing; what is already on the screen is not repainted.
    window->record.colors = {ui_map_colour(colours.pen), ui_map_colour(colours.back)};
    use_colours(window->record.colors);
}

void ui_window_set_title_colors(int number, ColourPair colours) {
    Window* window = window_at(number);
    if (!window) return;
    window->record.title_colors = {ui_map_colour(colours.pen), ui_map_colour(colours.back)};
    use_colours(window->record.title_colors);
}

void ui_window_set_min_size(int number, int width, int height) {
    if (number < 1) return;
    if (Window* window = window_at(number)) {
        window->record.min_width = width;
        window->record.min_height = height;
    }
}

void ui_window_set_client(int number, const UiRect& rect) {
    Window* window = window_at(number);
    if (!window) return;
    // The rectangle is in screen coordinates and is cut to the inner area.
    window->record.rects.client = rect.intersection(window->record.rects.inner);
    // Stored relative to the window too, or the next show would bring the old client area back.
    // With the window at (100, 50), a left edge of 120 is kept as 20.
    window->local.client = window->record.rects.client.moved(-window->position.x, -window->position.y);
    keep_text_origin_inside(*window);
}

void ui_window_set_text_pos(int number, UiPoint position) {
    // Taken unchecked; the next show or change of the client area resets an origin that lies
    // outside.
    if (Window* window = window_at(number)) window->record.text_origin = position;
}

void ui_window_move_text_pos(int number, int dx, int dy) {
    if (Window* window = window_at(number)) {
        window->record.text_origin.x += dx;
        window->record.text_origin.y += dy;
    }
}

bool ui_point_in_window(UiPoint point, int number) {
    const Window* window = window_at(number);
    return window && window->record.rects.whole.contains(point);
}

// Gives -1 while there is no desktop and 0 where no other window holds the point. Among
// overlapping windows the one shown last wins; orders start at 1, so a shown window always beats
// the initial 0.
int ui_window_at_point(UiPoint point) {
    if (state().desktop != kDesktopMade) return -1;
    int found = 0;
    int order = 0;
    for (int number = 1; number < kWindowCount; ++number) {
        const Window* window = window_at(number);
        if (window && window->record.shown && window->record.stacking_order > order &&
            window->record.rects.whole.contains(point)) {
            found = number;
            order = window->record.stacking_order;
        }
    }
    return found;
}

int ui_window_topmost() {
    if (state().desktop != kDesktopMade) return -1;
    int found = 0;
    int order = 0;
    for (int number = 1; number < kWindowCount; ++number) {
        const Window* window = window_at(number);
        if (window && window->record.shown && window->record.stacking_order > order) {
            found = number;
            order = window->record.stacking_order;
        }
    }
    return found;
}

// The desktop counts too.
int ui_window_shown_count() {
    return static_cast<int>(
        std::ranges::count_if(state().slots, [](const auto& slot) { return slot && slot->record.shown; }));
}

bool ui_window_covered(int number) {
    const Window* window = window_at(number);
    return window && window->record.covered_by != 0;
}

void ui_window_attach_form(int number, FormRecord& form) {
    // The window does not own the form, so detach it before the form goes away.
    if (Window* window = window_at(number)) window->record.children.push_back(&form);
}

void ui_window_detach_form(int number, const FormRecord& form) {
    if (Window* window = window_at(number)) std::erase(window->record.children, &form);
}

void ui_window_redraw_forms() {
    Window* window = window_at(state().current);
    if (!window) return;
    const Port saved = gfx_port();
    gfx_port().clip = window->record.rects.inner;
    for (FormRecord* form : window->record.children) {
        // The bar is in the list as well but lies outside the inner area, and draw_bar takes care
        // of it.
        if (form != window->record.bar && form->shown) ui_form_draw(*form);
    }
    gfx_port() = saved;
}

void ui_set_window_decor(bool on) {
    // Governs the changes of title and bar when the current window changes; a newly shown window
    // is drawn with both in either case.
    state().decorate = on;
}

void ui_set_window_frame(int width) {
    // A negative width means no outline at all, while 0 still leaves the outline. Larger widths
    // stop at 15.
    state().default_frame = width < 0 ? kNoWindowFrame : std::min(width, kLargestFrame);
}

int ui_window_frame() {
    return state().default_frame;
}

void ui_set_window_shadow(int width) {
    state().default_shadow = std::clamp(width, 0, kLargestShadow);
}

int ui_window_shadow() {
    return state().default_shadow;
}

}  // namespace kestrel
