// The desktop (window 0) and up to seven overlapping windows, each with a title, a bar and a client area.
// All coordinates are the screen's; drawing is clipped to the current window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/geometry.h"

namespace kestrel {

struct FormRecord;

inline constexpr int kDesktop = 0;
inline constexpr int kNoWindow = -1;
inline constexpr int kWindowCount = 8;
inline constexpr int kNoWindowFrame = -1;

struct WindowRects {
    UiRect whole{};
    UiRect title_bar{};
    UiRect bar_band{};
    UiRect inner{};
    UiRect client{};
};

struct ColourPair {
    int pen = 0;
    int back = 0;
};

struct WindowRecord {
    std::string title{};
    FormRecord* bar = nullptr;
    std::vector<FormRecord*> children{};  // the forms shown in the window
    WindowRects rects{};                  // where it was last shown
    UiPoint text_origin{};                // where text output goes on, from the client area's corner
    int min_width = 0;
    int min_height = 0;
    int frame_width = 1;
    int shadow_width = 0;
    ColourPair title_colors{};
    ColourPair colors{};
    bool shown = false;
    int stacking_order = 0;
    unsigned covered_by = 0;  // bit n: window n lies over this one
    int save_under = -1;
};

// Opens window 0 over the whole screen. `bar` is laid out as a row bar, and must outlive the window.
bool ui_open_desktop(std::string_view title, FormRecord* bar = nullptr);
// Frees the save-under stores, the windows and the font.
void ui_screen_close();

// Gives the new window's number, or kNoWindow with the last error set.
int ui_window_create(std::string_view title, FormRecord* bar, int width, int height);
void ui_window_destroy(int window);
bool ui_window_show(int window, int x, int y);
void ui_window_hide(int window, bool decorate = true);
bool ui_window_select(int window, bool decorate = true);
void ui_window_raise(int window);
void ui_window_select_port(int window);
int ui_current_window();

// Null for a free slot.
const WindowRecord* ui_window_record(int window);
// Of the current window; the whole screen before there is one.
UiRect ui_client_rect();

// Replaces the title and draws the title bar again.
void ui_window_set_title(int window, std::string_view title);
void ui_window_set_colors(int window, ColourPair colours);
void ui_window_set_title_colors(int window, ColourPair colours);
void ui_window_set_min_size(int window, int width, int height);
void ui_window_set_client(int window, const UiRect& rect);
void ui_window_set_text_pos(int window, UiPoint position);
void ui_window_move_text_pos(int window, int dx, int dy);

bool ui_point_in_window(UiPoint point, int window);
int ui_window_at_point(UiPoint point);
int ui_window_topmost();
int ui_window_shown_count();
bool ui_window_covered(int window);

void ui_window_attach_form(int window, FormRecord& form);
void ui_window_detach_form(int window, const FormRecord& form);
void ui_window_redraw_forms();

// Whether the title and bar of a window are greyed while another one is current.
void ui_set_window_decor(bool on);
// For windows created from now on: 0 to 15 pixels, or kNoWindowFrame.
void ui_set_window_frame(int width);
int ui_window_frame();
void ui_set_window_shadow(int width);
int ui_window_shadow();

}  // namespace kestrel
