#include "editor/pointer/video_pointer.h"

#include <array>

#include "base/text.h"
#include "dialogs/monitor_crossing.h"
#include "editor/commands/commands.h"
#include "editor/commands/trim_panel.h"
#include "editor/paged_list/paged_list.h"
#include "editor/playback/playback.h"
#include "editor/pointer/video_press.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/state.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "media/system_block.h"
#include "platform/graphics/input.h"
#include "platform/machine/state.h"
#include "ui/draw/image_set.h"
#include "ui/draw/paint.h"
#include "ui/input/input.h"
#include "ui/scoped_value.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

constexpr int kMarkerHalf = 8;          // the board's marker is 16 x 16
constexpr int kVideoPictureHalf = 256;  // the source or outgoing picture lies left of it
// Where a key or a pick sends the pointer back to the VGA screen: just inside its edge beside the video
// monitor, at the same height.
constexpr int kBackToVgaRight = 630;
constexpr int kBackToVgaLeft = 8;

void back_to_vga(UiPoint at) {
    ui_pointer_move({ui_monitor_placement().video_on_right ? kBackToVgaRight : kBackToVgaLeft, at.y});
}

// The board's cross-hair, with the picture that it covers. A picture shown since it was drawn has replaced
// what it covered.
class CrossHair {
public:
    void draw(UiPoint at) {
        corner_ = {std::max(0, at.x - kMarkerHalf), std::max(0, at.y - kMarkerHalf)};
        buffer_ = dvi_current_buffer();
        dvi_save_under_marker(buffer_, corner_.x, corner_.y);
        dvi_cmd_draw_marker(buffer_, corner_.x, corner_.y);
        drawn_ = true;
    }

    void erase() {
        if (!drawn_) return;
        if (dvi_current_buffer() == buffer_) dvi_restore_under_marker(buffer_, corner_.x, corner_.y);
        drawn_ = false;
    }

private:
    UiPoint corner_{};
    int buffer_ = 0;
    bool drawn_ = false;
};

UiPoint confined(UiPoint point) {
    return {std::clamp(point.x, 0, kVideoPointerRight), std::clamp(point.y, 0, kVideoPointerBottom)};
}

// F1 on the video picture: the list's rows of fields, or the side of the picture under the pointer.
int video_help_topic(UiPoint at) {
    if (ed_paged_list_is_up()) {
        if (UiRect{220, 9, 290, 25}.contains(at)) return kHelpListNumber;
        if (UiRect{119, 41, 410, 56}.contains(at)) return kHelpListWords;
        return kHelpSourceList;
    }
    return at.x < kVideoPictureHalf ? kHelpJogSource : kHelpJogEdl;
}

// What a key on the video picture leaves for the pointer's visit.
enum class VideoKey {
    Stay,
    Leave,       // the pointer goes back to the VGA screen's edge
    ToControl,   // the pointer went to the VGA control that the key names
    ListOpened,  // the paged list came up
    ListLeft,    // the paged list went
};

VideoKey video_key(const InputEvent& event, UiPoint at) {
    if (event.is(Key::Esc)) return VideoKey::Leave;
    if (event.is_function()) {
        ed_function_key(event, video_help_topic(at));
        return VideoKey::Stay;
    }
    if (!event.is_char()) return VideoKey::Stay;
    const char key = to_upper(static_cast<char>(event.code));
    const bool list_was_up = ed_paged_list_is_up();
    if (key == 'R') {
        ed_record_command(true);
    } else if (std::string_view("12IOV").find(key) != std::string_view::npos) {
        ed_key_command(key, true);
    } else if (std::string_view("GJPY").find(key) != std::string_view::npos) {
        ed_key_command(key, true);
        if (list_was_up) return VideoKey::ListLeft;
    } else if (key == 'S') {
        ed_key_command(key, true);
        if (list_was_up) return VideoKey::ListLeft;
        return ed_paged_list_is_up() ? VideoKey::ListOpened : VideoKey::Stay;
    } else if (ed_pointer_to_control(key)) {
        return VideoKey::ToControl;
    }
    return VideoKey::Stay;
}

void video_press(const InputEvent& event, UiPoint at) {
    if (event.is_press(kStateRightButton)) {
        ed_record_command(true);
        return;
    }
    switch (ed_video_press(at, event.is_press(kStateLeftButton), false)) {
        case VideoPress::JogSource: ed_key_command('J', true); break;
        case VideoPress::JogEdl: ed_key_command('G', true); break;
        case VideoPress::OpenSourceList: ed_key_command('S', true); break;
        default: return;
    }
    ui_pointer_move(at);
}

// Where the pointer waits on the pictures after a source was taken from the paged list.
constexpr UiPoint kAfterListPick = {128, 240};

struct VideoPointer {
    bool running = false;
};

VideoPointer& video_pointer() {
    return machine_local<VideoPointer>();
}

void video_pointer_loop(UiPoint start) {
    const ScopedValue running(video_pointer().running, true);
    gfx_hide_pointer();
    ui_pointer_move(start);
    ui_input_flush();
    CrossHair cross;
    UiPoint at = start;
    const auto mark = [&] {
        if (ed_paged_list_is_up()) ed_list_drag_highlight(at);
        cross.draw(at);
    };
    const auto unmark = [&] {
        cross.erase();
        ed_list_highlight_off();
    };
    mark();
    while (true) {
        if (!ui_event_pending()) {
            const UiPoint pointer = ui_pointer_pos(Poll::First);
            if (const std::optional<UiPoint> back =
                    ui_pointer_leaves_video(pointer, ui_monitor_placement())) {
                unmark();
                ui_pointer_move(*back);
                break;
            }
            const UiPoint inside = confined(pointer);
            if (inside != pointer) ui_pointer_move(inside);
            if (inside != at) {
                cross.erase();
                at = inside;
                if (ed_paged_list_is_up()) ed_list_hover_caption(at);
                mark();
            }
            ui_input_idle();
            continue;
        }
        unmark();
        const InputEvent event = ui_event_wait();
        // The trim panel's pictures: a press jogs that side; a key is the panel's, on the VGA screen.
        if (ed_trim_panel_is_up()) {
            if (event.is_keyboard()) {
                ui_event_post(event);
                back_to_vga(at);
                break;
            }
            if (event.is_press() && !event.is_press(kStateRightButton)) {
                ed_trim_video_jog(at.x < kVideoPictureHalf);
                ui_pointer_move(at);
            }
            mark();
            continue;
        }
        // A source taken from the list: with two pictures the pointer stays to work on them.
        const auto picked = [&] {
            ed_show_both_frames();
            if (!ed_state().settings.two_pictures) return false;
            at = kAfterListPick;
            ui_pointer_move(at);
            return true;
        };
        if (event.is_keyboard() && ed_paged_list_is_up() && event.is_arrow()) {
            at = ed_list_step_pointer(at, event.key());
            ui_pointer_move(at);
            ed_list_hover_caption(at);
        } else if (event.is_keyboard() && ed_paged_list_is_up() && event.is(Key::Enter)) {
            if (ed_list_press(at, true) && !picked()) {
                back_to_vga(at);
                break;
            }
        } else if (const std::optional<UiPoint> control = ed_list_hotkey_point(event);
                   control && ed_paged_list_is_up()) {
            at = *control;
            ui_pointer_move(at);
            ed_list_hover_caption(at);
        } else if (event.is_keyboard() && ed_paged_list_is_up() && (event.is_paging() || event.with_alt())) {
            ed_list_key(event);
        } else if (event.is_keyboard()) {
            const VideoKey result = video_key(event, at);
            if (result == VideoKey::ToControl) break;  // the list, when up, stays for the pointer's return
            if (result == VideoKey::Leave) {
                if (ed_paged_list_is_up()) ed_show_both_frames();
                back_to_vga(at);
                break;
            }
            if (result == VideoKey::ListOpened) at = confined(ui_pointer_pos());
        }
        if (event.is_press() && ed_paged_list_is_up() && !event.is_press(kStateRightButton)) {
            if (ed_list_press(at, !event.is_press(kStateMiddleButton)) && !picked()) {
                back_to_vga(at);
                break;
            }
        } else if (event.is_press()) {
            video_press(event, at);
        }
        ed_refresh_screen();
        mark();
    }
    gfx_show_pointer();
}

// The paged list on one monitor, where the board's 512 pixels fill the screen's 640.
constexpr UiPoint kListRecordIcon = {536, 60};
constexpr UiPoint kListCloseIcon = {0, 1};
constexpr UiPoint kListPointerStart = {40, 160};

UiPoint on_board(UiPoint screen) {
    return {screen.x * 4 / 5, screen.y};
}

UiPoint on_screen(UiPoint board) {
    return {board.x * 5 / 4, board.y};
}

bool on_icon(UiPoint screen, UiPoint corner) {
    return UiRect::sized(corner, kListIconWidth, kListIconHeight).contains(screen);
}

// Gives false when the press ends the list.
bool single_screen_press(const InputEvent& event, UiPoint screen) {
    if (event.is_press(kStateLeftButton) && on_icon(screen, kListCloseIcon)) return false;
    if (event.is_press(kStateLeftButton) && on_icon(screen, kListRecordIcon) && !ed_list_shows_stills()) {
        ed_record_command(false);
        return true;
    }
    if (event.is_press(kStateRightButton)) return true;
    return !ed_list_press(on_board(screen), !event.is_press(kStateMiddleButton));
}

// Gives false when the key ends the list.
bool single_screen_key(const InputEvent& event, UiPoint screen) {
    if (event.is(Key::Esc) || event.is_char('M') || event.is_char('m')) return false;
    if (event.is_arrow()) {
        ui_pointer_move(on_screen(ed_list_step_pointer(on_board(screen), event.key())));
    } else if (event.is(Key::Enter)) {
        return !ed_list_press(on_board(screen), true);
    } else if (const std::optional<UiPoint> control = ed_list_hotkey_point(event)) {
        ui_pointer_move(on_screen(*control));
    } else if (event.is_paging()) {
        ed_list_key(event);
    }
    return true;
}

void single_screen_list_loop() {
    UiPoint hovered{-1, -1};
    bool going = true;
    while (going && ed_paged_list_is_up()) {
        if (!ui_event_pending()) {
            const UiPoint pointer = ui_pointer_pos(Poll::First);
            if (pointer != hovered) {
                ed_list_hover_caption(on_board(pointer));
                ed_list_drag_highlight(on_board(pointer));
            }
            hovered = pointer;
            ui_input_idle();
            continue;
        }
        ed_list_highlight_off();
        hovered = {-1, -1};
        const InputEvent event = ui_event_wait();
        const UiPoint pointer = ui_pointer_pos();
        if (event.is_keyboard()) going = single_screen_key(event, pointer);
        if (event.is_press()) going = single_screen_press(event, pointer);
    }
}

}  // namespace

void ed_single_screen_list_run() {
    // A window of the key colour over the whole screen, so that what it covers comes back as it closes.
    const UiRect screen = ui_screen_rect();
    const int window = ui_window_create("", nullptr, screen.width(), screen.height());
    if (window == kNoWindow) return;
    ui_window_set_colors(window, {kVideoKeyColour, kVideoKeyColour});
    ui_window_set_title_colors(window, {kVideoKeyColour, kVideoKeyColour});
    gfx_hide_pointer();
    if (ui_window_show(window, screen.left, screen.top)) {
        ui_paint_rect(screen, kVideoKeyColour);
        ui_iss_draw(kIconListRecord, kListRecordIcon);
        ui_iss_draw(kIconListClose, kListCloseIcon);
        ui_pointer_move(kListPointerStart);
        ui_input_flush();
        gfx_show_pointer();
        single_screen_list_loop();
        gfx_hide_pointer();
        ui_window_hide(window);
    }
    ui_window_destroy(window);
    ed_show_both_frames();
    gfx_show_pointer();
}

void ed_list_pointer_to(UiPoint at) {
    if (ed_single_screen()) {
        ui_pointer_move(on_screen(at));
    } else {
        ed_video_pointer_run(at);
    }
}

void ed_video_pointer_run(UiPoint at) {
    if (video_pointer().running) {
        ui_pointer_move(confined(at));
        return;
    }
    video_pointer_loop(confined(at));
}

void ed_pointer_idle_hook(UiPoint vga) {
    if (ed_single_screen()) return;
    if (const std::optional<UiPoint> start = ui_pointer_enters_video(vga, ui_monitor_placement()))
        video_pointer_loop(*start);
}

}  // namespace kestrel
