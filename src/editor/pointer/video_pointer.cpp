#include "editor/pointer/video_pointer.h"

#include <array>

#include "base/text.h"
#include "editor/commands/commands.h"
#include "editor/paged_list/paged_list.h"
#include "editor/playback/playback.h"
#include "editor/pointer/crossing.h"
#include "editor/state.h"
#include "engine/board/display.h"
#include "engine/board/transfer.h"
#include "media/system_block.h"
#include "platform/graphics/input.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

constexpr int kArm = 7;
constexpr uint8_t kCrossLuma = 235;

// The cross-hair, with the picture that it covers.
class CrossHair {
public:
    void draw(UiPoint at) {
        at_ = at;
        picture_ = dvi_buffer_at(dvi_current_buffer());
        for (int i = 0; i < 2 * kArm + 1; ++i) {
            across_[i] = swap(at.x - kArm + i, at.y);
            down_[i] = swap(at.x, at.y - kArm + i);
        }
        drawn_ = true;
    }

    void erase() {
        if (!drawn_) return;
        for (int i = 2 * kArm; i >= 0; --i) {
            put(at_.x, at_.y - kArm + i, down_[i]);
            put(at_.x - kArm + i, at_.y, across_[i]);
        }
        drawn_ = false;
    }

private:
    BoardAddress address(int x, int y) const {
        return picture_.y + static_cast<BoardAddress>(std::clamp(y, 0, kDisplayHeight - 1) * picture_.pitch +
                                                      std::clamp(x, 0, kDisplayWidth - 1));
    }
    uint8_t swap(int x, int y) {
        std::array<uint8_t, 1> old{};
        dvi_board_read(old, address(x, y));
        put(x, y, kCrossLuma);
        return old[0];
    }
    void put(int x, int y, uint8_t value) {
        const std::array<uint8_t, 1> bytes{value};
        dvi_board_write(bytes, address(x, y));
    }

    UiPoint at_{};
    BoardPicture picture_{};
    std::array<uint8_t, 2 * kArm + 1> across_{};
    std::array<uint8_t, 2 * kArm + 1> down_{};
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
                cross.draw(at);
            }
            ui_input_idle();
            continue;
        }
        cross.erase();
        const InputEvent event = ui_event_wait();
        if (event.is_keyboard() && ed_paged_list_is_up() && (event.is_paging() || event.with_alt())) {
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
