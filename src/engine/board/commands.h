// Picture work on the board, as packets for its pixel processor. Work that would reach outside board memory
// is not done. Wait for the list before reading what a packet has made.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/board/memory.h"

namespace kestrel {

bool dvi_cmdlist_idle();
void dvi_cmdlist_wait();

// ---- One plane ----

void dvi_cmd_fill(BoardAddress address, int pitch, int width, int lines, uint8_t value);
void dvi_cmd_copy_rect(BoardAddress source, BoardAddress destination, int pitch, int width, int lines);
// Shrinks to width >> shift_x by lines >> shift_y.
void dvi_cmd_scale(BoardAddress source, BoardAddress destination, int pitch, int width, int lines,
                   int shift_x, int shift_y);

// Font 0 is bold and font 1 plain, both 8 x 13; font 2 is 5 x 8. The destination is the text's top left. A
// negative size means a plane with lines of 256 bytes instead of 512.
constexpr int kBoardTextSize = 2;
void dvi_cmd_text(int font, BoardAddress destination, std::string_view text, int size, uint8_t colour);
int dvi_text_width(int font, std::string_view text);

// ---- The luminance of a display buffer ----

// Inverts the rectangle.
void dvi_cmd_rect_op(int buffer, int x, int y, int width, int lines);
// Draws the pointer's cross-hair, 16 x 16.
void dvi_cmd_draw_marker(int buffer, int x, int y);
// Keep and put back what a marker at that place covers.
void dvi_save_under_marker(int buffer, int x, int y);
void dvi_restore_under_marker(int buffer, int x, int y);
void dvi_draw_text(int buffer, int x, int y, int font, std::string_view text, uint8_t colour);

// ---- All three planes; colour sizes are rounded up ----

void dvi_fill_picture(const BoardPicture& corner, int width, int lines, Yuv colour);
void dvi_fill_rect_rgb(int buffer, int x, int y, int width, int lines, Rgb colour);
void dvi_copy_picture(const BoardPicture& source, const BoardPicture& destination, int width, int lines);
// From 256 x 240 to 128 x 120.
void dvi_halve_picture(const BoardPicture& source, const BoardPicture& destination);

// Lays an overlay slot on the picture at (x, y) of the buffer, offset by (dx, dy).
void rtv_place_overlay(int buffer, int x, int y, int slot, int dx, int dy);

// Decodes the compressed picture at `data`, which is in one of the catalogue's formats. Damaged data gives
// black.
void rtv_decode_builtin(int format, BoardAddress data, const BoardPicture& destination,
                        const BoardPicture& reference);
void rtv_decode_plane(int format, BoardAddress data, BoardAddress destination, BoardAddress reference,
                      int pitch);

}  // namespace kestrel
