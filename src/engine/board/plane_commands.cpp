/*
 * Makes transitions and compresses pictures with packets for the pixel processor. An effect works
 * within one display buffer cut in four: output top left, mask top right, source A below the
 * output and source B below the mask. The whole-picture effects go through kWorkPlanes and queue
 * one packet for each plane. The sources, and the mask for a merge, must be queued before the
 * packet that uses them. Only dvi_read_coded_frame waits for the list; the others return with
 * their work still queued.
 */
#include "engine/board/plane_commands.h"

#include <vector>

#include "engine/board/command_list.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/transfer.h"
#include "media/system_block.h"
#include "platform/board/picture/codec.h"

namespace kestrel {
namespace {

constexpr BoardAddress kUltraQvParameters = 0xFC00;
constexpr BoardAddress kUltraQvTablePlace = 0x161020;

// One of the three planes of a work picture.
struct WorkPlane {
    // Picks y, u or v out of a BoardPicture, so that one loop can serve all three planes.
    BoardAddress BoardPicture::*address;
    int pitch;
    int scale;

    int width() const { return kPictureWidth / scale; }
    int height() const { return kPictureHeight / scale; }
    BoardAddress of(int buffer, WorkArea area) const { return ed_dvi_work_area(buffer, area).*address; }
};

constexpr WorkPlane kWorkPlanes[] = {{&BoardPicture::y, kWidePitch, 1},
                                     {&BoardPicture::u, kChromaPitch, kChromaScale},
                                     {&BoardPicture::v, kChromaPitch, kChromaScale}};

const BoardRoutines& routines() {
    return system_block().routines;
}

// A set other than the two named is taken as the capture slots. A number outside the set throws.
BoardPicture picture_of(PlaneSet set, int buffer) {
    switch (set) {
        case PlaneSet::DisplayBuffers: return dvi_buffer_at(buffer);
        case PlaneSet::RecompressionSlots: return kRecompressionSlots.at(buffer);
        default: return kCaptureSlots.at(buffer);
    }
}

}  // namespace

// SourceB starts at (256, 240). An area that is neither right nor lower, such as Output, starts at
// (0, 0).
BoardPicture ed_dvi_work_area(int buffer, WorkArea area) {
    const bool right = area == WorkArea::Mask || area == WorkArea::SourceB;
    const bool lower = area == WorkArea::SourceA || area == WorkArea::SourceB;
    return dvi_buffer_at(buffer, right ? kPictureWidth : 0, lower ? kPictureHeight : 0);
}

void ed_dvi_cmd_dissolve_plane(BoardAddress a, BoardAddress b, BoardAddress destination, int pitch, int width,
                               int height, uint8_t level) {
    // Three planes of four words and three single words make 15.
    CommandPacket packet = dvi_cmd_begin(15).plane(a, pitch).plane(b, pitch).plane(destination, pitch);
    packet.words({width, height, level}).run(routines().mix);
}

void ed_dvi_cmd_mask_merge_plane(BoardAddress a, BoardAddress b, BoardAddress mask, BoardAddress destination,
                                 int pitch, int width, int height) {
    CommandPacket packet = dvi_cmd_begin(18).plane(a, pitch).plane(b, pitch).plane(mask, pitch);
    packet.plane(destination, pitch).words({width, height}).run(routines().mask_merge);
}

void ed_dvi_cmd_fill_polygon_plane(BoardAddress plane, int pitch, int width, int height,
                                   std::span<const Vertex> outline, uint8_t value) {
    constexpr int kOperands = 17;
    // In bytes from the packet's start: a head of 4 words, 17 operands and a jump of 4 make 25
    // words, or 50 bytes. A change to the operands must change this too, or the routine would read
    // its corners from the wrong place.
    constexpr BoardAddress kFirstVertex = 50;
    const int count = static_cast<int>(outline.size());

    // The corners are copied into the packet, so the caller's outline may go once this returns.
    // Four corners take 6 + 17 + 4 + 8 = 35 words.
    CommandPacket packet = dvi_cmd_alloc(kPacketFrameWords + kOperands + kSkipWords + 2 * count);
    packet.operands(kOperands).plane(plane, pitch).words({width, height}).address(kMicrocodePlace);
    packet.words({count}).address(packet.start() + kFirstVertex).words({value});
    packet.address(kMicrocodePlace).address(kMicrocodePlace).words({0}).skip(2 * count);
    // The packet has y before x, the reverse of their order in Vertex.
    for (const Vertex& vertex : outline) packet.words({vertex.y, vertex.x});
    packet.run(routines().polygon);
}

void ed_dvi_dissolve(int buffer, uint8_t level) {
    for (const WorkPlane& plane : kWorkPlanes) {
        ed_dvi_cmd_dissolve_plane(plane.of(buffer, WorkArea::SourceA), plane.of(buffer, WorkArea::SourceB),
                                  plane.of(buffer, WorkArea::Output), plane.pitch, plane.width(),
                                  plane.height(), level);
    }
}

// Each plane is merged by a mask of its own size, so the mask has to be drawn in the colour planes
// as well as in the luminance.
void ed_dvi_mask_merge(int buffer) {
    for (const WorkPlane& plane : kWorkPlanes) {
        ed_dvi_cmd_mask_merge_plane(plane.of(buffer, WorkArea::SourceA), plane.of(buffer, WorkArea::SourceB),
                                    plane.of(buffer, WorkArea::Mask), plane.of(buffer, WorkArea::Output),
                                    plane.pitch, plane.width(), plane.height());
    }
}

void ed_dvi_fill_polygon(int buffer, std::span<const Vertex> outline, WorkArea shown) {
    // Any area other than SourceB marks the polygon as showing A.
    const uint8_t value = shown == WorkArea::SourceB ? kMaskShowsB : kMaskShowsA;
    for (const WorkPlane& plane : kWorkPlanes) {
        std::vector<Vertex> scaled;
        // Corners count from the top left of the mask, not of the buffer. For the colour planes
        // they are divided down, and the remainder is dropped.
        for (const Vertex& vertex : outline)
            scaled.push_back({vertex.x / plane.scale, vertex.y / plane.scale});
        ed_dvi_cmd_fill_polygon_plane(plane.of(buffer, WorkArea::Mask), plane.pitch, plane.width(),
                                      plane.height(), scaled, value);
    }
}

// The same x and y are used in the source and in the output, so the rectangle keeps its place in
// the picture.
void ed_dvi_copy_source_rect(int buffer, WorkArea source, int x, int y, int width, int height) {
    dvi_copy_picture(ed_dvi_work_area(buffer, source).moved(x, y),
                     ed_dvi_work_area(buffer, WorkArea::Output).moved(x, y), width, height);
}

void ed_dvi_compress(int reference, int buffer, BoardAddress destination, PlaneSet set) {
    const BoardPicture source = picture_of(set, buffer);
    const bool is_effect = set == PlaneSet::DisplayBuffers;
    // A negative reference sends an empty picture in its place, so that the packet keeps its 21
    // words. A real one comes from the same set as the source. Both sets other than the display
    // buffers use the capture block.
    dvi_cmd_begin(21)
        .picture(reference < 0 ? BoardPicture{} : picture_of(set, reference))
        .picture(source)
        .words({source.pitch, kChromaPitch, kChromaPitch})
        .address(destination)
        .address(kCompressorScratch)
        .address(is_effect ? kEffectsCompressionBlock : kCaptureCompressionBlock)
        .run(routines().compress_delta);
}

void ed_dvi_load_uqv_tables() {
    constexpr int kLineLength = 1024;
    constexpr int kLines = 13;
    // The tables are copied as if they were a plane. Width and pitch are equal, so the 13 lines
    // form one unbroken run of 13 * 1024 = 13312 bytes.
    dvi_cmd_copy_rect(kUltraQvTables, kUltraQvTablePlace, kLineLength, kLineLength, kLines);
}

void ed_dvi_compress_intra(int buffer, BoardAddress destination, PlaneSet set) {
    const BoardPicture source = picture_of(set, buffer);
    // With no reference and no scratch area, one picture, three pitches, two addresses and a
    // single word make 14.
    CommandPacket packet =
        dvi_cmd_begin(14).picture(source).words({source.pitch, kChromaPitch, kChromaPitch});
    packet.address(destination).address(kUltraQvParameters).words({0}).run(routines().compress_intra);
}

void ed_dvi_cmd_copy_bitstream(BoardAddress source, BoardAddress destination, CompressionPurpose purpose) {
    // The system block keeps the limit in bytes, and the packet takes it in bits.
    const uint32_t limit_in_bits = 8 * system_block().compression.get(purpose).ultra_qv_limit;
    CommandPacket packet = dvi_cmd_begin(10).address(source).address(destination).address(kMicrocodePlace);
    // The limit is no address, but it needs the two words that address() writes: 10000 bytes are
    // 80000 bits, more than one 16-bit word can hold.
    packet.address(limit_in_bits).words({7, 0}).run(routines().copy_bitstream);
}

Bytes dvi_read_coded_frame(BoardAddress address) {
    // The packet that makes the frame may still be queued, and until it has run the header could
    // be an old one.
    dvi_cmdlist_wait();
    CodedFrameHeader header;
    dvi_board_read(writable_bytes_of(header), address);
    // Checked before the buffer is made, since without the mark the size means nothing, and a
    // damaged size could ask for more than the board holds. The caller gets an empty result.
    if (header.mark != CodedFrameHeader::kMark || header.size() > kBoardMemorySize) return {};
    Bytes frame(header.size());
    // Reads from the start again, so the header is part of what is returned.
    dvi_board_read(frame, address);
    return frame;
}

}  // namespace kestrel
