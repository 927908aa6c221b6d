// The VGA screen: 640 x 480 pixels of 16 colours, its palette and its display mode. It outlives programs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/geometry.h"

namespace kestrel {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr Rect kScreenRect{0, 0, kScreenWidth - 1, kScreenHeight - 1};
constexpr int kScreenPlanes = 4;
constexpr int kScreenColours = 16;

using Colour = uint8_t;  // an index into the palette

// In the one-monitor set-up the board's picture shows wherever the screen has this colour.
constexpr Colour kVideoKeyColour = 2;

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};
using Palette = std::array<Rgb, kScreenColours>;

// An off-screen picture of the screen's depth, one byte a pixel.
struct Bitmap {
    Bitmap(int width, int height)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}
    Rect rect() const { return {0, 0, width - 1, height - 1}; }
    Colour at(Point p) const { return pixels[static_cast<std::size_t>(p.y) * width + p.x]; }
    bool operator==(const Bitmap&) const = default;

    int width;
    int height;
    std::vector<Colour> pixels;
};

enum class DisplayMode : uint8_t { Text, Graphics };

// Entering a mode clears the screen to colour 0. The text screen is drawn into the same pixels, by DOS.
void gfx_set_display_mode(DisplayMode mode);
DisplayMode gfx_display_mode();
uint32_t gfx_mode_switches();  // how often that has happened

void gfx_write_palette(const Palette& palette);
Palette gfx_palette();

// The screen's pixels, row after row. The pointer is no part of them: it is laid over at display time.
std::span<const Colour> gfx_screen_pixels();
Bitmap gfx_screen_copy();

// Rises whenever what the monitor shows may have changed: pixels, palette, mode or pointer.
uint32_t gfx_screen_version();

// The screen's memory seen as one bit a pixel, 80 bytes a row, leftmost pixel in bit 7. A write goes to all
// four planes, so a set bit becomes colour 15 and a clear bit colour 0; a read gives plane 0.
// Offsets outside the screen are ignored.
constexpr int kScreenRowBytes = kScreenWidth / 8;
void gfx_write_screen_byte(int offset, uint8_t bits);
uint8_t gfx_read_screen_byte(int offset);

}  // namespace kestrel
