#include "editor/pointer/video_pointer.h"

#include <array>

#include "base/text.h"
#include "editor/commands/commands.h"
#include "editor/paged_list/paged_list.h"
#include "editor/playback/playback.h"
#include "editor/pointer/crossing.h"
#include "editor/state.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "media/system_block.h"
#include "platform/graphics/input.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

constexpr int kMarkerHalf = 8;  // the board's marker is 16 x 16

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

MonitorPlacement placement() {
    const SystemBlock& block = system_block();
    return {block.monitor_side == 'R', block.monitor_offset};
}

UiPoint confined(UiPoint point) {
    return {std::clamp(point.x, 0, kVideoPointerRight), std::clamp(point.y, 0, kVideoPointerBottom)};
}

// Gives false when the key sends the pointer back to the VGA screen.
bool video_key(const InputEvent& event) {
    if (event.is(Key::Esc)) return false;
    if (!event.is_char()) return true;
    const char key = to_upper(static_cast<char>(event.code));
    if (key == 'R') {
        ed_record_command(true);
    } else if (std::string_view("12IOVGJPY").find(key) != std::string_view::npos) {
        ed_key_command(key, true);
    }
    return true;
}

// Gives false when the press closed the paged list with a choice, which ends the pointer's visit.
bool list_press(const InputEvent& event, UiPoint at) {
    if (!ed_list_press(at, !event.is_press(kStateMiddleButton))) return true;
    ed_show_both_frames();
    return false;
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

void video_pointer_loop(UiPoint start) {
    gfx_hide_pointer();
    ui_pointer_move(start);
    ui_input_flush();
    CrossHair cross;
    UiPoint at = start;
    cross.draw(at);
    while (true) {
        if (!ui_event_pending()) {
            const UiPoint pointer = ui_pointer_pos(Poll::First);
            if (const std::optional<UiPoint> back = ed_pointer_leaves_video(pointer, placement())) {
                cross.erase();
                ui_pointer_move(*back);
                break;
            }
            const UiPoint inside = confined(pointer);
            if (inside != pointer) ui_pointer_move(inside);
            if (inside != at) {
                cross.erase();
                at = inside;
                if (ed_paged_list_is_up()) ed_list_hover_caption(at);
                cross.draw(at);
            }
            ui_input_idle();
            continue;
        }
        cross.erase();
        const InputEvent event = ui_event_wait();
        if (event.is_keyboard() && ed_paged_list_is_up() && event.is_arrow()) {
            at = ed_list_step_pointer(at, event.key());
            ui_pointer_move(at);
        } else if (event.is_keyboard() && ed_paged_list_is_up() && event.is(Key::Enter)) {
            if (ed_list_press(at, true)) {
                ed_show_both_frames();
                ui_pointer_move(placement().video_on_right ? UiPoint{630, at.y} : UiPoint{8, at.y});
                break;
            }
        } else if (event.is_keyboard() && ed_paged_list_is_up() && (event.is_paging() || event.with_alt())) {
            ed_list_key(event);
        } else if (event.is_keyboard() && !video_key(event)) {
            if (ed_paged_list_is_up()) ed_show_both_frames();
            ui_pointer_move(placement().video_on_right ? UiPoint{630, at.y} : UiPoint{8, at.y});
            break;
        }
        if (event.is_press() && ed_paged_list_is_up() && !event.is_press(kStateRightButton)) {
            if (!list_press(event, at)) {
                ui_pointer_move(placement().video_on_right ? UiPoint{630, at.y} : UiPoint{8, at.y});
                break;
            }
        } else if (event.is_press()) {
            video_press(event, at);
        }
        ed_refresh_screen();
        cross.draw(at);
    }
    gfx_show_pointer();
}

}  // namespace

void ed_video_pointer_run(UiPoint at) {
    video_pointer_loop(confined(at));
}

void ed_pointer_idle_hook(UiPoint vga) {
    if (ed_single_screen()) return;
    if (const std::optional<UiPoint> start = ed_pointer_enters_video(vga, placement()))
        video_pointer_loop(*start);
}

}  // namespace kestrel
