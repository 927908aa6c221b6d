/*
 * Steers the digitiser in two ways: register sets are written to board memory, and single values
 * go out as input commands. dvi_start_input writes a whole set, then the standard and timing, and
 * dvi_stop_input ends the capture. In between, dvi_load_input_regs can move the picture to another
 * slot.
 */
#include "engine/board/input_registers.h"

#include "engine/board/transfer.h"
#include "media/system_block.h"
#include "platform/board/digitiser.h"

namespace kestrel {
namespace {

constexpr uint32_t kNarrowLines = 5u << 24;
constexpr uint32_t kWideLines = 6u << 24;
constexpr uint32_t kControlStopped = 0x08040010;
constexpr uint32_t kControlRunning = 0x08060010;

// An NTSC start takes 240 lines as they come; a PAL one (bit 0 set) takes 288 from the line before and scales
// them to the same height.
constexpr int kNtscLinesAfterStart = 240;
constexpr int kPalLinesAfterStart = 287;
constexpr int kWholeVerticalScale = 0x1FF;
// 0x1A9 to 0x1FF is 425 to 511, close to the 240 to 288 of the lines.
constexpr int kPalVerticalScale = 0x1A9;

// The addresses of a set, without its control words.
constexpr std::size_t kAddressBytes = 20;

// Both fields get the same addresses, so they land on the same memory. The line code is put in
// from bit 24 up, so an address has to fit below that.
InputRegisterSet register_set(const BoardPicture& picture) {
    const bool wide = picture.pitch == kWidePitch;
    const InputRegisterSet::Field field{{picture.y | (wide ? kWideLines : kNarrowLines)},
                                        {picture.u | kNarrowLines}};
    return {{field, field}, wide ? kControlStopped : kControlRunning};
}

void send(InputRegister number, int value) {
    board_input_command(input_write_command(number, value));
}

void send_standard(BoardLayout layout) {
    const SystemBlock& block = system_block();
    const int width_class = block.compression.get(CompressionPurpose::Capture).width_class;
    // Only CaptureSlots can be half width. The codes come to 0x03 or 0x05 for NTSC and 0x0C or
    // 0x0E for PAL.
    const bool full_width = layout != BoardLayout::CaptureSlots || width_class == kFullWidthClass;
    constexpr int kNtsc = 0x03;
    constexpr int kPal = 0x0C;
    constexpr int kHalfWidth = 2;
    send(InputRegister::Standard, (block.is_pal ? kPal : kNtsc) + (full_width ? 0 : kHalfWidth));
}

}  // namespace

// A start of 34 sends 34 and 274, which is 240 lines; 35 sends 34 and 322, which is 288.
void dvi_send_vertical_start(int start) {
    const bool pal_scaling = (start & 1) != 0;
    send(InputRegister::VerticalStart, pal_scaling ? start - 1 : start);
    send(InputRegister::VerticalEnd, start + (pal_scaling ? kPalLinesAfterStart : kNtscLinesAfterStart));
    send(InputRegister::VerticalScale, pal_scaling ? kPalVerticalScale : kWholeVerticalScale);
}

void dvi_load_input_regs(int slot) {
    if (!system_block().has_capture_board) return;
    const InputRegisterSet set = register_set(kCaptureSlots.at(slot));
    // The control words stay as dvi_start_input wrote them.
    dvi_board_write(bytes_of(set).first(kAddressBytes), kInputRegisterBlock);
}

int dvi_input_status_bit() {
    return system_block().has_capture_board ? board_input_status_bit() : 0;
}

void dvi_start_input(BoardLayout layout) {
    const SystemBlock& block = system_block();
    if (!block.has_capture_board) return;
    // Moving by 128 centres a picture 256 wide in a line of 512.
    const bool windowed = layout == BoardLayout::Live && block.single_screen;
    dvi_board_write(bytes_of(register_set(windowed ? kLiveScreen.moved(128, 16) : kCaptureSlots[0])),
                    kInputRegisterBlock);
    send_standard(layout);
    send(InputRegister::SyncMode, 0x200 + block.sync_mode);
    dvi_send_vertical_start(block.vertical_start);
    // Sent last, so that capture begins with the addresses, standard and timing in place.
    send(InputRegister::Capture, block.frame_start_parity == 0 ? 0x3FF : 0x1FF);
}

void dvi_stop_input() {
    if (system_block().has_capture_board) send(InputRegister::Capture, 0);
}

}  // namespace kestrel
