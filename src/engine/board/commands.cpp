/*
 * Turns picture work into packets for the board's pixel processor. A drawing function opens one
 * packet, or one for each plane of a picture, and ends it with the routine that does the work. The
 * calls return while the work is still queued, and packets run in the order they were written, so
 * a later one can build on what an earlier one made. The count given to dvi_cmd_begin must match
 * the words then written: an address takes two, a plane with its pitch four and a picture six.
 */
#include "engine/board/commands.h"

#include <cstdlib>

#include "engine/board/command_list.h"
#include "engine/board/display.h"
#include "engine/frame/overlay_path.h"
#include "media/catalog.h"
#include "platform/board/processor/microcode.h"
#include "platform/graphics/font.h"

namespace kestrel {
namespace {

// Of the formats that share the general packet, the one that is sent without a reference picture.
constexpr int kFormatToSlot = 4;
constexpr std::size_t kLongestText = 255;

const BoardRoutines& routines() {
    return system_block().routines;
}

struct CopyStyle {
    int raster = kRasterCopy;
    int key = 0;  // 0: every sample is copied
};

// Source and destination have pitches of their own, so this also copies between planes whose lines
// differ in length. Two planes of four words and seven single words make the 15 operands.
void copy_packet(BoardAddress source, int source_pitch, BoardAddress destination, int pitch, int width,
                 int lines, CopyStyle style = {}) {
    dvi_cmd_begin(15)
        .plane(source, source_pitch)
        .plane(destination, pitch)
        .words({width, lines, 2, style.raster, style.key, style.key != 0 ? 1 : 0, style.key})
        .run(routines().copy);
}

int chroma_size(int pixels) {
    return divide_rounding_up(pixels, kChromaScale);
}

// A font number out of range falls back to slot 0, so text still comes out.
int font_slot(int font) {
    return font >= 0 && font < kBoardFonts ? font : 0;
}

uint32_t decode_routine(int format) {
    const auto& decoders = routines().decode;
    // Rtv21 data goes to the Rtv20 routine, whatever its own place in the table holds.
    if (format == kFormatRtv21) return decoders[kFormatRtv20];
    // A format below zero or past the table's end gets the plane decoder instead of a read outside
    // the table.
    const bool known = format >= 0 && static_cast<std::size_t>(format) < std::size(decoders);
    return known ? decoders[format].get() : static_cast<uint32_t>(Routine::DecodePlane);
}

// The decoder keeps a word of its own inside the packet.
void decode_intra(BoardAddress data, const BoardPicture& destination) {
    constexpr int kOperands = 16;
    // In bytes from the packet's start: a head of 4 words, 16 operands and a jump of 4 make 24
    // words, or 48 bytes. It must change with the operand count, or the address would point at
    // some other word.
    constexpr BoardAddress kOwnWord = 48;
    CommandPacket packet = dvi_cmd_alloc(kPacketFrameWords + kOperands + kSkipWords + 1);
    packet.operands(kOperands);
    packet.address(destination.y).words({destination.pitch});
    packet.address(destination.u).words({kChromaPitch}).address(destination.v).words({kChromaPitch});
    packet.address(data).address(kMicrocodePlace).words({1}).address(packet.start() + kOwnWord);
    packet.skip(1).words({0}).run(decode_routine(kFormatRtv15));
}

}  // namespace

void dvi_cmd_fill(BoardAddress address, int pitch, int width, int lines, uint8_t value) {
    dvi_cmd_begin(10)
        .plane(address, pitch)
        .words({width, lines, value, 1, 0, kRasterFill})
        .run(routines().fill);
}

void dvi_cmd_copy_rect(BoardAddress source, BoardAddress destination, int pitch, int width, int lines) {
    copy_packet(source, pitch, destination, pitch, width, lines);
}

void dvi_cmd_scale(BoardAddress source, BoardAddress destination, int pitch, int width, int lines,
                   int shift_x, int shift_y) {
    // The shrunken size is sent beside the full one: 256 x 240 with shifts of 1 gives 128 x 120. A
    // shift drops the remainder, so 15 becomes 7.
    dvi_cmd_begin(13)
        .plane(source, pitch)
        .plane(destination, pitch)
        .words({width, lines, width >> shift_x, lines >> shift_y, 0})
        .run(routines().scale);
}

void dvi_cmd_text(int font, BoardAddress destination, std::string_view text, int size, uint8_t colour) {
    constexpr int kOperands = 14;
    // Longer text is cut, which holds the inline data to (255 + 2) / 2 = 128 words.
    text = text.substr(0, kLongestText);
    // Leaves at least one zero byte after the text: 5 characters take 3 words with one zero, 4
    // take 3 words with two, and empty text takes one zero word.
    const int text_words = static_cast<int>(text.size() + 2) / 2;
    // The cast keeps a character above 127 from turning negative and spilling into the other half
    // of its word. The first of a pair goes in the low byte, so "AB" becomes 0x4241.
    const auto character = [&](std::size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };

    CommandPacket packet = dvi_cmd_alloc(kSkipWords + text_words + kPacketFrameWords + kOperands);
    // The text lies ahead of the operands, behind a jump. Its address has to be taken here, before
    // the writing moves the position on.
    const BoardAddress inline_text = packet.skip(text_words).position();
    for (int i = 0; i < text_words; ++i) packet.words({character(2 * i) | character(2 * i + 1) << 8});

    const SystemBlock& block = system_block();
    packet.operands(kOperands).address(block.font_address[font_slot(font)]).address(inline_text);
    packet.plane(destination, size < 0 ? kNarrowPitch : kWidePitch);
    packet.words({0, std::abs(size), colour, 255, 32, block.font_word[font_slot(font)]}).run(routines().text);
}

// Multiplies the one width in the font's header by the number of characters. Gives 0 when the
// header cannot be read.
int dvi_text_width(int font, std::string_view text) {
    const BoardAddress address = system_block().font_address[font_slot(font)];
    const auto header = read_record<FontFileHeader>(board_memory(address, sizeof(FontFileHeader)));
    return header ? header->width * static_cast<int>(text.size()) : 0;
}

// A copy of the rectangle onto itself, so the raster operation alone changes it. The colour planes
// are left as they are.
void dvi_cmd_rect_op(int buffer, int x, int y, int width, int lines) {
    const BoardAddress place = dvi_buffer_at(buffer, x, y).y;
    copy_packet(place, kWidePitch, place, kWidePitch, width, lines, {.raster = kRasterInvert});
}

void dvi_cmd_draw_marker(int buffer, int x, int y) {
    // Cut at the right edge, or it would come in again on the left.
    const int width = std::min(kMarkerSize, kDisplayWidth - x);
    // At x = 505 only 7 columns are copied. Samples of the key value are left out, so the picture
    // shows through around the lines.
    copy_packet(kMarkerImage, kWidePitch, dvi_buffer_at(buffer, x, y).y, kWidePitch, width, kMarkerSize,
                {.key = kMarkerTransparent});
}

// There is one save area, so a second save overwrites the first. Save and restore must be given
// the same buffer and place; both run over the right edge alike, so each byte goes back to where
// it came from.
void dvi_save_under_marker(int buffer, int x, int y) {
    dvi_cmd_copy_rect(dvi_buffer_at(buffer, x, y).y, kMarkerSave, kWidePitch, kMarkerSize, kMarkerSize);
}

void dvi_restore_under_marker(int buffer, int x, int y) {
    dvi_cmd_copy_rect(kMarkerSave, dvi_buffer_at(buffer, x, y).y, kWidePitch, kMarkerSize, kMarkerSize);
}

void dvi_draw_text(int buffer, int x, int y, int font, std::string_view text, uint8_t colour) {
    dvi_cmd_text(font, dvi_buffer_at(buffer, x, y).y, text, kBoardTextSize, colour);
}

// The colour planes have a fixed pitch, whatever that of the luminance. Their size is rounded up,
// or the last columns and lines of an uneven size would keep their old colour.
void dvi_fill_picture(const BoardPicture& corner, int width, int lines, Yuv colour) {
    dvi_cmd_fill(corner.y, corner.pitch, width, lines, colour.y);
    dvi_cmd_fill(corner.u, kChromaPitch, chroma_size(width), chroma_size(lines), colour.u);
    dvi_cmd_fill(corner.v, kChromaPitch, chroma_size(width), chroma_size(lines), colour.v);
}

void dvi_fill_rect_rgb(int buffer, int x, int y, int width, int lines, Rgb colour) {
    dvi_fill_picture(dvi_buffer_at(buffer, x, y), width, lines, yuv_from_rgb(colour));
}

void dvi_copy_picture(const BoardPicture& source, const BoardPicture& destination, int width, int lines) {
    copy_packet(source.y, source.pitch, destination.y, destination.pitch, width, lines);
    dvi_cmd_copy_rect(source.u, destination.u, kChromaPitch, chroma_size(width), chroma_size(lines));
    dvi_cmd_copy_rect(source.v, destination.v, kChromaPitch, chroma_size(width), chroma_size(lines));
}

// Takes the wide pitch for the luminance of both pictures without looking at their own, so neither
// may be a narrow one.
void dvi_halve_picture(const BoardPicture& source, const BoardPicture& destination) {
    dvi_cmd_scale(source.y, destination.y, kWidePitch, kPictureWidth, kPictureHeight, 1, 1);
    dvi_cmd_scale(source.u, destination.u, kChromaPitch, kChromaWidth, kChromaHeight, 1, 1);
    dvi_cmd_scale(source.v, destination.v, kChromaPitch, kChromaWidth, kChromaHeight, 1, 1);
}

void rtv_place_overlay(int buffer, int x, int y, int slot, int dx, int dy) {
    // Out of view, nothing is queued and the slot number is not looked at.
    if (!rtv_overlay_in_view({dx, dy})) return;
    const OverlaySlot& image = kOverlaySlots.at(slot);
    CommandPacket packet = dvi_cmd_begin(12).picture(dvi_buffer_at(buffer, x, y));
    packet.address(image.luma).address(image.chroma).words({dx, dy}).run(routines().overlay);
}

void rtv_decode_builtin(int format, BoardAddress data, const BoardPicture& destination,
                        const BoardPicture& reference) {
    if (format == kFormatRtv15) return decode_intra(data, destination);

    const bool has_reference = format != kFormatToSlot;
    // Two pictures of 6 words, three pitches, two addresses of 2 and two single words make 21.
    // Without a reference, its 6 words and one single word fall away, which leaves 14.
    CommandPacket packet = dvi_cmd_begin(has_reference ? 21 : 14);
    if (has_reference) packet.picture(reference);
    packet.picture(destination).words({destination.pitch, kChromaPitch, kChromaPitch});
    packet.address(data).address(kMicrocodePlace).words({0});
    if (has_reference) packet.words({0});
    packet.run(decode_routine(format));
}

void rtv_decode_plane(int format, BoardAddress data, BoardAddress destination, BoardAddress reference,
                      int pitch) {
    // Four addresses of two words and one pitch, which serves the reference and the destination
    // alike.
    CommandPacket packet = dvi_cmd_begin(9).address(reference).words({pitch}).address(destination);
    packet.address(data).address(kMicrocodePlace).run(decode_routine(format));
}

}  // namespace kestrel
