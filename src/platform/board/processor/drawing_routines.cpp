/*
 * Carries out the drawing packets. A routine takes its words strictly in packet order, joins plane
 * addresses with the sizes that follow them through `sized`, and hands the planes to functions
 * that work on the samples. Words without a use must still be skipped, or the operands after them
 * would be misread. Nothing is kept between packets.
 */
#include <vector>

#include "platform/board/picture/compose.h"
#include "platform/board/processor/microcode.h"
#include "platform/board/processor/routines.h"

namespace kestrel {
namespace {

std::string_view text_at(BoardAddress address) {
    constexpr std::size_t kLongestText = 256;
    const std::string_view text = bytes_text(board_memory(address, kLongestText));
    // Without a zero byte the text is the full 256 bytes. A start too close to the end of board
    // memory gives an empty text.
    return text.substr(0, text.find('\0'));
}

}  // namespace

void routine_fill(Operands operands) {
    const PlaneOperand plane = operands.plane();
    const int width = operands.number();
    const int lines = operands.number();
    // `sized` takes no operand words, so the sample can be read in the same call whatever the
    // order of evaluation.
    plane_fill(plane.sized(width, lines), operands.sample());
}

void routine_text(Operands operands) {
    const BoardAddress font_address = operands.address();
    const std::string_view text = text_at(operands.address());
    const PlaneOperand destination = operands.plane();
    operands.skip(2);  // the fonts have one size each
    const uint8_t colour = operands.sample();
    operands.skip(2);
    // The font's byte count comes last in the packet, so parsing has to wait until here.
    const auto font = Font::parse(board_memory(font_address, operands.word()));
    // The line length is a divisor below and must be above 0.
    if (!font || destination.pitch <= 0) return;

    // Planes start on a multiple of their line length, so this stops the text at the end of its line.
    const int room = destination.pitch - static_cast<int>(destination.address % destination.pitch);
    // For example, address 5000 with a line length of 512 lies in column 392, which leaves room
    // for 120 samples.
    plane_draw_text(destination.sized(room, font->height()), *font, text, colour);
}

void routine_copy(Operands operands) {
    const PlaneOperand source = operands.plane();
    const PlaneOperand destination = operands.plane();
    const int width = operands.number();
    const int lines = operands.number();
    operands.skip(1);
    const uint16_t raster = operands.word();
    // Taken for a plain copy too, as the flag that asks for the key stands behind it.
    const uint8_t key = operands.sample();
    const bool keyed = operands.word() != 0;

    const Plane to = destination.sized(width, lines);
    if (keyed) {
        plane_copy_keyed(source.sized(width, lines), to, key);
    } else {
        plane_copy(source.sized(width, lines), to);
    }
    // Inverting is a second pass over the destination, after the copy.
    if (raster == kRasterInvert) plane_invert(to);
}

void routine_scale(Operands operands) {
    const PlaneOperand source = operands.plane();
    const PlaneOperand destination = operands.plane();
    const int width = operands.number();
    const int lines = operands.number();
    const int new_width = operands.number();
    const int new_lines = operands.number();
    plane_scale(source.sized(width, lines), destination.sized(new_width, new_lines));
}

void routine_mix(Operands operands) {
    const PlaneOperand a = operands.plane();
    const PlaneOperand b = operands.plane();
    const PlaneOperand destination = operands.plane();
    const int width = operands.number();
    const int lines = operands.number();
    plane_mix(a.sized(width, lines), b.sized(width, lines), destination.sized(width, lines),
              operands.sample());
}

void routine_mask_merge(Operands operands) {
    const PlaneOperand a = operands.plane();
    const PlaneOperand b = operands.plane();
    const PlaneOperand mask = operands.plane();
    const PlaneOperand destination = operands.plane();
    const int width = operands.number();
    const int lines = operands.number();
    plane_merge(a.sized(width, lines), b.sized(width, lines), mask.sized(width, lines),
                destination.sized(width, lines));
}

void routine_polygon(Operands operands) {
    struct StoredVertex {
        LeI16 y;
        LeI16 x;
    };
    const PlaneOperand plane = operands.plane();
    const int width = operands.number();
    const int lines = operands.number();
    operands.skip(2);
    const std::size_t count = operands.word();
    const ByteView stored = board_memory(operands.address(), count * sizeof(StoredVertex));

    std::vector<Vertex> outline;
    // The outline's length is also the read position. Three vertices fill 12 bytes: the reads at
    // 0, 4 and 8 succeed and the one at 12 ends the loop. If the range is not all board memory,
    // the outline stays empty.
    while (const auto vertex = read_record<StoredVertex>(stored, outline.size() * sizeof(StoredVertex))) {
        outline.push_back({vertex->x, vertex->y});
    }
    plane_fill_polygon(plane.sized(width, lines), outline, operands.sample());
}

void routine_overlay(Operands operands) {
    const Planes picture = board_planes(operands.picture());
    // Braces evaluate from left to right, so the slot's two addresses are taken in packet order.
    const Planes overlay = board_planes(OverlaySlot{operands.address(), operands.address()});
    const int dx = operands.number();
    const int dy = operands.number();
    picture_overlay(picture, overlay, dx, dy);
}

}  // namespace kestrel
