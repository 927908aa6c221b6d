/*
 * Keeps the screen in shared state as one byte a pixel and offers it both as pixels and as one-bit
 * screen memory. Changes to mode, palette or pixels are stored first and then raise the version.
 */
#include "platform/graphics/screen.h"

#include "platform/graphics/shared_state.h"

namespace kestrel {
namespace {

constexpr int kPixelsPerByte = 8;

std::span<Colour> pixels_of_byte(int offset) {
    // Beyond offset 38399 the span is empty, so loops over it do nothing and a read gives 0.
    if (offset < 0 || offset >= kScreenRowBytes * kScreenHeight) return {};
    return std::span(screen_state().pixels).subspan(offset * kPixelsPerByte, kPixelsPerByte);
}

}  // namespace

void gfx_set_display_mode(DisplayMode mode) {
    ScreenState& screen = screen_state();
    // Entering graphics mode again does clear the screen and count as a switch.
    if (mode == DisplayMode::Text && screen.mode == DisplayMode::Text) return;
    screen.pixels.fill(0);
    ++screen.mode_switches;
    screen.mode = mode;
    screen_changed();
}

DisplayMode gfx_display_mode() {
    return screen_state().mode;
}

uint32_t gfx_mode_switches() {
    return screen_state().mode_switches;
}

void gfx_write_palette(const Palette& palette) {
    screen_state().palette = palette;
    screen_changed();
}

Palette gfx_palette() {
    return screen_state().palette;
}

// This is a live view that later drawing changes; gfx_screen_copy gives a lasting picture.
std::span<const Colour> gfx_screen_pixels() {
    return screen_state().pixels;
}

Bitmap gfx_screen_copy() {
    Bitmap copy(kScreenWidth, kScreenHeight);
    std::ranges::copy(gfx_screen_pixels(), copy.pixels.begin());
    return copy;
}

uint32_t gfx_screen_version() {
    return screen_state().version;
}

void gfx_write_screen_byte(int offset, uint8_t bits) {
    for (Colour& pixel : pixels_of_byte(offset)) {
        // Bits are used from the top down: 0xA0 gives 15, 0, 15 and then five zeros.
        pixel = (bits & 0x80) ? kScreenColours - 1 : 0;
        bits = static_cast<uint8_t>(bits << 1);
    }
    screen_changed();
}

uint8_t gfx_read_screen_byte(int offset) {
    unsigned bits = 0;
    for (const Colour pixel : pixels_of_byte(offset)) bits = bits << 1 | (pixel & 1);
    return static_cast<uint8_t>(bits);
}

}  // namespace kestrel
