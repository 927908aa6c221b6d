/*
 * Ties the board to the machine's fields for the running program. Constructing the Board claims
 * the ports and registers the field handler. Each field then refreshes the monitor if needed,
 * plays sound, writes the status word, raises the interrupt and calls the program's callback.
 * Callback, displays and processors belong to the Board, while the display format and the bitmap
 * on show lie in shared state.
 */
#include "platform/board/driver.h"

#include <optional>
#include <vector>

#include "platform/board/ports.h"
#include "platform/board/processor/processor.h"
#include "platform/board/sound/audio_processor.h"
#include "platform/machine/clock.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/outputs.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr DisplayHandle kFirstDisplay = kBlankDisplay + 1;

// What the monitor goes on showing from one program to the next.
struct DisplayState {
    static constexpr std::string_view kSharedName = "board display";

    DisplayFormat format = DisplayFormat::Rgb;
    BoardBitmap shown;  // of no size while the monitor is blank
};

struct Board {
    Board();

    BoardEventCallback callback;
    std::vector<BoardBitmap> displays;
    bool display_changed = false;
    PixelProcessor pixels;
    AudioProcessor audio;
    bool audio_playback = true;
};

PlaneView monitor_plane(ConstPlane plane) {
    if (plane.empty()) return {};
    // The last line counts only its width: V starts half a line in, so a full pitch would reach
    // past its end.
    const std::size_t size = static_cast<std::size_t>(plane.height - 1) * plane.pitch + plane.width;
    return {{plane.data, size}, plane.width, plane.height, plane.pitch};
}

void refresh_monitor() {
    const BoardBitmap& shown = machine_shared<DisplayState>().shown;
    const Planes planes = board_planes(shown.corner, shown.width, shown.height);
    if (planes.y.empty()) {
        machine_blank_monitor();
    } else {
        machine_show_picture(monitor_plane(planes.y), monitor_plane(planes.u), monitor_plane(planes.v));
    }
}

void begin_field(Board& board) {
    if (board.display_changed || board_memory_touched()) refresh_monitor();
    board.display_changed = false;
    if (board.audio_playback) board.audio.play_field();
    // This must follow refresh_monitor, whose own request for the planes marks the memory as
    // touched; otherwise each redraw would cause another. It comes before the callback, so what
    // the program draws there counts for the next field.
    board_memory_forget_touches();

    const uint16_t parity = machine_fields() % 2 != 0 ? kBoardStatusOddField : 0;
    // Written before the interrupt, so that the handler finds the word ready: 0x8001 on an odd
    // field, 0x8000 on an even one.
    write_record(board_memory(kBoardStatusWord, 2), 0, LeU16(kBoardStatusField | parity));
    machine_raise_irq(kBoardIrq);
    if (board.callback) board.callback(kBoardEventField);
}

Board::Board() {
    board_claim_ports();
    // The handler holds a pointer to this Board, which therefore must not be moved or copied.
    machine_on_field([this] { begin_field(*this); });
}

Board& board() {
    return machine_local<Board>();
}

}  // namespace

void board_attach() {
    board();
}

void board_set_event_callback(BoardEventCallback callback) {
    board().callback = std::move(callback);
}

DisplayFormat board_display_format() {
    return machine_shared<DisplayState>().format;
}

void board_select_display_format(DisplayFormat format) {
    machine_shared<DisplayState>().format = format;
}

void board_release_alternate_display() {
    if (board_display_format() == DisplayFormat::Alternate) board_select_display_format(DisplayFormat::Rgb);
}

void board_reset_displays() {
    // The monitor shows a copy of its bitmap, so it is not affected. New handles start at 2 again
    // and may equal old ones.
    board().displays.clear();
}

DisplayHandle board_create_display(const BoardBitmap& bitmap) {
    board().displays.push_back(bitmap);
    return kFirstDisplay + static_cast<int>(board().displays.size()) - 1;
}

void board_show_display(DisplayHandle display) {
    // Handle 2 is index 0. kBlankDisplay gives -1, which converts to a huge index and so counts as
    // unknown.
    const auto index = static_cast<std::size_t>(display - kFirstDisplay);
    const bool known = index < board().displays.size();
    machine_shared<DisplayState>().shown = known ? board().displays[index] : BoardBitmap{};
    board().display_changed = true;
    // A program may blank the monitor as its last act, and see no further field.
    if (!known) machine_blank_monitor();
}

void board_reset_command_lists() {
    board().pixels.halt();
}

void board_start_processor(BoardAddress list) {
    board().pixels.start(list);
    board().pixels.run();
}

void board_run_processor() {
    board().pixels.run();
}

void board_audio_enable_playback(bool on) {
    board().audio_playback = on;
}

}  // namespace kestrel
