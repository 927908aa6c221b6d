/*
 * Decides what the monitor shows. It makes sets of displays over the board's pictures, and the
 * present layout tells which of them a buffer number stands for. dvi_display_setup has to fill the
 * sets before a buffer is shown, and replaces them all when the output changes.
 * dvi_set_display_mode draws a layout's frame or starts the live input, then shows buffer 0. The
 * layout, the current buffer and the handles are shared through state().
 */
#include "engine/board/display.h"

#include "engine/board/commands.h"
#include "engine/board/fields.h"
#include "engine/board/input_registers.h"
#include "media/system_block.h"
#include "platform/board/driver.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// The displays that stand for bitmaps 0 to 3 in one family of layouts.
using DisplaySet = std::array<DisplayHandle, 4>;

// The handles are replaced by each setup, so copies must not be kept across one. There are three
// display buffers, so the fourth entry of the first two sets keeps its default.
struct DisplayState {
    DisplaySet whole_buffers{};
    DisplaySet full_screen{};
    DisplaySet capture_slots{};
    DisplayHandle live = kBlankDisplay;
    BoardLayout layout = BoardLayout::Plain;
    int current_buffer = 0;
    bool yc_output = false;
};

DisplayState& state() {
    return machine_local<DisplayState>();
}

// The layouts' values carry this bit: 64, 192 (0xC0) and 193 (0xC1) have it, while 16 to 21 and 32
// do not. A new layout's value has to keep to this.
bool is_live(BoardLayout layout) {
    constexpr int kLiveBit = 0x40;
    return (static_cast<int>(layout) & kLiveBit) != 0;
}

// Number 1 is the whole of buffer 1 in Plain, its top left quarter in FullScreen and slot 1 in
// CaptureSlots. Live and LiveFullScreen have one picture and ignore the number. Where a set is
// indexed, a number above 3 throws.
DisplayHandle display_of(int bitmap) {
    const DisplayState& display = state();
    switch (display.layout) {
        case BoardLayout::FullScreen: return display.full_screen.at(bitmap);
        case BoardLayout::CaptureSlots: return display.capture_slots.at(bitmap);
        case BoardLayout::Live: return display.live;
        case BoardLayout::LiveFullScreen: return display.capture_slots[0];
        // With a single screen, buffer 0 stays on show whichever one is asked for.
        case BoardLayout::EffectRender:
            return display.whole_buffers.at(system_block().single_screen ? 0 : bitmap);
        default: return display.whole_buffers.at(bitmap);
    }
}

// Y/C goes before the other choices and takes the place of an alternate display, which is released
// first. When no case fits, as when the format is already RgbFixed, the board keeps the format it
// has.
void select_display_format() {
    const SystemBlock& block = system_block();
    constexpr int kRgbStandard = 2;
    if (state().yc_output) {
        if (block.alternate_display) board_release_alternate_display();
        board_select_display_format(block.is_pal ? DisplayFormat::YcPal : DisplayFormat::YcNtsc);
    } else if (block.alternate_display) {
        board_select_display_format(DisplayFormat::Alternate);
    } else if (block.display_standard == kRgbStandard && board_display_format() != DisplayFormat::RgbFixed) {
        board_select_display_format(DisplayFormat::Rgb);
    }
}

// Takes four pictures at most, since the set is indexed without a check. Entries past the last
// picture keep the default handle.
DisplaySet create_displays(std::span<const BoardPicture> pictures, int width, int height) {
    DisplaySet set{};
    for (std::size_t i = 0; i < pictures.size(); ++i)
        set[i] = board_create_display({pictures[i], width, height});
    return set;
}

// Each fill is as wide as its pitch, so it covers memory without gaps. The first one runs on well
// past slot 0, for 4 * 288 = 1152 lines.
void clear_live_pictures() {
    constexpr int kLines = 288;
    constexpr int kLastSlotLines = 384;
    dvi_cmd_fill(kCaptureSlots[0].y, kNarrowPitch, kNarrowPitch, 4 * kLines, kBlackLuma);
    dvi_cmd_fill(kCaptureSlots[0].u, kChromaPitch, kChromaPitch, kLines, kNeutralChroma);
    dvi_cmd_fill(kCaptureSlots[3].y, kNarrowPitch, kNarrowPitch, kLastSlotLines, kBlackLuma);
    dvi_cmd_fill(kCaptureSlots[3].u, kChromaPitch, kChromaPitch, kLastSlotLines / kChromaScale,
                 kNeutralChroma);
}

// Colour takes one line more than the rows cover; a footer's starts one line late, clear of the picture's.
void copy_band(const BoardPicture& image, int row, int rows) {
    const BoardPicture place = dvi_buffer_at(0, 0, row);
    const BoardAddress colour = row == 0 ? place.u : place.u + kChromaPitch;
    dvi_cmd_copy_rect(image.y, place.y, kWidePitch, kDisplayWidth, rows);
    dvi_cmd_copy_rect(image.u, colour, kChromaPitch, kChromaPitch, rows / kChromaScale + 1);
}

void frame_two_pictures(const BoardPicture& header) {
    constexpr int kShortBand = 24;
    if (system_block().single_screen) {
        // No header is drawn here, and the footer takes rows 264 to 287: 24 + 240, and 24 more.
        copy_band(kFooterImage, kShortBand + kPictureHeight, kShortBand);
    } else {
        copy_band(header, 0, kScreenBandHeight);
        copy_band(kFooterImage, kScreenBandHeight + kPictureHeight, kScreenBandHeight);
    }
}

void draw_layout(BoardLayout layout) {
    // Done for each layout that is not live, so nothing of the last one is left. A layout without
    // a frame, such as Plain, stays cleared.
    dvi_fill_picture(dvi_buffer_at(0), kDisplayWidth, kDisplayHeight, Yuv{});
    switch (layout) {
        case BoardLayout::TwoPictures: return frame_two_pictures(kEditHeaderImage);
        case BoardLayout::Trim: return frame_two_pictures(kTrimHeaderImage);
        case BoardLayout::SceneList: return copy_band(kSceneListHeaderImage, 0, kScreenBandHeight);
        case BoardLayout::StillList: return copy_band(kStillListHeaderImage, 0, kScreenBandHeight);
        default: return;
    }
}

}  // namespace

BoardPicture dvi_buffer_at(int buffer, int x, int y) {
    return kDisplayBuffers.at(buffer).moved(x, y);
}

void dvi_set_display_mode(BoardLayout layout) {
    // Comes first, or the digitiser could go on writing into pictures that are being cleared or
    // drawn.
    dvi_stop_input();
    if (is_live(layout)) {
        clear_live_pictures();
        dvi_start_input(layout);
    } else {
        draw_layout(layout);
    }
    // Without the wait, a half-drawn frame could come on show. The layout must be stored before
    // the buffer is shown, because display_of reads it.
    dvi_cmdlist_wait();
    state().layout = layout;
    dvi_show_buffer(0);
}

BoardLayout dvi_display_mode() {
    return state().layout;
}

// Does not touch the current buffer, so blanking the monitor does not lose track of the last
// frame.
void dvi_show_bitmap(int buffer) {
    board_show_display(buffer < 0 ? kBlankDisplay : display_of(buffer));
}

int dvi_current_buffer() {
    return state().current_buffer;
}

void dvi_show_buffer(int buffer) {
    state().current_buffer = buffer;
    dvi_show_bitmap(buffer);
}

// Changes the layout and the display only: nothing is cleared, and a running input is not stopped.
void dvi_display_reset() {
    state().layout = BoardLayout::Plain;
    dvi_show_buffer(0);
}

void dvi_copy_display_buffer(int from, int to) {
    dvi_copy_picture(dvi_buffer_at(from), dvi_buffer_at(to), kDisplayWidth, kDisplayHeight);
    dvi_cmdlist_wait();
}

void dvi_copy_buffer_to_others(int buffer) {
    for (int other = 0; other < kDisplayBufferCount; ++other) {
        if (other != buffer) dvi_copy_display_buffer(buffer, other);
    }
}

// The flag is set first because the setup reads it to choose the format. The setup shows none of
// the displays it makes.
void dvi_set_yc_output(bool on) {
    state().yc_output = on;
    dvi_display_setup();
}

// The monitor is blanked first and stays so: nothing here shows a buffer again. The fills are only
// queued, so the command list must have been started before.
void dvi_display_init() {
    dvi_show_bitmap(-1);
    dvi_display_setup();
    state().layout = BoardLayout::Plain;
    state().current_buffer = 0;
    for (const BoardPicture& buffer : kDisplayBuffers) {
        dvi_fill_picture(buffer, kDisplayWidth, kDisplayHeight, Yuv{});
    }
}

void dvi_display_setup() {
    board_reset_displays();
    select_display_format();
    DisplayState& display = state();
    display.whole_buffers = create_displays(kDisplayBuffers, kDisplayWidth, kDisplayHeight);
    display.full_screen = create_displays(kDisplayBuffers, kPictureWidth, kPictureHeight);
    display.capture_slots = create_displays(kCaptureSlots, kPictureWidth, kPictureHeight);
    // A single screen shows the live picture within a whole 512 x 480 display. Otherwise slot 0's
    // display is shared, not made a second time.
    display.live = system_block().single_screen
                       ? board_create_display({kLiveScreen, kDisplayWidth, kDisplayHeight})
                       : display.capture_slots[0];
}

void dvi_display_release() {
    if (system_block().alternate_display) {
        board_release_alternate_display();
        board_select_display_format(DisplayFormat::Rgb);
    }
    dvi_driver_unbind();
}

}  // namespace kestrel
